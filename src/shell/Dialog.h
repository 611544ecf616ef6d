// The frame of every dialog that answers the service: a sound, one floating window, a deadline and exactly one reply.
#pragma once

#include "core/Clock.h"
#include "shell/CloseGuard.h"
#include "shell/WindowContent.h"

#include <QJsonObject>

namespace zelk {

struct DialogFrame {
    /// Usually a prefix and `newUuid()`. A second dialog under an identifier that is open is refused at once.
    QString id;
    QString title;
    bool silent = false;
    /// For a request that names no expiry. With none, the dialog has no deadline, whatever the request says.
    std::optional<Duration> defaultDeadline;
    /// The request's "expires_in", in seconds.
    std::optional<double> expiresIn;
    /// Given only by the dialogs that "ask_done" ends, which their deadline then never does.
    std::optional<QString> ask;
    std::shared_ptr<CloseGuard> closeGuard;
    /// The reply when the window closes unanswered.
    QJsonObject refusal;
};

/// A form's hold on its dialog. Copies share it, and may outlive the window: they then do nothing.
class Dialog {
public:
    /// Opens the dialog with what `content` builds, and gives the first answer that it gets.
    static Task<QJsonObject> present(DialogFrame frame, std::function<WindowContent(Dialog)> content);

    /// Answers and closes the window.
    void finish(QJsonObject reply) const;
    /// Closes the window as its close button would: the guard may keep it open.
    void requestClose() const;
    bool answered() const { return m_reply.resolved(); }

private:
    explicit Dialog(QString id)
        : m_id(std::move(id))
    {
    }

    QString m_id;
    OneShot<QJsonObject> m_reply;
};

}  // namespace zelk
