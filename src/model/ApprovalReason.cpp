#include "model/ApprovalReason.h"

#include <QRegularExpression>

namespace zelk {

QString actionPhrase(const QString& action, const QString& entry)
{
    // Only the word counts: "limits " must not become "limGitHub’s ".
    static const QRegularExpression its(R"(\bits )");
    const QStringList pieces = action.split(its);
    return pieces.size() > 1 ? pieces.join(entry + "’s ") : action + " for " + entry;
}

QString approvalReason(const Json& args, const QString& defaultAction)
{
    if (std::optional<QString> prompt = args.text("prompt"))
        return *prompt;
    return "let " + args.text("agent", "an agent") + u' '
        + actionPhrase(args.text("action", defaultAction), args.text("entry", "?"));
}

}  // namespace zelk
