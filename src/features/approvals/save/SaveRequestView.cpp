/*
 * Builds the dialog around one SaveForm and hands its answer back as a task. saveRequest() makes
 * the close guard first, then the form inside the presented dialog, and connects the two. The
 * views read the form through lambdas, so a change in busy, problem or stored shows in the fields,
 * the outcome line and the button. The same close action serves "Not now", the button once it says
 * "Done", and Escape after a store.
 */
#include "features/approvals/save/SaveRequestView.h"

#include "core/Strings.h"
#include "features/approvals/DialogParts.h"
#include "features/approvals/save/SaveForm.h"
#include "features/importer/twofa/TwoFAPicker.h"
#include "shell/Dialog.h"

#include <QLineEdit>

namespace zelk {
namespace {

using Form = std::shared_ptr<SaveForm>;

View chip(const QString& title, const QString& symbolName)
{
    return label(title, symbolName)
        .font(Font{11.5}.semibold())
        .padding(9, 4)
        .background(Ink::primary.opacity(0.09), capsule)
        .border(Ink::primary.opacity(0.1));
}

View header(const SaveForm& form)
{
    const SaveRequest& request = form.request;
    const EntryLook look{.site = request.site.value_or(""), .name = request.name};
    // The chips follow the same two questions as rows() and ready(), so the header names what the
    // form will insist on.
    const View chips = hstack({.spacing = 6}, request.needsPassword() ? chip("password", "key.fill") : View(),
        request.needsCode() ? chip("2FA code", "number") : View());
    return dialogHeader(EntryIcon(look, headerIconSize, headerIconShadow),
        styledText({agentName(request.agent), {" needs your " + request.name + " login"}}), form.subtitle(),
        {chips, agentWords(request.agent, request.note.value_or(""))});
}

View passwordField(const Form& form)
{
    const auto shown = [=] { return form->showPassword(); };
    // With a stored password the field may stay empty: ready() accepts that, and the patch then
    // carries no password.
    View field = Field(form->hasStoredPassword() ? "unchanged" : "password", form->password).holdsSecret();
    // The monospaced font applies just while the password is readable; the placeholder keeps the
    // body font in both states.
    View(field.as<QLineEdit>()).font([=] { return shown() ? Font::body.mono() : Font::body; });
    return hstack({.spacing = 6}, field.secure([=] { return !shown(); }).placeholderFont(Font::body).focused(),
        eyeButton(form->showPassword, "the password"));
}

Views rows(const Form& form)
{
    const SaveRequest& request = form->request;
    Views rows;
    if (request.needsPassword())
        rows << Row("Username", Field("email or username", form->username)) << Row("Password", passwordField(form));
    if (request.needsCode()) {
        // The picker gets the site, the entry's name and the username as hints. The username is
        // the one from the request, not what is typed in the field above.
        const QStringList hints = present({request.site, request.name, request.username});
        // The picker writes straight into the form's three properties, which ready() and patch()
        // read together.
        rows << Row("2FA", TwoFAPicker(hints, request.agent, form->twoFactor, form->otp, form->fromID));
    }
    for (View& row : rows)
        row.enabled([=] { return !form->stored(); });  // what is typed after the store would go nowhere
    return rows.isEmpty() ? Views{spacer().height(0)} : rows;  // an empty form would lose its margins too
}

/// How a save that its service did not live to see went. Once it is stored, Escape closes as Done does.
Views outcome(const Form& form, const Action& close)
{
    // This is a builder that when() uses once stored is true, so the note and its Escape shortcut
    // don't exist before that.
    const auto stored = [=] {
        return hstack({.spacing = 7, .align = Align::baseline}, symbol("checkmark.circle.fill").ink(Tint::green),
            text(form->storedNote()).ink(Ink::secondary))
            .font(Font::callout)
            .padding(4, 0)
            .onShortcut(Qt::Key_Escape, close);
    };
    return {when([=] { return form->stored(); }, stored), problemLine(form->problem)};
}

View saveButton(const Form& form, const Action& close)
{
    // One button plays two parts, and stored is looked at first in its title, its enabled state
    // and its click. That order matters because ready() is false once the login is stored, which
    // would leave "Done" disabled.
    return PrimaryButton([=] { return form->stored() ? "Done"
                                   : form->busy()    ? "Saving…"
                                                     : "Save"; })
        .isDefault()
        .enabled([=] { return form->stored() || form->ready(); })
        .onClick([=] {
            // save() isn't waited for; its progress and failure come back through the form's
            // properties.
            if (form->stored())
                close();
            else
                form->save();
        });
}

WindowContent SaveRequestView(const Form& form, const Action& notNow)
{
    const SaveRequest& request = form->request;
    // The site decides the window's colour, then the app, then the name, which unlike the other
    // two isn't optional.
    const QString tintedBy = present({request.site, request.app, request.name}).first();
    return {
        .width = 520,
        .wash = [=] { return Color(Icons::shared().tint(tintedBy)); },
        .body = dialogBody(header(*form), rows(form) << outcome(form, notNow), 13).keep(form),
        .footer = buttonBar(label(form->caption(), "eye.slash"), "Not now", notNow, saveButton(form, notNow),
            [=] { return !form->stored(); }),
        .question = spokenQuestion(request.agent + " needs your " + request.name + " login. " + form->subtitle(),
            request.note.value_or(QString())),
    };
}

}  // namespace

Task<QJsonObject> saveRequest(SaveRequest request)
{
    // The guard has to exist before the form does, since the frame carries it while the form is
    // made later, in the callback. Both hold the same object, so the functions set there reach the
    // frame's guard.
    const auto guard = std::make_shared<CloseGuard>();
    const DialogFrame frame{.id = "request-" + newUuid(),
        .title = "Save for " + request.agent,
        .defaultDeadline = 890s,
        .expiresIn = request.expiresIn,
        .ask = request.ask,
        .closeGuard = guard,
        .refusal = SaveForm::refusal()};
    return Dialog::present(frame, [request, guard](Dialog dialog) {
        const auto form = std::make_shared<SaveForm>(request, std::bind_front(&Dialog::finish, dialog));
        // isDirty() turns false once the login is stored, so closing after that has nothing left
        // to lose.
        guard->isDirty = [form] { return form->isDirty(); };
        guard->save = [form] { form->save(); };
        // Closing is requested from the dialog instead of finishing with a refusal here, which
        // leaves room for the guard.
        return SaveRequestView(form, [dialog] { dialog.requestClose(); });
    });
}

}  // namespace zelk
