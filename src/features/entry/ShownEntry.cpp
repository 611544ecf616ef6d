/*
 * Shows one entry as two layers: the copy last listed by the engine, and a list of changes sent
 * since. Sending appends a change, `expected()` replays the list over the copy, and a refusal
 * erases its change again. A new listing swaps the copy and drops the accepted changes in one
 * batch. Reads of the list, and of whether a bypass still runs, are tracked by observables of
 * their own, which have to be notified by hand.
 */
#include "features/entry/ShownEntry.h"

#include "engine/Engine.h"
#include "system/Auth.h"

namespace zelk {

ShownEntry::ShownEntry(const QString& id)
    : m_isNew(false)
    , m_entry(Entry{.id = id})
{
    watch(
        this, [id] { return Engine::shared().entry(id); },
        [this](const std::optional<Entry>& listed) {
            // An entry that is no longer listed keeps its last copy, so the page still has
            // something to read.
            if (listed)
                follow(*listed);
        });
}

ShownEntry::ShownEntry(Kind kind)
    : m_isNew(true)
    , m_entry(Entry{
          .name = kind == Kind::mac ? "Mac password" : "",
          .kind = rawValue(kind),
          .policy = eachUse(kind) ? "ask" : "auto",
          .scripts = kind == Kind::key,
          .secret = true,
      })
{
}

bool ShownEntry::has(const QString& key) const
{
    if (m_isNew)
        return false;
    if (key == Fields::password.key)
        return entry().hasPassword;
    return key == Fields::note.key ? kind() == Kind::note : entry().fields.contains(key);
}

std::optional<Bypass> ShownEntry::activeBypass() const
{
    m_bypassReaders.track();
    return entry().bypassed() ? entry().bypass : std::nullopt;
}

Entry ShownEntry::expected() const
{
    m_sentReaders.track();
    Entry changed = entry();
    for (const Change& change : m_sent)
        change.apply(changed);
    return changed;
}

Task<std::optional<QString>> ShownEntry::reveal(SecretField field, QString reason)
{
    const auto self = shared_from_this();
    if (reason.isEmpty())
        reason = "show " + field.words + " for ";
    const Entry asked = m_entry.peek();
    // `m_closed` is tested after the wait, because `close()` may run while the prompt is up.
    if (m_isNew || !co_await Auth::evaluate(reason + asked.name) || m_closed)
        co_return std::nullopt;
    co_return co_await Engine::shared().secret(asked.id, field.key);
}

void ShownEntry::close()
{
    m_closed = true;
    m_bypassEnd.cancel();
    stopWatching(this);
}

void ShownEntry::follow(const Entry& entry)
{
    const Batch batch;
    // Accepted changes stay until this listing. Dropped on acceptance, they would let `expected()`
    // fall back to the old value in between.
    m_sent.remove_if([](const Change& change) { return change.accepted; });
    m_entry = entry;
    awaitEndOfBypass();
}

void ShownEntry::awaitEndOfBypass()
{
    m_bypassEnd.cancel();
    const Entry& entry = m_entry.peek();
    if (!entry.bypassed() || !entry.bypass->until)
        return;
    // `secsTo` drops fractions, so one second is added: with 59.9 s left it answers 59, and the
    // timer waits 60.
    m_bypassEnd = Clock::after(this, Clock::seconds(double(Clock::now().secsTo(*entry.bypass->until) + 1)), [this] {
        awaitEndOfBypass();  // the longest delay may be shorter than the bypass
        m_bypassReaders.notify();
    });
}

Task<> ShownEntry::upsert(QString key, QJsonValue value, std::function<void(Entry&)> apply)
{
    const auto self = shared_from_this();
    // A list iterator survives other insertions and removals, and `follow` removes accepted
    // changes only, so this one still points at its change after the wait.
    const auto change = m_sent.insert(m_sent.end(), {std::move(apply)});
    m_sentReaders.notify();
    try {
        co_await Engine::shared().upsert({{"id", m_entry.peek().id}, {key, value}});
        change->accepted = true;
    } catch (const ZelkError&) {
        m_sent.erase(change);
        m_sentReaders.notify();
    }
}

}  // namespace zelk
