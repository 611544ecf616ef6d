// A login's second factor: its current code, and the row that names or changes the method.
#include "features/approvals/EntryTint.h"
#include "features/entry/sections/Rows.h"
#include "features/importer/twofa/TwoFAPicker.h"

namespace zelk::Sections {
namespace {

struct Method {
    QString symbol;
    QString text;
    QString detail;

    // Compares all three strings, so two results of methodOf are equal when they would read the
    // same on screen.
    bool operator==(const Method&) const = default;
};

// A stored authenticator code wins over twoFactor: an entry with both a totp and "delivered" reads
// as "Authenticator code". A twoFactor that is neither "delivered" nor "none" ends at "Not set".
Method methodOf(const Entry& entry)
{
    if (entry.totp)
        return {"number", "Authenticator code", "zelk fills it"};
    if (entry.twoFactor == u"delivered")
        return {"message", "Sent by SMS or email", "agents ask you for it"};
    if (entry.twoFactor == u"none")
        return {"minus.circle", "None", {}};
    return {"questionmark.circle", "Not set", "agents ask you if the site wants one"};
}

View methodSymbol(const QString& name)
{
    return symbol(name).ink(Ink::secondary).width(16, Align::center);
}

View methodLine(const Method& method)
{
    return group(methodSymbol(method.symbol), text(method.text).hugWidth(),
        text(method.detail).ink(Ink::secondary).lineLimit(1));
}

View storedCode(const Detail& detail, const Edit& edit)
{
    const auto names = [=] {
        // An entry without a totp counts as one without names here, so the line can still be
        // evaluated. Empty parts are dropped before joining: an issuer alone stands without a
        // comma, issuer and account are joined by one, and with neither the generic words appear.
        const TotpInfo totp = detail->subject->entry().totp.value_or(TotpInfo());
        QStringList parts{totp.issuer.value_or(QString()), totp.account.value_or(QString())};
        parts.removeAll(QString());
        return parts.isEmpty() ? "authenticator code" : parts.join(", ");
    };
    // Both buttons only set a flag on the draft and leave the stored entry alone. twoFAValue reads
    // these flags and swaps this view for the picker or for the notice of removal.
    return group(methodSymbol("number"), text(names).lineLimit(1), spacer(),
        SoftButton("Replace").font(Font::subheadline).accessibleName("Replace the 2FA code").onClick([=] {
            edit->replacingOTP = true;
        }),
        SoftButton("Remove").font(Font::subheadline).ink(Ink::red).accessibleName("Remove the 2FA code").onClick([=] {
            edit->removeOTP = true;
        }));
}

View removedCode(const Edit& edit)
{
    // Undo clears removeOTP alone. replacingOTP stays as it was, so the user returns to the view
    // that was there before.
    return group(text("the 2FA code will be removed").ink(Ink::red), spacer(),
        SoftButton("Undo").font(Font::subheadline).onClick([=] { edit->removeOTP = false; }));
}

View codePicker(const Edit& edit)
{
    // Passed as a function, so the hints come from what the draft says now, not from when the
    // picker was built.
    const auto hints = [=] { return QStringList{edit->sites(), edit->name(), edit->username()}; };
    return TwoFAPicker(hints, "the agent", edit->twoFactor, edit->otp, edit->otpFrom);
}

}  // namespace

View codeCard(const Detail& detail)
{
    // Without a current code an empty one stands in, so the card can still be drawn. The click
    // calls this again and copies the code of that moment, not the one from when the card was
    // built.
    const auto code = [=] { return detail->code().value_or(Code()); };
    const auto tint = [=] { return entryTint(detail->look()); };
    return copyCard(CodeText([=] { return code().code; }, 40, QFont::DemiBold), detail->reading->codeCopied,
        "click to copy", Ring([=] { return int(code().period); }, 40, true), tint,
        [=] { detail->reading->copyCode(code()); })
        .help("copy the code (cleared from the clipboard after 30 seconds)");
}

View twoFAValue(const Detail& detail, const Edit& edit)
{
    if (!edit)
        return switchOn([=] { return methodOf(detail->subject->entry()); }, methodLine);
    const auto keeps = [=] { return detail->subject->entry().totp && !edit->replacingOTP(); };
    // Removal is checked first and so hides a replacement that was begun. Next, a stored code that
    // is not being replaced shows its names; an entry without one goes straight to the picker.
    return when(
        edit->removeOTP, [=] { return removedCode(edit); },
        [=] { return when(keeps, [=] { return storedCode(detail, edit); }, [=] { return codePicker(edit); }); });
}

}  // namespace zelk::Sections
