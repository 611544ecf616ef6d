// A service that asks, announces, answers and exits at random, mostly within the protocol and often outside it.
#pragma once

#include "desktop/hostile/Forger.h"
#include "desktop/hostile/Referee.h"

namespace zelk {

/// The one file that the user imports. No other parses, so no other is ever offered for the Trash.
inline const QByteArray exportedLogins = "name,url,username,password\nBank,a.example,me,s3cr3t\n";

class HostileService {
public:
    HostileService(ScriptedService& service, Referee& referee, quint32 seed);

    /// Does one thing, and says what. Unless it is pressing, it asks so seldom that the user gets to the main window.
    QString act(bool pressing);
    /// Whether the application has dealt with all that was sent, or has ended, before the limit.
    bool isHeard(std::chrono::seconds limit);

private:
    QJsonValue answer(const QString& op, const Json& args);
    QJsonValue perform(const QString& op, const Json& args);
    QJsonObject store(const QJsonObject& patch);
    QJsonObject take(const QString& id);
    QJsonObject sometimesDamaged(const QJsonObject& object);

    QString request();
    QString announce();
    QString flood();
    QString changeVault();
    QString babble();
    QString replyUnasked();
    QString holdBack();
    QString catchUp();
    QString exit();

    ScriptedService& m_service;
    Referee& m_referee;
    // When the application calls is a matter of timing, which must not shift what the seed decides.
    Dice m_dice;
    Dice m_answerDice;
    Forger m_forger{m_dice};
    Forger m_answers{m_answerDice};
    QJsonArray m_entries = m_forger.entries();
    QStringList m_held;
};

}  // namespace zelk
