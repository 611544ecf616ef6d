/*
 * Rebuilds a command one UTF-16 unit at a time, writing misleading characters as code points;
 * those it looks for each fit in one unit.
 */
#include "model/requests/CommandText.h"

namespace zelk {
namespace {

bool misleads(QChar character)
{
    constexpr QStringView reordering = u"\u061c\u200e\u200f\u202a\u202b\u202c\u202d\u202e\u2066\u2067\u2068\u2069";
    // The reordering marks are format characters, not controls, so they need the list below. A
    // carriage return is caught here and shows as "<U+000D>".
    if (character.category() == QChar::Other_Control)
        return character != u'\n' && character != u'\t';
    return reordering.contains(character);
}

}  // namespace

QString withControlsShown(const QString& command)
{
    QString shown;
    for (const QChar character : command) {
        if (misleads(character))
            shown += QString::asprintf("<U+%04X>", character.unicode());
        else
            shown += character;
    }
    return shown;
}

}  // namespace zelk
