/*
 * Maps the name of a service request to the dialog that answers it, decoding the arguments into
 * that dialog's own request type first. The names are compared exactly, and a new dialog needs its
 * own branch here.
 */
#include "features/approvals/ServiceDialogs.h"

#include "features/approvals/browser/BrowserApprovalView.h"
#include "features/approvals/bypass/BypassConsentView.h"
#include "features/approvals/change/ChangeRequestView.h"
#include "features/approvals/command/CommandRequestView.h"
#include "features/approvals/password/MacPasswordRequestView.h"
#include "features/approvals/save/SaveRequestView.h"
#include "features/approvals/site/SiteApprovalView.h"

namespace zelk {

std::optional<Task<QJsonObject>> openDialogFor(const QString& op, const Json& args)
{
    // "approve" alone is not enough. Without a "change" object it matches no later branch either
    // and ends as a request with no dialog.
    if (op == "approve" && args.object("change"))
        return approveChange(ChangeRequest::decode(args));
    if (op == "approve_command")
        return approveCommand(CommandRequest::decode(args));
    if (op == "approve_site")
        return approveSite(SiteRequest::decode(args));
    if (op == "approve_browser")
        return approveBrowser(BrowserRequest::decode(args));
    if (op == "consent_bypass")
        return consentBypass(BypassRequest::decode(args));
    if (op == "mac_password")
        return macPassword(MacPasswordRequest::decode(args));
    if (op == "save_dialog")
        return saveRequest(SaveRequest::decode(args));
    // No task at all, which the caller can tell apart from a dialog that was opened and refused.
    return std::nullopt;
}

}  // namespace zelk
