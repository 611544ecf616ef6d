/*
 * Keeps what the user gives for one blank of a command: typed text, a value already saved, or one
 * reused from elsewhere.
 */
#include "features/approvals/command/BlankInput.h"

#include "core/Strings.h"

#include <QHash>

namespace zelk {

QList<CommandBlank> mergedByName(const QList<CommandBlank>& blanks)
{
    QList<CommandBlank> merged;
    QHash<QString, qsizetype> places;
    for (const CommandBlank& blank : blanks) {
        if (!places.contains(blank.name)) {
            places.insert(blank.name, merged.size());
            merged.append(blank);
            continue;
        }
        // The strictest wins: a saved plain blank and an unsaved secret one of the same name
        // become secret and unsaved. For value and elsewhere, the first one present is kept.
        CommandBlank& first = merged[places[blank.name]];
        first.secret |= blank.secret;
        first.saved &= blank.saved;
        if (!first.value)
            first.value = blank.value;
        if (!first.elsewhere)
            first.elsewhere = blank.elsewhere;
    }
    return merged;
}

BlankInput::BlankInput(CommandBlank asked)
    : blank(std::move(asked))
    , placeholder("{{" + blank.name + "}}")
    , text(blank.value.value_or(QString()))
    , remember(blank.saved)
{
}

// Turning reuse off again doesn't bring back the typed text.
void BlankInput::setReused(bool reused)
{
    const Batch batch;
    m_reused = reused;
    if (reused)
        text = QString();
}

bool BlankInput::filled() const
{
    return blank.saved || reused() || !text().trimmed().isEmpty();
}

// A masked text of 5 characters shows 5 bullets, one of 20 shows 12. A stored value gets 12
// whatever its length.
std::optional<QString> BlankInput::shownValue() const
{
    constexpr qsizetype mostBullets = 12;
    if (!text().isEmpty())
        return masked() ? QString(std::min(characterCount(text()), mostBullets), u'•') : text();
    if (blank.saved || reused())
        return QString(mostBullets, u'•');
    return std::nullopt;
}

QString BlankInput::prompt() const
{
    return reused() || (blank.saved && blank.secret) ? "saved" : "";
}

}  // namespace zelk
