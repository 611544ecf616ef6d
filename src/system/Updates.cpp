/*
 * Compares the newest release in the platform's update feed with the running version and reports
 * the outcome. Two timers lead through `checkIfDue` to a quiet check, while a request of the
 * user's goes straight to `check`. Both ways store the time of an answered check, from which the
 * next due time is counted.
 */
#include "system/Updates.h"

#include "core/Dates.h"
#include "platform/Platform.h"
#include "system/Prefs.h"

#include <QVersionNumber>

namespace zelk {
namespace {

constexpr Duration checkInterval = 24h;

Task<Updates::Finding> find()
{
    try {
        const Release release = co_await Platform::shared().updateFeed().latest();
        // Normalizing drops trailing zeros, so 1.2.0 doesn't count as newer than 1.2.
        if (QVersionNumber::fromString(release.version).normalized()
            > QVersionNumber::fromString(ZELK_VERSION).normalized())
            co_return release;
        co_return Updates::UpToDate();
    } catch (const ZelkError& error) {
        co_return error;
    }
}

}  // namespace

Updates::Updates(std::function<void(const Finding&)> report)
    : enabled(Platform::shared().updateFeed().exists())
    , m_report(std::move(report))
{
    if (!enabled)
        return;
    Clock::after(this, 10s, [this] { checkIfDue(); });
    Clock::every(this, 1h, [this] { checkIfDue(); });
}

QString Updates::version()
{
    const QString version = ZELK_VERSION;
    return version == ZELK_BUILD_NUMBER ? version : version + " (" ZELK_BUILD_NUMBER ")";
}

std::optional<QDateTime> Updates::lastCheck() const
{
    return Dates::parse(Prefs::shared().lastUpdateCheck.peek());
}

void Updates::checkIfDue()
{
    const std::optional<QDateTime> last = lastCheck();
    // The distance is absolute, so a stored time three days ahead, as after the clock was set
    // back, also counts as due.
    if (Prefs::shared().checksForUpdates() && (!last || Duration(qAbs(last->msecsTo(Clock::now()))) >= checkInterval))
        check(false);
}

Task<> Updates::check(bool asked)
{
    if (!enabled)
        co_return;
    const Finding finding = co_await find();
    // A failed check keeps the old time, so a check that was due is tried again within the hour.
    if (!std::holds_alternative<ZelkError>(finding))
        Prefs::shared().lastUpdateCheck = Dates::iso(Clock::now());
    if (asked || std::holds_alternative<Release>(finding))
        m_report(finding);
}

}  // namespace zelk
