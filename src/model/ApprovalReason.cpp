#include "model/ApprovalReason.h"

#include <QRegularExpression>

namespace zelk {

QString approvalReason(const Json& args, const QString& defaultAction)
{
    if (std::optional<QString> prompt = args.text("prompt"))
        return *prompt;

    // Only the word counts: "limits " must not become "limGitHub’s ".
    static const QRegularExpression its(R"(\bits )");
    const QString entry = args.text("entry", "?");
    const QStringList pieces = args.text("action", defaultAction).split(its);
    const QString action = pieces.size() > 1 ? pieces.join(entry + "’s ") : pieces.first() + " for " + entry;
    return "let " + args.text("agent", "an agent") + u' ' + action;
}

}  // namespace zelk
