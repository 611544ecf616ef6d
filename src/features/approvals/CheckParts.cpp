/*
 * Views over an `ApprovalCheck` that a dialog places in its form and its button bar. They hold the
 * check by reference and follow its properties, so the PIN field goes away once `usePIN` turns
 * false, while the problem line stays to tell why.
 */
#include "features/approvals/CheckParts.h"

#include "features/approvals/DialogParts.h"

namespace zelk {
namespace {

View pinBlock(ApprovalCheck& check, bool focusesPIN)
{
    // The field is wanted anew after each wrong PIN, wherever the focus went during the check.
    const auto wanted = [&check, focusesPIN] { return !check.busy() && (focusesPIN || check.missedPIN()); };
    return titled("Your zelk PIN (no Touch ID on this Mac)",
        PINInput(
            "6 digits", {[&check] { return check.pin(); }, [&check](const QString& typed) { check.setPIN(typed); }})
            .focused(wanted));
}

}  // namespace

View checkRows(ApprovalCheck& check, bool focusesPIN)
{
    return group(
        when(check.usePIN, [&check, focusesPIN] { return pinBlock(check, focusesPIN); }), problemLine(check.problem));
}

// The inner call picks the overload from `DialogParts.h`, which only gives the label and symbol.
// Enabling is added here and needs both sides: the check must be ready and the dialog's own
// condition must hold.
View checkButton(const ApprovalCheck& check, Value<bool> ready)
{
    return checkButton(
        check.terms.verb, [&check] { return check.symbol(); }, check.busy)
        .enabled([&check, ready] { return check.ready() && ready(); });
}

}  // namespace zelk
