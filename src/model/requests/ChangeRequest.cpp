/*
 * Reads a request to change a saved value and words it for the user. The action drives both the
 * phrase and the verb, while the sites or the kind supply the line beneath.
 */
#include "model/requests/ChangeRequest.h"

#include "model/ApprovalReason.h"

namespace zelk {

ChangeRequest ChangeRequest::decode(const Json& args)
{
    const QString defaultAction = "change it";
    // Without a `change` object the defaults apply: the field is "value", and it counts as secret.
    const Json change = args.object("change").value_or(Json());
    return {
        .entry = args.text("entry", "?"),
        .entryID = args.text("entry_id"),
        .agent = args.text("agent", "an agent"),
        .action = args.text("action", defaultAction),
        .reason = approvalReason(args, defaultAction),
        .field = change.text("field", "value"),
        .value = change.text("value"),
        .label = change.text("label"),
        .secret = change.flag("secret", true),
        .sites = args.texts("sites"),
        .kind = kindFrom(args.text("entry_kind", {})).value_or(Kind::login),
        .folder = args.text("folder"),
        .verified = args.flag("verified", true),
        .pin = args.flag("pin", false),
        .ask = args.text("ask"),
        .expiresIn = args.number("expires_in"),
    };
}

QString ChangeRequest::what() const
{
    return actionPhrase(action, entry);
}

QString ChangeRequest::subtitle() const
{
    // The kind stands in when there are no sites: a card asked for in "/shop" gives "card, asked
    // in /shop".
    QStringList parts = sites.isEmpty() ? QStringList{displayName(kind).toLower()} : sites;
    if (folder && !folder->isEmpty())
        parts.append("asked in " + *folder);
    return parts.join(", ");
}

QString ChangeRequest::verb() const
{
    // The match is on the start of the action and is case-sensitive; the default "change it" gives
    // "Change".
    return action.startsWith("replace") ? "Replace" : "Change";
}

}  // namespace zelk
