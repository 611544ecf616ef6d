/*
 * Builds the dialog in which the user agrees to bypass for one entry, and gives the answer back as
 * JSON. consentBypass passes the request and BypassConsentView to presentForm; the view then reads
 * and drives one shared BypassConsent, and the footer leads to its confirm() or refuse(). Body
 * texts that depend on the entry's kind are passed as functions that ask the form again, because
 * the kind comes from the vault and not from the request.
 */
#include "features/approvals/bypass/BypassConsentView.h"

#include "core/Strings.h"
#include "features/approvals/DialogParts.h"
#include "features/approvals/EntryTint.h"
#include "features/approvals/FormDialog.h"
#include "features/approvals/bypass/BypassConsent.h"
#include "features/approvals/bypass/BypassTerms.h"

namespace zelk {
namespace {

using Form = std::shared_ptr<BypassConsent>;
using BypassTerms::Line;

// The request may list no sites or no apps: value(0) then gives a default value, where at(0) would
// be out of range.
EntryLook lookOf(const BypassConsent& form)
{
    const BypassRequest& request = form.request;
    return {.kind = form.kind(),
        .card = form.card(),
        .site = request.sites.value(0),
        .app = request.apps.value(0),
        .name = request.entry};
}

// Without an agent it was the user who asked, and the kind goes unnamed. With one, an entry called
// Laptop of kind mac reads "wants bypass for your Laptop Mac password".
TextRuns title(const BypassRequest& request, Kind kind)
{
    const TextRun entry{.text = request.entry, .underline = TextRun::Underline::dotted};
    if (!request.agent)
        return {{"Turn on bypass for "}, entry, {"?"}};
    return {agentName(*request.agent), {" wants bypass for your "}, entry, {u' ' + BypassTerms::kindWord(kind)}};
}

// The lambdas copy the shared pointer, so the form lives as long as they do.
View header(const Form& form)
{
    const BypassRequest& request = form->request;
    return dialogHeader(
        EntryIcon([=] { return lookOf(*form); }, headerIconSize, headerIconShadow).entryHint(request.entryID),
        styledText([=] { return title(form->request, form->kind()); }).entryHint(request.entryID),
        [=] { return "agents use this one " + BypassTerms::kindWord(form->kind()) + " without asking you"; },
        {request.agent ? agentWords(*request.agent, request.reason.value_or(QString())) : View()});
}

View lineRow(const Line& line, Color symbolInk)
{
    // The hint's phrase finishes the sentence that the line's text begins, which is why such a
    // text ends in a comma: "fill it on any site they say is its login page," and then "even a
    // fake one".
    const View hint = line.hint ? HoverHint(line.hint->phrase, line.hint->note) : View();
    return hstack({.spacing = 10, .margins = {14, 9}, .align = Align::baseline},
        symbol(line.symbol).ink(symbolInk).width(18, Align::center),
        hstack({.spacing = 4, .align = Align::baseline}, text(line.text), hint))
        .fillWidth();
}

View lineGroup(const QString& heading, std::function<QList<Line>()> lines, Color symbolInk)
{
    return titled(heading, Card(each(std::move(lines), [=](const Line& line) { return lineRow(line, symbolInk); })));
}

View durationRow(const Form& form)
{
    QList<Choice<qint64>> options;
    for (const auto& [seconds, label] : form->durations)
        options.append({seconds, label});
    return hstack({.spacing = 12, .margins = {4, 0}}, text("For").ink(Ink::secondary),
        Pills<qint64>(options, form->duration, true).accessibleName("For"));
}

// Joins the runs of title() into plain text, so the spoken question can't drift from the shown
// one. Unlike the body, it is a fixed string with the kind as it was when the window was built.
QString question(const BypassRequest& request, Kind kind)
{
    QString asked;
    for (const TextRun& run : title(request, kind))
        asked += run.text;
    return spokenQuestion(asked + ": agents use this one " + BypassTerms::kindWord(kind) + " without asking you.",
        request.reason.value_or(QString()));
}

WindowContent BypassConsentView(const Form& form)
{
    // ready() wants the statement ticked and no confirm() in progress, so the button stays off
    // until both hold.
    const View turnOn =
        deliberate(checkButton("Turn On", "touchid", form->busy)).enabled([=] { return form->ready(); }).onClick([=] {
            form->confirm();
        });
    return {
        .width = 540,
        .wash = [=] { return entryTint(lookOf(*form)); },
        .body = dialogBody(header(form),
            {
                lineGroup(
                    "Without asking you, agents could", [=] { return BypassTerms::risks(form->kind()); }, Tint::orange),
                lineGroup(
                    "Still true", [=] { return BypassTerms::protections(form->kind()); }, Ink::secondary),
                durationRow(form),
                checkBox([=] { return form->statement(); }, form->understood).padding(4, 0),
                problemLine(form->problem),
            }),
        .footer = buttonBar(
            text("agents can turn it off, never on."), "Cancel", [=] { form->refuse(); }, turnOn),
        .question = question(form->request, form->kind()),
    };
}

}  // namespace

// An agent's request gets a default deadline of 290 seconds, the user's own gets none.
Task<QJsonObject> consentBypass(BypassRequest request)
{
    // When the user asked, nobody is waiting and nothing needs announcing.
    return presentForm({.id = "bypass-" + newUuid(),
                           .title = "Bypass for " + request.entry,
                           .silent = !request.agent,
                           .defaultDeadline = request.agent ? std::optional<Duration>(290s) : std::nullopt},
        request, BypassConsentView);
}

}  // namespace zelk
