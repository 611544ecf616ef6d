// The one place where the person at the computer is asked to prove that they are there.
#pragma once

#include "core/Shared.h"
#include "core/Turns.h"
#include "platform/Authenticator.h"

#include <QJsonObject>

#include <list>

namespace zelk {

class Auth : public Shared<Auth> {
public:
    enum class Answer {
        yes,
        declined,  // the user cancelled or failed
        unanswered,  // no prompt could be shown, or it was withdrawn
    };
    /// The result that tells the service an answer.
    static QJsonObject reply(Answer answer);

    Auth() = default;

    // Prompts that answer the service come one at a time, in the order in which they were asked for.

    static Task<bool> approve(QString reason);
    /// With an ask, the prompt can be withdrawn by `cancel`.
    static Task<Answer> approve(QString reason, std::optional<QString> ask);
    /// The ask was settled elsewhere: its prompt goes, or never appears, and is unanswered.
    static void cancel(const QString& ask);

    // Prompts that the user's own action starts are shown at once.

    static Task<bool> evaluate(QString reason);
    /// How the user confirmed, "touch_id" or "password". Where there is Touch ID, nothing else will do.
    static Task<std::optional<QString>> confirm(QString reason);

    static bool hasTouchID();

    /// For when the application ends: every prompt of either kind goes, or never appears, and is unanswered.
    static void withdrawAll();

private:
    struct Queued {
        std::optional<QString> ask;
        bool withdrawn = false;
        std::shared_ptr<Prompt> prompt;  // once it is on screen
    };

    static std::shared_ptr<Prompt> show(Prompt::Policy policy, const QString& reason);
    static Task<bool> accepted(Prompt::Policy policy, QString reason);

    Turns m_turns;
    std::list<Queued> m_queue;
    QList<std::weak_ptr<Prompt>> m_shown;
};

}  // namespace zelk
