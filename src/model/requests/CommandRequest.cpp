/*
 * Reads a command with its blanks, and shortens the command to one line for the prompt. The full
 * text stays in `command`; only `reason` cuts it.
 */
#include "model/requests/CommandRequest.h"

#include "core/Strings.h"
#include "model/requests/CommandText.h"

#include <QRegularExpression>

namespace zelk {

std::optional<CommandBlank> CommandBlank::decode(const Json& json)
{
    const std::optional<QString> name = json.text("name");
    if (!name)
        return std::nullopt;
    return CommandBlank{
        .name = *name,
        .secret = json.flag("secret", false),
        .saved = json.flag("saved", false),
        .value = json.text("value"),
        .elsewhere = json.textList("elsewhere"),
    };
}

CommandRequest CommandRequest::decode(const Json& args)
{
    return {
        .agent = args.text("agent", "an agent"),
        .command = args.text("command", "?"),
        .folder = args.text("folder"),
        .why = args.text("why"),
        .verified = args.flag("verified", true),
        .pin = args.flag("pin", false),
        .ask = args.text("ask"),
        .expiresIn = args.number("expires_in"),
        .blanks = decodeAll<CommandBlank>(args.objects("blanks")),
    };
}

QString CommandRequest::reason() const
{
    constexpr qsizetype longestLine = 80;
    // Matches the first run without vertical breaks, so leading empty lines are skipped:
    // "\n\nls\npwd" gives "ls".
    static const QRegularExpression firstLine(R"(\V+)");

    const QRegularExpressionMatch found = firstLine.match(command);
    // Controls are written out before the cut, so that their longer form counts towards the limit.
    // An empty command, or one of line breaks alone, has no match and is used as it is.
    QString line = found.hasMatch() ? withControlsShown(found.captured()) : command;
    // 80 characters stay whole; 81 become the first 79 and an ellipsis, which is 80 again.
    if (const QStringList all = characters(line); all.size() > longestLine)
        line = all.first(longestLine - 1).join(QString()) + u'…';
    return "let " + agent + " run `" + line + u'`';
}

}  // namespace zelk
