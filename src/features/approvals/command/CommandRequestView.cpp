/*
 * Builds the dialog that asks whether an agent's command may run, with a row for each blank to
 * fill in. approveCommand hands the request to presentForm, and CommandRequestView lays out a
 * shared CommandApproval. What is typed goes into the form's inputs, from which the command card
 * is drawn and which decide, with the check, whether the button can be used.
 */
#include "features/approvals/command/CommandRequestView.h"

#include "core/Strings.h"
#include "features/approvals/CheckParts.h"
#include "features/approvals/DialogParts.h"
#include "features/approvals/FormDialog.h"
#include "features/approvals/command/BlankRow.h"
#include "features/approvals/command/CommandApproval.h"
#include "model/requests/CommandText.h"

#include <QPainter>

namespace zelk {
namespace {

using Form = std::shared_ptr<CommandApproval>;

View terminalTile()
{
    // Being constexpr, it can be read in the lambda without a capture, and the plate and its
    // shadow get the same corners.
    constexpr double radius = 13;
    const auto plate = [](QPainter& painter, const QRectF& bounds) {
        QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
        gradient.setStops({{0, Color::grey(0.30)}, {1, Color::grey(0.13)}});
        painter.fillPath(roundedPath(bounds, radius), gradient);
    };
    return symbol("terminal.fill")
        .font(Font{26}.medium())
        .ink(Tint::white)
        .size(headerIconSize)
        .backdrop(plate)
        .shadow(headerIconShadow, radius);
}

View header(const CommandRequest& request)
{
    const char* wish = request.blanks.isEmpty() ? " wants to run a command" : " needs you to finish a command";
    return dialogHeader(terminalTile(), styledText({agentName(request.agent), {wish}}),
        request.folder ? "in " + *request.folder : "you decide whether it runs", {unverifiedWarning(request.verified)});
}

// A blank with nothing in it yet shows its name in orange. The words go through withControlsShown
// here as the command does in question(), since they come from the agent or the user.
TextRuns preview(const CommandApproval& form)
{
    TextRuns runs;
    for (const auto& [words, missing] : form.preview())
        runs.append({.text = withControlsShown(words), .ink = missing ? std::optional(Ink::orange) : std::nullopt});
    return runs;
}

// Gives an empty view when the agent named no reason, so no heading stands alone.
View why(const CommandRequest& request)
{
    if (!request.why)
        return {};
    return vstack({.spacing = 5}, smallLabel("Why, in " + request.agent + "’s words"),
        passage(text(*request.why).ink(Ink::secondary).padding(4, 0)));
}

// Each row keeps a reference to its input, so the form has to outlive the view. It takes the form
// as non-const because the rows write to it.
View blanks(CommandApproval& form)
{
    if (form.inputs.empty())
        return {};
    Views rows;
    // rows is still empty only for the first input, so that one alone gets the focus.
    for (BlankInput& input : form.inputs)
        rows.append(blankRow(input, rows.isEmpty()));
    rows.append(text("what you remember stays in your vault. a secret only comes back for this exact command.")
            .font(Font::caption)
            .ink(Ink::tertiary)
            .padding(4, 0));
    return group(rows);
}

QString remark(const CommandRequest& request)
{
    if (request.blanks.isEmpty())
        return "it runs once, as you. zelk doesn't check what it does.";
    return "it runs once, as you. " + request.agent + " gets its output, with what you typed hidden.";
}

// Uses the command as requested, with its placeholders, so nothing typed into a blank or filled in
// for one ends up in the question.
QString question(const CommandRequest& request)
{
    const char* wish = request.blanks.isEmpty() ? " wants to run " : " needs you to finish ";
    const QString where = request.folder ? " in " + *request.folder : QString();
    return spokenQuestion(request.agent + wish + u'`' + withControlsShown(request.command) + '`' + where + u'.',
        request.why.value_or(QString()), request.verified);
}

WindowContent CommandRequestView(const Form& form)
{
    const CommandRequest& request = form->request;
    // The preview and the button get functions, not values, since both depend on what the user
    // types while the window is open. The button asks allFilled(), and confirm() asks it again
    // before and after the check.
    return {
        .width = 560,
        .wash = Color(AgentStyle::color(request.agent)),
        .body = dialogBody(header(request),
            {
                titled("Command", commandCard(styledText([=] { return preview(*form); }))),
                why(request),
                blanks(*form),
                checkRows(form->check, form->inputs.empty()),
            }),
        .footer = buttonBar(
            text(remark(request)), form->check.terms.refusal, [=] { form->refuse(); },
            deliberate(checkButton(form->check, [=] { return form->allFilled(); })).onClick([=] { form->confirm(); })),
        .question = question(request),
    };
}

}  // namespace

// Blanks take time to fill in, so a command that has them gets 890 seconds by default, ten minutes
// more than one without.
Task<QJsonObject> approveCommand(CommandRequest request)
{
    return presentForm({.id = "command-" + newUuid(),
                           .title = "Run a command",
                           .defaultDeadline = request.blanks.isEmpty() ? 290s : 890s,
                           .ask = request.ask},
        request, CommandRequestView);
}

}  // namespace zelk
