/*
 * Puts the help text together from two sources: the listed entry, looked up whenever the text is
 * asked for, and its notes, which a coroutine fetches into a property. `View::entryHint` starts
 * that fetch when the id changes and again when the view is shown.
 */
#include "kit/controls/EntryHint.h"

#include "core/Strings.h"
#include "engine/Engine.h"
#include "kit/layout/View.h"

namespace zelk {
namespace {

constexpr qsizetype longestNotes = 400;

QString firstLine(const Entry& entry)
{
    if (entry.knownKind() == Kind::login)
        return "user: " + (entry.username.value_or("").isEmpty() ? "none saved" : *entry.username);
    if (entry.knownKind() != Kind::card)
        return displayName(entry.knownKind()).toLower();
    if (!entry.card)
        return "card: card";
    return "card: " + entry.card->label() + (entry.card->expiry ? ", expires " + *entry.card->expiry : "");
}

// Counts in whole characters, so the cut does not split one that takes several code units. 400
// stay as they are, and 401 become 400 and an ellipsis.
QString shortened(const QString& notes)
{
    const QStringList all = characters(notes);
    return all.size() > longestNotes ? all.first(longestNotes).join("") + u'…' : notes;
}

}  // namespace

Task<> EntryHint::load(std::optional<QString> id)
{
    // Keeps the hint alive across the wait below, which needs it to be owned by a `shared_ptr`.
    const auto self = shared_from_this();
    // Notes of the previous entry are dropped before the wait, while a reload of the same one
    // keeps them on show.
    if (id != m_id.peek()) {
        m_notes = QString();
        m_id = id;
    }
    if (!id)
        co_return;
    if (const auto entry = Engine::shared().entry(*id); entry && entry->knownKind() == Kind::note)
        co_return;
    const auto notes = co_await Engine::shared().secret(*id, "notes");
    // The hint may have turned to another entry during the wait, and a late answer for the former
    // one is then ignored.
    if (id == m_id.peek())
        m_notes = shortened(notes.value_or("").trimmed());
}

QString EntryHint::text() const
{
    const auto entry = m_id() ? Engine::shared().entry(*m_id()) : std::nullopt;
    if (!entry)
        return {};
    QStringList lines{firstLine(*entry)};
    if (!entry->sites.isEmpty())
        lines.append("site: " + entry->sites.join(", "));
    if (!entry->apps.isEmpty())
        lines.append("app: " + entry->apps.join(", "));
    // The notes may have been fetched before the entry was listed, and a secure note's are its secret.
    if (!m_notes().isEmpty() && entry->knownKind() != Kind::note)
        lines.append("notes: " + m_notes());
    return lines.join(u'\n');
}

View& View::entryHint(Value<std::optional<QString>> id)
{
    const auto hint = std::make_shared<EntryHint>();
    onChange(solid(), id, [hint](std::optional<QString> other) { hint->load(std::move(other)); });
    return help([hint] { return hint->text(); }).onShow([=] { untracked([&] { hint->load(id()); }); });
}

}  // namespace zelk
