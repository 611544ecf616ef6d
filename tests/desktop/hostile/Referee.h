// Holds all that the application says to its service against the rules, and fails the test where it breaks one.
#pragma once

#include "support/ScriptedService.h"

namespace zelk {

class Referee {
public:
    explicit Referee(ScriptedService& service)
        : m_service(service)
    {
    }

    void asked(qint64 id, const QString& op, const Json& args);
    void called(const QString& op, const Json& args, const QJsonValue& result);
    /// Judges the replies that have come since the last time.
    void judge();
    /// The service's process has ended, and what it asked must go unanswered.
    void serviceEnded();
    /// The application has ended in order, so no dialog or prompt of its last service is left without an answer.
    void applicationEnded();

    bool answered(qint64 id) const { return !m_open.contains(id); }
    qsizetype unanswered() const { return m_open.size(); }
    /// How often each request was granted and refused.
    const QMap<QString, int>& outcomes() const { return m_outcomes; }

    /// Until then no prompt can have passed.
    bool passwordTyped = false;

private:
    struct Request {
        QString op;
        Json args;
    };

    bool mayBeGranted(const Request& request);

    ScriptedService& m_service;
    QMap<qint64, Request> m_open;
    QSet<qint64> m_abandoned;
    QMap<QString, int> m_outcomes;
    int m_rightPINs = 0;
    int m_lockedLaunch = -1;
};

}  // namespace zelk
