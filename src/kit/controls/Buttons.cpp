/*
 * The capsule buttons and the symbol buttons each dress a `Button` in a shared frame, whose
 * colours are worked out from the button's hover and press state. Overloads that take a title and
 * a symbol first turn them into a one-line label, then go the same way as those that take a
 * finished view. The copy button adds a coroutine that fetches, copies and confirms in that order,
 * and a shared flag that swaps its symbol for the confirmation and back.
 */
#include "kit/controls/Buttons.h"

#include "kit/controls/Button.h"
#include "kit/controls/Notice.h"
#include "kit/controls/Text.h"
#include "kit/layout/Dynamic.h"
#include "kit/layout/Stacks.h"
#include "system/Setup.h"

namespace zelk {
namespace {

constexpr int firmTitleWidth = 220;
constexpr Duration copiedTime = 1300ms;

View titled(Value<QString> title, Value<QString> symbolName)
{
    return label(std::move(title), std::move(symbolName)).lineLimit(1);
}

// `fill` is asked again at each paint and is given the button, so the colour can depend on its
// present state. The backdrop holds a plain pointer to the button that owns it, so it must not be
// handed to another view, which could outlive that button.
Button* capsuleButton(View label, int sides, std::function<Color(const Button&)> fill)
{
    auto* button = new Button;
    button->add(label);
    button->padding = Insets(sides, 6);
    button->firmWidth = firmTitleWidth;
    button->horizontal.align = Align::center;
    button->look.radius = capsule;
    button->look.backdrop = [button, fill = std::move(fill)](QPainter& painter, const QRectF& bounds) {
        fillRounded(painter, bounds, capsule, fill(*button));
    };
    return button;
}

View solidButton(View label, Color fill, Color ink)
{
    Button* button = capsuleButton(label.weight(QFont::Medium).ink(ink), 14,
        [fill](const Button& state) { return fill.opacity(state.isPressed() ? 0.7 : 0.9); });
    button->disabledOpacity = 0.35;
    return button;
}

/// The frame and the hover look of a button that shows only a symbol.
View iconButton(View glyph, Value<bool> highlights)
{
    auto* button = new Button;
    const auto hovered = [button] { return button->isHovered(); };
    button->look.radius = 6;
    // The ink brightens under the pointer in any case, while the background also needs
    // `highlights`, so a caller can hold back the background alone.
    button->add(glyph.font(Font::body)
            .ink([=] { return hovered() ? Ink::primary : Ink::secondary; })
            .minWidth(26, Align::center)
            .height(24)
            .background([=] { return hovered() && highlights() ? Palette::hover : Tint::clear; }, 6));
    return button;
}

// The parameters are taken by value because the coroutine goes on after the click handler has
// returned, when references to the handler's variables could dangle. If `value` yields nothing,
// the clipboard is left as it was and no confirmation appears.
Task<> copyAndConfirm(std::function<Task<std::optional<QString>>()> value, bool concealed,
    std::optional<Duration> clearAfter, std::function<void()> confirm)
{
    if (const auto fetched = co_await value()) {
        Setup::copy(*fetched, concealed, clearAfter);
        confirm();
    }
}

// Wraps a plain text as a task, so that both forms of `CopyButton` share one path.
Task<std::optional<QString>> atHand(QString value)
{
    co_return value;
}

}  // namespace

QString shortcutHint(const QKeySequence& keys)
{
    return keys.toString(QKeySequence::NativeText);
}

View SoftButton(Value<QString> title, Value<QString> symbolName)
{
    return SoftButton(titled(std::move(title), std::move(symbolName)));
}

View SoftButton(View label)
{
    return capsuleButton(label, 12, [](const Button& button) {
        // A disabled button under the pointer keeps the resting 0.075 rather than 0.11. A press is
        // tested first, so it wins over the hover.
        const bool hovered = button.isHovered() && button.isEnabled();
        return Ink::primary.opacity(button.isPressed() ? 0.16 : hovered ? 0.11 : 0.075);
    });
}

View PrimaryButton(Value<QString> title, Value<QString> symbolName)
{
    return PrimaryButton(titled(std::move(title), std::move(symbolName)));
}

View PrimaryButton(View label)
{
    return solidButton(label, Ink::full, Palette::window);
}

View DestructiveButton(Value<QString> title)
{
    return solidButton(titled(std::move(title), {}), Tint::red, Tint::white);
}

View PlainButton(Value<QString> title)
{
    // The empty action already makes the text a button, so button modifiers can be chained before
    // the caller gives it a real action.
    return text(std::move(title)).lineLimit(1).onClick({});
}

View IconButton(Value<QString> symbolName, Value<QString> help, Action action)
{
    return iconButton(symbol(std::move(symbolName)), true).help(std::move(help)).onClick(std::move(action));
}

View CopyButton(Value<QString> help, std::function<Task<std::optional<QString>>()> value, bool concealed,
    std::optional<Duration> clearAfter)
{
    const auto copied = std::make_shared<Property<bool>>();
    const auto idle = [copied] { return !(*copied)(); };
    const auto confirmation = [] {
        return text("copied").font(Font::callout).ink(Ink::green).padding(0, 4).overlay(notice("copied"));
    };
    // The confirmation takes the symbol's place and widens the button, so it never runs into its neighbours.
    View glyph = zstack(symbol("doc.on.doc").opacity([=] { return idle() ? 1. : 0.; }), when(*copied, confirmation));
    // With `idle` as its `highlights`, the button shows no hover background while the confirmation
    // stands.
    View button = iconButton(glyph, idle);
    // The fetch may end after the button is gone. The text has been copied by then, and the
    // guarded pointer just leaves out the confirmation.
    const auto confirm = [copied, owner = QPointer(button.widget())] {
        if (!owner)
            return;
        *copied = true;
        Clock::after(owner, copiedTime, [copied] { *copied = false; });
    };
    return button.help(std::move(help)).onClick([=] { copyAndConfirm(value, concealed, clearAfter, confirm); });
}

View CopyButton(Value<QString> help, Value<QString> value, bool concealed, std::optional<Duration> clearAfter)
{
    // `value` is read at the click, so what gets copied is the text of that moment, not of when
    // the button was built.
    return CopyButton(std::move(help), [value] { return atHand(value()); }, concealed, clearAfter);
}

}  // namespace zelk
