// What the menu-bar item and its panel tell at a glance, worked out afresh from the store. The user's own actions
// never count.
#pragma once

#include "kit/style/Color.h"
#include "model/Activity.h"
#include "model/Entry.h"

namespace zelk::Glance {

struct Status {
    QString text;
    Color color;
};
Status status();

/// What an agent is doing at this moment.
std::optional<Activity> now();
/// The entries on bypass, by name.
QList<Entry> bypassed();
/// The five latest actions of agents, newest first.
QList<Activity> recent();
/// The entry that a record names, if the vault has it.
std::optional<Entry> entry(const Activity& record);

/// When an entry's bypass ends: "until 5:30 PM".
QString until(const Entry& entry);
/// When something happened: "5:30 PM", "yesterday", "Mon".
QString when(const QDateTime& time);

}  // namespace zelk::Glance
