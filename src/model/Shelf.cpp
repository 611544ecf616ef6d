/*
 * Keeps each shelf's raw value and wording in one table, and decides from an entry's kind and
 * contents where it belongs. Membership is computed on each call, so nothing has to be updated
 * when an entry changes.
 */
#include "model/Shelf.h"

namespace zelk {
namespace {

struct ShelfTexts {
    QStringView raw;
    const char* title;
    const char* empty;
};

// Indexed by the value of `Shelf`, so the rows must keep the enum's order.
constexpr std::array<ShelfTexts, allShelves.size()> texts{{
    {u"logins", "Logins", "no logins yet"},
    {u"codes", "2FA Codes", "no 2FA codes yet"},
    {u"cards", "Cards", "no cards yet"},
    {u"keys", "Keys", "no keys yet"},
    {u"notes", "Notes", "no notes yet"},
    {u"remembered", "Remembered", "nothing remembered yet"},
}};

}  // namespace

std::optional<Shelf> shelfFrom(const QString& raw)
{
    for (const Shelf shelf : allShelves) {
        if (texts[size_t(shelf)].raw == raw)
            return shelf;
    }
    return std::nullopt;
}

QString rawValue(Shelf shelf)
{
    return texts[size_t(shelf)].raw.toString();
}

QString title(Shelf shelf)
{
    return texts[size_t(shelf)].title;
}

QString emptyText(Shelf shelf)
{
    return texts[size_t(shelf)].empty;
}

bool holds(Shelf shelf, const Entry& entry)
{
    const Kind kind = entry.knownKind();
    switch (shelf) {
    case Shelf::logins:
        // A login with `library` set is left out here, but still appears among the codes if it has
        // a `totp`.
        return kind == Kind::login && !entry.library;
    case Shelf::codes:
        // The one shelf that ignores the kind, which is why it can overlap with another.
        return entry.totp.has_value();
    case Shelf::cards:
        return kind == Kind::card;
    case Shelf::keys:
        // Mac passwords have no shelf of their own and sit with the keys.
        return kind == Kind::key || kind == Kind::mac;
    case Shelf::notes:
        return kind == Kind::note;
    case Shelf::remembered:
        return kind == Kind::value;
    }
    Q_UNREACHABLE();
}

}  // namespace zelk
