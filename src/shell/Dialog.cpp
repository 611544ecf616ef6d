#include "shell/Dialog.h"

#include "platform/Platform.h"
#include "shell/Windows.h"

namespace zelk {
namespace {

// The refusal should reach the service while it still waits, but the user needs a moment to see what was asked.
constexpr Duration headStart = 10s;
constexpr Duration shortestDeadline = 5s;

std::optional<Duration> deadlineOf(const DialogFrame& frame)
{
    if (!frame.defaultDeadline || !frame.expiresIn)
        return frame.defaultDeadline;
    const Duration expiry = Clock::seconds(*frame.expiresIn);
    return frame.ask ? expiry : std::max(expiry - headStart, shortestDeadline);
}

}  // namespace

Task<QJsonObject> Dialog::present(DialogFrame frame, std::function<WindowContent(Dialog)> content)
{
    if (!frame.silent)
        Platform::shared().workspace().playAlertSound();

    const Dialog dialog(frame.id);
    const bool opened = Windows::shared().show(
        {
            .id = frame.id,
            .title = frame.title,
            .floating = true,
            .closesIn = deadlineOf(frame),
            .ask = frame.ask,
            .closeGuard = frame.closeGuard,
            .onClose = [dialog, refusal = frame.refusal] { dialog.m_reply.resolve(refusal); },
        },
        [&] { return content(dialog); });
    if (!opened)
        co_return frame.refusal;
    co_return co_await dialog.m_reply;
}

void Dialog::finish(QJsonObject reply) const
{
    // After the first answer the identifier may be another dialog's.
    if (answered())
        return;
    const Dialog self = *this;  // the reply resumes a task that may drop the form which holds this
    self.m_reply.resolve(std::move(reply));
    Windows::shared().close(self.m_id);
}

void Dialog::requestClose() const
{
    if (!answered())
        Windows::shared().requestClose(m_id);
}

}  // namespace zelk
