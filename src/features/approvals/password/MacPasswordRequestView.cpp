/*
 * Builds the dialog that asks for the Mac password when an agent wants to run a command as root.
 * The field and the button both lead to MacPasswordForm::save(), which finishes only with a
 * password that the system accepted; after a rejected one, the problem line says so and the user
 * can try again.
 */
#include "features/approvals/password/MacPasswordRequestView.h"

#include "features/approvals/DialogParts.h"
#include "features/approvals/FormDialog.h"
#include "features/approvals/password/MacPasswordForm.h"
#include "model/requests/CommandText.h"

namespace zelk {
namespace {

using Form = std::shared_ptr<MacPasswordForm>;

View header(const MacPasswordRequest& request)
{
    return dialogHeader(KindGlyph(Kind::mac, headerIconSize),
        styledText({agentName(request.agent), {" wants to run a command as root"}}),
        "zelk doesn't have your Mac password yet");
}

// Submitting from the field skips the button's enabled state, but save() tests ready() itself, so
// an empty field or a check in progress makes it do nothing.
View passwordField(const Form& form)
{
    return Field("the password you log into this Mac with", form->password, true)
        .holdsSecret()
        .onSubmit([=] { form->save(); })
        .focused()
        .border(Palette::raisedStroke);
}

WindowContent MacPasswordRequestView(const Form& form)
{
    View note =
        text("zelk keeps it in your vault. agents never see it, and each sudo after this one asks for your Touch ID.");
    // The label and the enabled state both follow form->busy, which save() holds true while the
    // system checks the password.
    const View save = PrimaryButton([=] {
        return form->busy() ? "Checking…" : "Save and Run";
    }).enabled([=] {
          return form->ready();
      }).onClick([=] { form->save(); });
    return {
        .width = 500,
        .body = dialogBody(header(form->request),
            {
                commandCard(text(withControlsShown(form->request.command))),
                passwordField(form),
                note.font(Font::callout).ink(Ink::secondary).padding(4, 0),
                problemLine(form->problem),
            },
            12),
        .footer = buttonBar(
            {}, "Not Now", [=] { form->refuse(); }, save),
        .question = form->request.agent + " wants to run a command as root: `"
            + withControlsShown(form->request.command) + "`. zelk doesn't have your Mac password yet.",
    };
}

}  // namespace

// The id is fixed, so every request for the password carries the same one.
Task<QJsonObject> macPassword(MacPasswordRequest request)
{
    return presentForm(
        {.id = "mac-password", .title = "Mac Password", .defaultDeadline = 260s}, request, MacPasswordRequestView);
}

}  // namespace zelk
