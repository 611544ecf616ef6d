/*
 * Quotes words for a shell, composes the example command for a key and splits command templates
 * into styled runs.
 */
#include "features/entry/Commands.h"

#include "core/Strings.h"
#include "model/KeyHint.h"

#include <QRegularExpression>

namespace zelk::Commands {

QString shellWord(const QString& word)
{
    // \z matches at the very end, so a word with a trailing newline is quoted, which $ would let
    // through. A combining mark counts just after a letter or digit.
    static const QRegularExpression harmless(R"(\A(?:[\p{L}\p{N}]\p{M}*+|[-_.@/])*+\z)");
    // Inside single quotes a quote can't be escaped, so it closes them, adds an escaped quote and
    // reopens them: it's becomes 'it'\''s'.
    return harmless.match(word).hasMatch() ? word : u'\'' + QString(word).replace(u'\'', R"('\'')") + u'\'';
}

QString example(const Entry& key, const QString& variable)
{
    const std::optional<KeyHint> usual = key.sites.isEmpty() ? std::nullopt : KeyHint::ofSite(key.sites.first());
    const QString name = !variable.isEmpty() ? variable : usual ? usual->env : "KEY";
    // An agent can choose both names, and the user pastes this line into a shell.
    return "zelk run --env " + shellWord(name) + u'=' + shellWord(key.name) + " -- your-command";
}

TextRuns painted(const QString& command, const QString& blank)
{
    TextRuns runs;
    qsizetype position = 0;
    while (true) {
        const qsizetype open = command.indexOf("{{", position);
        // For "a {{b}} c", open is 2 and close is 5, the name is "b" and the search goes on at 7.
        // An opening without a close ends the loop and stays plain text in the last run.
        const qsizetype close = open < 0 ? -1 : command.indexOf("}}", open + 2);
        if (close < 0)
            break;
        const QString name = command.sliced(open + 2, close - open - 2);
        const bool own = equalIgnoringCase(name, blank);
        runs.append({.text = command.sliced(position, open - position)});
        runs.append({
            .text = name,
            .ink = own ? Ink::teal : Ink::secondary,
            .background = own ? Tint::teal.opacity(0.14) : Palette::field,
        });
        position = close + 2;
    }
    runs.append({.text = command.sliced(position)});
    return runs;
}

}  // namespace zelk::Commands
