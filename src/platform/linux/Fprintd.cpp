/*
 * Waits for fingerprint scans over D-Bus and reports each result to one listener at a time.
 * lookForFingers() caches the device and whether it has fingers on file, while listen() installs a
 * request that serve() hands to verify(). stop() only marks the request as over and wakes
 * verify(), which then gives back the reader in its own time.
 */
#include "platform/linux/Fprintd.h"

#include <QDBusObjectPath>

namespace zelk {
namespace {

using Reading = FingerprintReader::Reading;

constexpr std::chrono::seconds lookInterval(30);
const QString service = "net.reactivated.Fprint";
const QString currentUser = "";

Reading readingOf(const QString& status)
{
    if (status == "verify-match")
        return Reading::match;
    if (status == "verify-no-match")
        return Reading::noMatch;
    if (status == "verify-disconnected" || status == "verify-unknown-error")
        return Reading::unavailable;
    // Statuses such as "verify-swipe-too-short" land here. They settle nothing, so the request
    // stays open.
    return Reading::unclear;
}

}  // namespace

/// One listener's use of the reader.
struct Fprintd::Request {
    void report(Reading reading)
    {
        if (over)
            return;
        // Set before the listener runs, since that may call stop() or listen() in turn. After a
        // match or a lost reader the request reports nothing more, while a wrong finger leaves it
        // open for another try.
        over = reading == Reading::match || reading == Reading::unavailable;
        listener(reading);
    }

    std::function<void(Reading)> listener;
    bool over = false;
    OneShot<> scanEnded;
};

Fprintd::Fprintd(QDBusConnection bus)
    : m_device{std::move(bus), service, {}, service + ".Device"}
{
    lookForFingers();
}

Fprintd::~Fprintd()
{
    stop();
}

// Answers from the cached flag. A lookup that is due starts here, but what it finds may show only
// in a later call.
bool Fprintd::enrolled()
{
    if (m_nextLook.hasExpired() && !m_serving)
        lookForFingers();
    return m_enrolled;
}

Task<> Fprintd::lookForFingers()
{
    const QPointer<Fprintd> alive(this);
    // Set before the first wait, so that calls to enrolled() in the meantime don't start a second
    // lookup.
    m_nextLook.setRemainingTime(lookInterval);
    const BusObject manager{m_device.bus, service, "/net/reactivated/Fprint/Manager", service + ".Manager"};
    BusObject device = m_device;
    BusReply fingers;
    if (const BusReply found = co_await manager.call("GetDefaultDevice")) {
        device.path = found->value(0).value<QDBusObjectPath>().path();
        fingers = co_await device.call("ListEnrolledFingers", {currentUser});
    }
    // The object may have been destroyed during the calls. The results therefore stay in local
    // variables until this check has passed.
    if (!alive)
        co_return;
    m_device = device;
    m_enrolled = fingers && !fingers->value(0).toStringList().isEmpty();
}

void Fprintd::listen(std::function<void(Reading)> listener)
{
    stop();
    m_request = std::make_shared<Request>();
    m_request->listener = [this, listener = std::move(listener)](Reading reading) {
        // The next prompt falls back to the password, rather than failing the same way.
        if (reading == Reading::unavailable) {
            m_enrolled = false;
            m_nextLook.setRemainingTime(lookInterval);
        }
        listener(reading);
    };
    // A serve() that is still running picks up the new request by itself once verify() returns. A
    // second one would compete with it for the claim.
    if (!m_serving)
        serve();
}

void Fprintd::stop()
{
    if (const auto request = std::exchange(m_request, nullptr)) {
        // Must come before resolve(), because verify() looks at it on waking to decide whether to
        // scan again.
        request->over = true;
        request->scanEnded.resolve();
    }
}

// Each request claims the reader anew once the last has let go, so no touch passes from one to the next.
Task<> Fprintd::serve()
{
    const QPointer<Fprintd> alive(this);
    m_serving = true;
    while (m_request && !m_request->over) {
        co_await verify(m_device, m_request);
        if (!alive)
            co_return;
    }
    m_serving = false;
}

// Static, with its own copies of the device and the request, so it can still stop the scan and
// release the reader after the Fprintd is gone.
Task<> Fprintd::verify(BusObject device, std::shared_ptr<Request> request)
{
    if (!co_await device.call("Claim", {currentUser}))
        co_return request->report(Reading::unavailable);

    // fprintd tells everyone of every scan. Only while we hold the claim are they ours.
    QObject listening;
    device.listen(&listening, "VerifyStatus", [request](const QVariantList& status) {
        const OneShot<> scanEnded = request->scanEnded;
        request->report(readingOf(status.value(0).toString()));
        if (status.value(1).toBool() || request->over)
            scanEnded.resolve();
    });
    device.onGone(&listening, [request] {
        request->report(Reading::unavailable);
        request->scanEnded.resolve();
    });

    while (!request->over) {
        // Renewed before "VerifyStart", since a status or a stop() can arrive while that call is
        // pending and would otherwise resolve the previous round's signal.
        request->scanEnded = {};
        if (!co_await device.call("VerifyStart", {"any"})) {
            request->report(Reading::unavailable);
            break;
        }
        co_await request->scanEnded;
        // fprintd wants each verification stopped before the next starts, even one that has ended
        // by itself.
        co_await device.call("VerifyStop");
    }
    co_await device.call("Release");
}

}  // namespace zelk
