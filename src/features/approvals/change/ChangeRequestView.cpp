/*
 * Builds the dialog that asks whether an agent may replace a saved value. approveChange hands the
 * request to presentForm, and ChangeRequestView lays out a shared ChangeApproval: the new value,
 * the rows of its check, and a footer that calls confirm() or refuse().
 */
#include "features/approvals/change/ChangeRequestView.h"

#include "core/Strings.h"
#include "features/approvals/CheckParts.h"
#include "features/approvals/DialogParts.h"
#include "features/approvals/EntryTint.h"
#include "features/approvals/FormDialog.h"
#include "features/approvals/change/ChangeApproval.h"

namespace zelk {
namespace {

using Form = std::shared_ptr<ChangeApproval>;

EntryLook lookOf(const ChangeApproval& form)
{
    const ChangeRequest& request = form.request;
    return {.kind = request.kind, .card = form.card(), .site = request.sites.value(0), .name = request.entry};
}

View header(const Form& form)
{
    const ChangeRequest& request = form->request;
    return dialogHeader(
        EntryIcon([=] { return lookOf(*form); }, headerIconSize, headerIconShadow).entryHint(request.entryID),
        styledText({agentName(request.agent), {" wants to " + request.what()}}), request.subtitle(),
        {unverifiedWarning(request.verified)});
}

// A request without a value shows its label, or "a new value", and has no eye button, as there is
// nothing to reveal.
View valueRow(const Form& form)
{
    const ChangeRequest& request = form->request;
    if (!request.value)
        return text(request.label.value_or("a new value")).ink(Ink::secondary).fillWidth();

    // The mask is 12 bullets whatever the value, so it doesn't give away the length. The second
    // lambda holds a reference into the form, so the form must outlive this view; the first
    // lambda's copy of the shared pointer keeps it alive.
    const View value =
        when([=] { return form->masked(); }, [] { return text(QString(12, u'•')).ink(Ink::secondary).fillWidth(); },
            [&request] { return text(*request.value).lineLimit(8).selectable().fillWidth(); });
    const auto eyeName = [=] { return (form->shown() ? "hide the new " : "show the new ") + form->request.field; };
    // Only a secret gets the eye. It flips form->shown, which masked() reads.
    const View eye = request.secret ? eyeButton(form->shown, "it").accessibleName(eyeName).padding(0, -3) : View();
    return hstack({.align = Align::baseline}, value, eye).font(Font::body.mono());
}

WindowContent ChangeRequestView(const Form& form)
{
    const ChangeRequest& request = form->request;
    return {
        .width = 520,
        .wash = [=] { return entryTint(lookOf(*form)); },
        .body = dialogBody(header(form),
            {titled("New " + request.field, Card(valueRow(form).padding(14, 11))), checkRows(form->check, true)}),
        .footer = buttonBar(
            text("what's saved now gets replaced."), form->check.terms.refusal, [=] { form->refuse(); },
            checkButton(form->check).isDefault().onClick([=] { form->confirm(); })),
        .question = spokenQuestion(
            request.agent + " wants to " + request.what() + ". " + request.subtitle(), {}, request.verified),
    };
}

}  // namespace

// The id carries a fresh uuid, so two changes to the same entry don't share one.
Task<QJsonObject> approveChange(ChangeRequest request)
{
    return presentForm(
        {.id = "change-" + newUuid(), .title = "Change " + request.entry, .defaultDeadline = 290s, .ask = request.ask},
        request, ChangeRequestView);
}

}  // namespace zelk
