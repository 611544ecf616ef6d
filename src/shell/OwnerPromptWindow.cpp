/*
 * Builds the window for one owner prompt and ties their two lifetimes together. The views share
 * ownership of the prompt and read it through lambdas, so the badge, instruction, problem and
 * Allow button follow its state, while typing and clicks go back to it as `submit` or `cancel`.
 * Either side may end first: closing the window cancels the prompt, and a prompt that ends closes
 * its window by identifier.
 */
#include "shell/OwnerPromptWindow.h"

#include "core/Strings.h"
#include "kit/Kit.h"
#include "shell/Windows.h"

namespace zelk {
namespace {

using Model = std::shared_ptr<OwnerPrompt>;

View badge(const Model& prompt)
{
    const auto listening = [=] { return prompt->fingerprint() == OwnerPrompt::Fingerprint::listening; };
    const auto tint = [=] { return listening() ? Tint::pink : Tint::accent; };
    return symbol([=] { return QString(listening() ? "touchid" : "lock.fill"); })
        .font(Font{24})
        .ink(tint)
        .size(56)
        .background([=] { return tint().opacity(0.14); }, 28);
}

View explanation(const Model& prompt)
{
    return vstack({.spacing = 8, .margins = {24, 6, 24, 0}, .align = Align::center}, badge(prompt).padding(0, 0, 0, 6),
        text(prompt->headline()).font(Font::headline).textAlign(Align::center),
        text([=] { return prompt->instruction(); }).font(Font::callout).ink(Ink::secondary).textAlign(Align::center))
        .fillWidth(Align::center);
}

// Escape passes even during a check, so that the prompt can still be cancelled then.
View passwordField(const Model& prompt)
{
    // The field is emptied when a check fails, so what was typed meanwhile would be half a password.
    return Field("Password", prompt->password, true)
        .holdsSecret()
        .focused()
        .onKey([=](const QKeyEvent& key) { return prompt->busy() && key.key() != Qt::Key_Escape; })
        .onSubmit([=] { prompt->submit(); });
}

View allowButton(const Model& prompt)
{
    return PrimaryButton(text([=] { return QString(prompt->busy() ? "Checking…" : "Allow"); }))
        .isDefault()
        .enabled([=] { return prompt->canSubmit(); })
        .onClick([=] { prompt->submit(); });
}

View form(const Model& prompt)
{
    // Built only while there is a problem. The text inside reads it again, so one message can
    // replace another.
    const auto problem = [=] {
        return text([=] { return prompt->problem(); })
            .font(Font::callout)
            .ink(Ink::red)
            .textAlign(Align::center)
            .fillWidth(Align::center)
            .overlay(notice([=] { return prompt->problem(); }));
    };
    // Without a password there is nothing to submit: a second spacer replaces Allow, and Cancel
    // stands between the two.
    const View buttons = hstack({.spacing = 10, .margins = {0, 6, 0, 0}}, spacer(),
        SoftButton("Cancel").cancels().onClick([=] { prompt->cancel(); }),
        prompt->takesPassword() ? allowButton(prompt) : spacer());
    return vstack({.spacing = 10, .margins = {24, 16, 24, 18}, .align = Align::fill},
        prompt->takesPassword() ? passwordField(prompt) : View(),
        when([=] { return !prompt->problem().isEmpty(); }, problem), buttons);
}

}  // namespace

void showOwnerPrompt(std::shared_ptr<OwnerPrompt> prompt)
{
    // A fresh identifier for each prompt, since `show` ignores the content and `onClose` of a call
    // whose identifier is already open.
    const QString id = "prompt-" + newUuid();
    Windows& windows = Windows::shared();
    windows.show({.id = id,
                     .title = "Authenticate",
                     .floating = true,
                     .ownTitleBar = true,
                     .onClose = [prompt] { prompt->cancel(); }},
        [&] {
            // Runs once, as the window opens: `question` keeps the instruction of that moment,
            // while the visible text goes on following the prompt.
            return WindowContent{.width = 340,
                .body = explanation(prompt),
                .footer = form(prompt),
                .question = prompt->headline() + ' ' + prompt->instruction()};
        });
    // When the window closed first, this `close` finds no entry under the identifier and does
    // nothing.
    onChange(windows.window(id), [prompt] { return prompt->ended(); }, [id](bool) { Windows::shared().close(id); });
}

}  // namespace zelk
