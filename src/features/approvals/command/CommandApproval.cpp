/*
 * Decides whether an agent's command may run and collects what goes into its blanks. The
 * constructor merges the blanks into inputs by name and cuts the command into segments that point
 * at them; preview() then fills the segments in for display, and confirm() sends the reply from
 * allowed().
 */
#include "features/approvals/command/CommandApproval.h"

#include <algorithm>

namespace zelk {

CommandApproval::CommandApproval(CommandRequest asked, Finish finish)
    : request(std::move(asked))
    , check({.reason = request.reason(),
          .ask = request.ask,
          .pin = request.pin,
          .verb = "Allow",
          .refusal = "Don’t Allow"})
    , m_finish(std::move(finish))
{
    // The inputs must exist before the placeholders are looked up among them.
    makeInputs();
    findPlaceholders();
}

// The map and the segments keep pointers to the inputs. That works because a deque doesn't move
// its elements when it grows at the end; a vector would.
void CommandApproval::makeInputs()
{
    for (const CommandBlank& blank : mergedByName(request.blanks))
        m_inputNamed.insert(blank.name, &inputs.emplace_back(blank));
}

// Done once, on the command alone: what the user types is never searched for placeholders.
void CommandApproval::findPlaceholders()
{
    const QString& command = request.command;
    qsizetype done = 0;
    for (qsizetype at = 0; (at = command.indexOf("{{", at)) >= 0;) {
        const auto input = std::ranges::find_if(inputs,
            [rest = QStringView(command).sliced(at)](const BlankInput& it) { return rest.startsWith(it.placeholder); });
        if (input == inputs.end()) {
            // Moves by one character, not two, so that in "{{{x}}" the match at the second brace
            // is still found.
            ++at;
            continue;
        }
        m_segments.append({command.sliced(done, at - done), &*input});
        // With "a {{x}} b" the match is at 2 and five long, so the search goes on at 7 and " b"
        // becomes the last segment.
        done = at += input->placeholder.size();
    }
    m_segments.append({command.sliced(done)});
}

bool CommandApproval::allFilled() const
{
    return std::ranges::all_of(inputs, &BlankInput::filled);
}

QList<CommandApproval::Piece> CommandApproval::preview() const
{
    QList<Piece> pieces;
    for (const auto& [text, input] : m_segments) {
        if (!text.isEmpty())
            pieces.append({text});
        if (!input)
            continue;
        const std::optional<QString> value = input->shownValue();
        pieces.append({value.value_or(input->blank.name), !value});
    }
    return pieces;
}

QJsonObject CommandApproval::allowed() const
{
    if (request.blanks.isEmpty())
        return {{"approved", true}};

    // The arrays follow request.blanks, not the merged inputs: blanks a, b, a give three entries
    // each, the first and third alike.
    QJsonArray values, remember, reuse;
    for (const CommandBlank& blank : request.blanks) {
        const BlankInput* input = m_inputNamed[blank.name];
        values.append(input->text());
        remember.append(input->remember());
        reuse.append(input->reused());
    }
    return {{"approved", true}, {"values", values}, {"remember", remember}, {"reuse", reuse}};
}

Task<> CommandApproval::confirm()
{
    const auto self = shared_from_this();  // the window may close while the check runs
    if (!check.ready() || !allFilled())
        co_return;
    // The fields stay open during the check, and a blank that was emptied meanwhile must not run as nothing.
    if (co_await check.confirm() && allFilled())
        m_finish(allowed());
}

}  // namespace zelk
