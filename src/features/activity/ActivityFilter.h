// What the activity feed is narrowed to. The empty filter keeps everything.
#pragma once

#include "model/Activity.h"

namespace zelk {

struct ActivityFilter {
    enum class Outcome { all, through, refused };
    static constexpr std::array outcomes{Outcome::all, Outcome::through, Outcome::refused};
    static QString title(Outcome outcome);

    std::optional<QString> agent;
    std::optional<QString> entry;  // by name, in any case
    Outcome outcome = Outcome::all;
    QString text;

    bool keeps(const Activity& record) const;

    // The choices that a list of records offers, sorted.
    static QStringList agents(const QList<Activity>& records);
    static QStringList entries(const QList<Activity>& records);

    bool operator==(const ActivityFilter&) const = default;
};

}  // namespace zelk
