// Turns the service's events into desktop notifications, and acts on the user's answers to them.
#pragma once

#include "core/Json.h"
#include "core/Shared.h"
#include "platform/NotificationCenter.h"

#include <QHash>

namespace zelk {

class Notices : public Shared<Notices> {
public:
    /// Where a click on a notice leads.
    struct Destinations {
        std::function<void()> activity;
        std::function<void(const QString& tab)> settings;
    };

    Notices() = default;
    ~Notices();

    void setUp(Destinations destinations);

    /// An agent used an entry without asking. Repeats within a minute merge into one notice.
    void used(const Json& data);
    /// A request is waiting on the user's phone.
    void ask(const Json& data);
    void askDone(const QString& ask);
    /// A device was paired, or remote approvals were turned off.
    void remote(const Json& data);

    /// Whether notices are shown. This desktop asks for no permission: a notification daemon is all it takes.
    static Task<bool> allowed();

    static QString title(const QString& who, const QString& entry, const QStringList& hows, const QStringList& whats,
        const std::optional<QString>& place);
    static QString body(const QString& how, const QString& place, const QString& folder, bool bypass);

private:
    /// What the notices of one thread and entry have said in the last minute.
    struct Recent {
        QDateTime at;
        QStringList whats;
        QStringList hows;
    };

    void act(const Notification& notice, const QString& action) const;

    Destinations m_destinations;
    QHash<QString, Recent> m_recent;
};

}  // namespace zelk
