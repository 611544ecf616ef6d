// Keeping the store current: reloads, the service's events, and the tick that renews 2FA codes.
#include "engine/Engine.h"

#include "core/Memory.h"
#include "core/Strings.h"

namespace zelk {
namespace {

// A load asks for at most 200 records and replaces the list; events then let it grow to
// `mostActivity`.
constexpr int logLimit = 200;
constexpr qsizetype mostActivity = 300;
constexpr Duration liveSpan = 12s;
constexpr Duration releaseDelay = 2s;  // a run of reloads uses the same room again

// A reply of the wrong shape gives none, and the caller keeps its old codes. An object that
// doesn't decode as a code only leaves out its own entry.
std::optional<QHash<QString, Code>> decodeCodes(const QJsonValue& reply)
{
    if (!reply.isObject())
        return std::nullopt;
    const QJsonObject byEntry = reply.toObject();
    QHash<QString, Code> codes;
    for (auto each = byEntry.begin(); each != byEntry.end(); ++each) {
        const std::optional<Json> object = Json::from(each.value());
        if (!object)
            return std::nullopt;
        if (const std::optional<Code> code = Code::decode(*object))
            codes.insert(each.key(), *code);
    }
    return codes;
}

std::optional<Entry> firstOf(const QList<Entry>& entries, std::predicate<Entry> auto matches)
{
    const auto found = std::ranges::find_if(entries, matches);
    return found == entries.end() ? std::nullopt : std::optional(*found);
}

}  // namespace

std::optional<Entry> Engine::entry(const QString& id) const
{
    return firstOf(entries(), [&](const Entry& entry) { return entry.id == id; });
}

std::optional<Entry> Engine::entryNamed(const QString& name) const
{
    return firstOf(entries(), [&](const Entry& entry) { return equalIgnoringCase(entry.name, name); });
}

void Engine::setPanelVisible(bool visible)
{
    m_panelVisible = visible;
    // The ticker rests while nothing is on screen, so the codes may be out of date by now.
    if (visible)
        refreshCodes();
}

// Keeps a late reply from refilling the store that `lock` has emptied. The state alone isn't
// enough: if the vault is locked and unlocked again during the call, it is ready, but `m_locks`
// has gone from, say, 3 to 4.
Task<QJsonValue> Engine::fetchUnlessLocked(QString op)
{
    const qint64 locksBefore = m_locks;
    const QJsonValue result = co_await callQuietly(std::move(op));
    const bool current = m_locks == locksBefore && state.peek() != EngineState::locked;
    co_return current ? result : QJsonValue(QJsonValue::Undefined);
}

// When the entries can't be had, it ends there and leaves the store as it was. The codes are not
// awaited, so they load alongside the trash.
Task<> Engine::refresh()
{
    if (const auto listed = Json::list(co_await fetchUnlessLocked("entries")))
        entries = decodeAll<Entry>(*listed);
    else
        co_return;
    refreshCodes();
    if (const auto listed = Json::list(co_await fetchUnlessLocked("trash")))
        trash = decodeAll<Trashed>(*listed);
    // Reading a large vault takes several times the room that keeping it does.
    m_release.cancel();
    m_release = Clock::after(this, releaseDelay, releaseFreedMemory);
}

Task<> Engine::loadActivity()
{
    if (const auto listed = Json::list(co_await callQuietly("log", {{"limit", logLimit}})))
        activity = decodeAll<Activity>(*listed);
}

Task<> Engine::refreshCodes()
{
    if (state.peek() != EngineState::ready)
        co_return;
    // Noted before asking, not on reply. With a period of 30, codes asked for at 59 and received
    // at 61 are seen by `tick` as outdated, since 59 / 30 is 1 and 61 / 30 is 2.
    m_codesAskedAt = Clock::now().toSecsSinceEpoch();
    if (auto current = decodeCodes(co_await fetchUnlessLocked("codes")))
        codes = std::move(*current);
}

// Runs for each event of the service; a name not listed here is ignored.
void Engine::apply(const QString& event, const Json& data)
{
    if (event == u"changed") {
        refreshAfterChange();
    } else if (event == u"activity") {
        if (const std::optional<Activity> decoded = Activity::decode(data))
            record(*decoded);
    } else if (event == u"browser") {
        browsers = data.texts("browsers");
    } else if (event == u"remote") {
        remote = RemoteStatus::decode(data.object("status").value_or(data));
    } else if (event == u"used") {
        handlers.used(data);
    } else if (event == u"ask") {
        handlers.ask(data);
    } else if (event == u"remote_notice") {
        handlers.remoteNotice(data);
    } else if (event == u"ask_done") {
        if (const std::optional<QString> ask = data.text("ask"))
            handlers.askDone(*ask);
    }
}

/// However many changes are announced during a reload, one more reload follows it.
Task<> Engine::refreshAfterChange()
{
    m_changedMeanwhile = true;
    if (std::exchange(m_refreshing, true))
        co_return;
    // The flag is cleared before each reload, so a change announced during it sets the flag again
    // and the loop goes round once more. Other callers only set the flag and leave.
    while (std::exchange(m_changedMeanwhile, false))
        co_await refresh();
    m_refreshing = false;
}

void Engine::record(const Activity& record)
{
    const Batch batch;
    unseen = unseen.peek() + 1;
    activity.changeInPlace([&](QList<Activity>& records) {
        records.prepend(record);
        // The minimum matters: a plain resize to 300 would pad a shorter list with empty records.
        records.resize(std::min(records.size(), mostActivity));
    });
    if (!record.entry)
        return;

    const QString key = record.entry->toLower();
    live.changeInPlace([&](auto& marks) { marks.insert(key, record); });
    // A mark goes only if it is still the same record's. Used at 0 s and again at 5 s, an entry
    // keeps its mark when the first timer fires at 12 s and loses it at 17 s.
    Clock::after(this, liveSpan, [this, key, id = record.id] {
        if (live.peek().value(key).id == id)
            live.changeInPlace([&](auto& marks) { marks.remove(key); });
    });
}

/// Ticks on the whole second, which is when a code runs out.
void Engine::scheduleTick()
{
    // At 250 ms past the second it waits 750 ms. Each tick measures anew, so delays don't add up.
    m_ticker = Clock::after(this, 1s - Duration(Clock::now().time().msec()), [this] {
        scheduleTick();
        tick();
    });
}

void Engine::tick()
{
    if (state.peek() != EngineState::ready)
        return;
    // A tick can come late, so what counts is that a period has ended since the codes were asked for.
    const qint64 now = Clock::now().toSecsSinceEpoch();
    qsizetype expected = 0;
    bool periodEnded = false;
    for (const Entry& entry : entries.peek()) {
        if (entry.totp) {
            ++expected;
            periodEnded |= now / entry.totp->period != m_codesAskedAt / entry.totp->period;
        }
    }
    // The count also differs when an earlier request for codes failed, so it is tried again on the
    // next tick.
    if (periodEnded || expected != codes.peek().size())
        refreshCodes();
}

}  // namespace zelk
