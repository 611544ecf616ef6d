/*
 * Lays out the question about a new site and ties its controls to one SiteApproval. The typed
 * field and the checkbox write to the form, while the caption, the Allow button and its
 * explanation read from it. Allowing can come from Return or from the button, and both end in the
 * form's allow(), which checks the domain again. approveSite() wraps the whole in a form dialog
 * with its own deadline.
 */
#include "features/approvals/site/SiteApprovalView.h"

#include "core/Strings.h"
#include "features/approvals/DialogParts.h"
#include "features/approvals/FormDialog.h"
#include "features/approvals/site/SiteApproval.h"

namespace zelk {
namespace {

using Form = std::shared_ptr<SiteApproval>;

TextRun strong(const QString& words)
{
    return {.text = words, .weight = QFont::DemiBold};
}

View header(const SiteRequest& request)
{
    // The name of the entry is a run of its own, underlined with dots, because the title carries a
    // hint about that entry.
    View title = styledText({agentName(request.agent), {" wants to use your "},
        {.text = request.entry, .underline = TextRun::Underline::dotted}, {u' ' + request.thing() + " on a new site"}});
    // The icon is that of the first site the entry is known for, so the user sees the login they
    // have. The new site stands in when none is known.
    const EntryLook look{.site = request.known.value(0, request.site), .name = request.entry};
    return dialogHeader(EntryIcon(look, headerIconSize, headerIconShadow), title.entryHint(request.entryID),
        request.domain, {agentWords(request.agent, request.reason)});
}

View sites(const SiteApproval& form)
{
    const QStringList& known = form.request.known;
    // Splitting the host lets the domain stand out from the labels before it, which are drawn in
    // the secondary ink. It is the strong part that the user has to judge.
    const SiteApproval::Host host = form.host();
    return Card(factLine("Saved for", text(known.isEmpty() ? "no website yet" : known.join(", ")).ink(Ink::secondary)),
        factLine("New site",
            styledText({{.text = host.leading, .ink = Ink::secondary}, strong(host.strong)}).font(Font::body.mono())));
}

/// While what is typed isn't the domain, Return allows nothing; a listener hears why.
QString whyNotAllowed(const SiteApproval& form)
{
    // An empty result means that allowing is possible. The field's Return handler and the note at
    // the Allow button share this text, so they can't disagree.
    return form.matches() ? QString() : "type " + form.request.domain + " to allow it.";
}

View confirmation(const Form& form)
{
    const SiteRequest& request = form->request;
    // The visible instruction is a separate text below, so the field itself needs an accessible
    // name that says the same.
    View field = Field({}, form->typed, false, true).accessibleName("Type " + request.domain + " to allow it");
    // The handler holds the field's widget through a QPointer, which turns null if the widget is
    // destroyed and doesn't keep it alive.
    field.onSubmit([=, input = QPointer(field.widget())] {
        if (const QString why = whyNotAllowed(*form); !why.isEmpty() && input)
            announceIn(input->window(), why);
        // This runs after the announcement too; without a match allow() does nothing, so the
        // dialog stays open.
        form->allow();
    });
    return vstack({.spacing = 7},
        styledText({{"Type "}, strong(request.domain), {" to allow it"}}).font(Font::callout).padding(4, 0),
        field.focused(),
        checkBox("Add " + request.domain + " to " + request.entry, form->remember)
            .font(Font::callout)
            .padding(4, 3, 4, 0));
}

WindowContent SiteApprovalView(const Form& form)
{
    const SiteRequest& request = form->request;
    return {
        .width = 520,
        .wash = [site = request.site] { return Color(Icons::shared().tint(site)); },
        .body = dialogBody(header(request),
            {
                sites(*form),
                caution({{"only allow it if you know "}, strong(request.domain),
                    {" belongs to " + request.entry + ". a lookalike site can steal the " + request.thing() + u'.'}}),
                confirmation(form),
            }),
        .footer = buttonBar(
            text([=] { return form->caption(); }), "Don't Allow", [=] { form->refuse(); },
            group(PrimaryButton("Allow").isDefault().enabled([=] { return form->matches(); }).onClick([=] {
                form->allow();
            }),
                whyNot([=] { return whyNotAllowed(*form); }))),
        .question = spokenQuestion(request.agent + " wants to use your " + request.entry + u' ' + request.thing()
                + " on a new site, " + request.site + ". type " + request.domain + " to allow it.",
            request.reason),
    };
}

}  // namespace

Task<QJsonObject> approveSite(SiteRequest request)
{
    // The id gets a fresh UUID, so two requests for the same entry have different ids.
    return presentForm({.id = "site-" + newUuid(), .title = "New site for " + request.entry, .defaultDeadline = 290s},
        request, SiteApprovalView);
}

}  // namespace zelk
