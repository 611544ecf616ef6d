/*
 * Brings pointer, keys and shortcuts together in `click`, which runs the action. `event` deals
 * with keys, focus and the disabled state, while the mouse handlers keep two flags: whether a
 * press is under way, and whether the pointer is still over the button. The `View` methods at the
 * end wrap a view in a `Button` through `onClick`, or reuse the one it has, and then set it up, so
 * they can be chained.
 */
#include "kit/controls/Button.h"

#include "kit/layout/Accessibility.h"
#include "kit/layout/Stacks.h"

#include <QMouseEvent>

namespace zelk {
namespace {

void collectTexts(const QWidget* widget, QStringList& texts)
{
    // Goes down through plain widgets and containers, but not into a nested button, whose text
    // belongs to that button alone.
    for (const QWidget* child : readingOrder(widget)) {
        const auto* element = dynamic_cast<const Element*>(child);
        if (element && element->role == QAccessible::StaticText)
            texts.append(element->spokenText());
        else if (!dynamic_cast<const Button*>(element))
            collectTexts(child, texts);
    }
}

/// The corner radius of the outermost shape that the button shows.
double outlineRadius(const Box* box)
{
    for (; box; box = dynamic_cast<Box*>(box->wrapped.data())) {
        if (box->look.radius > 0)
            return box->look.radius;
    }
    return 4;
}

}  // namespace

Button::Button()
{
    role = QAccessible::Button;
    // Tab can reach the button, but a click does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
}

void Button::click()
{
    if (isEnabled() && action)
        untracked(Action(action));  // a copy, since the action may delete the button
}

void Button::setChecked(bool checked)
{
    m_checked = checked;
    announceChecked(this);
}

Span Button::widths() const
{
    Span span = Stack::widths();
    // With a `firmWidth` of 120, a label whose ideal is 90 gets a minimum of at least 90, and one
    // whose ideal is 200 at least 120. At 0 the stack's own minimum stands.
    span.min = std::max(span.min, std::min(span.ideal, firmWidth));
    return span;
}

QString Button::spokenText() const
{
    QStringList texts;
    if (!value)
        collectTexts(this, texts);
    texts.removeAll(QString());
    return texts.join(", ");
}

void Button::describeState(QAccessible::State& state) const
{
    state.pressed = m_pressed.peek();
    // A button counts as checkable once `setChecked` has been called, even with false.
    state.checkable = m_checked.has_value();
    state.checked = m_checked.value_or(false);
    state.selected = state.checked && role != QAccessible::CheckBox;
    state.hasPopup = role == QAccessible::ComboBox || role == QAccessible::ButtonMenu;
    if (expanded) {
        state.expandable = true;
        state.expanded = untracked(expanded);
        state.collapsed = !state.expanded;
    }
}

bool Button::windowHasDefault() const
{
    const QWidgetList widgets = window()->findChildren<QWidget*>();
    return std::ranges::any_of(widgets, [this](const QWidget* widget) {
        const auto* button = dynamic_cast<const Button*>(widget);
        // The button itself does not count: if it is the default and has the focus, it need not
        // yield to anyone.
        return button && button != this && button->isDefault && button->isVisible() && button->isEnabled();
    });
}

bool Button::takes(const QKeyEvent& key) const
{
    // As elsewhere on this desktop, Return presses the focused button, whether the user or a screen reader moved the
    // focus there. Only a switch, and a button that its window handed the focus to as it opened, leave it to the
    // default button while there is one to press.
    const bool isReturn = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    const bool yields = role == QAccessible::CheckBox || (m_handedFocus && windowHasDefault());
    const bool presses = key.key() == Qt::Key_Space || (isReturn && !yields);
    // Enter on the number pad carries the keypad modifier, so that one is let through. Ctrl+Space,
    // for instance, is not taken.
    return hasFocus() && presses && !(key.modifiers() & ~Qt::KeypadModifier);
}

void Button::showFocusRing(bool shown)
{
    delete m_focusRing;
    if (!shown)
        return;
    // A child of its own, to lie over the label's backgrounds.
    m_focusRing = canvas([this](QPainter& painter, const QRectF&) {
        strokeRounded(painter, bounds(), outlineRadius(this), Tint::accent.opacity(0.75), 2);
    }).ignoresPointer();
    // As a child, the ring goes when the button does, which its painting relies on. A widget added
    // to a parent that is already visible stays hidden until it is shown.
    m_focusRing->setParent(this);
    m_focusRing->setGeometry(rect());
    m_focusRing->show();
}

bool Button::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        if (const auto& key = *static_cast<QKeyEvent*>(event); takes(key)) {
            // Accepting the override makes Qt send the key here as a press instead of firing a
            // shortcut, so the focused button comes before the default one. Repeats are swallowed
            // without a click: holding Return presses once.
            event->accept();
            if (event->type() == QEvent::KeyPress && !key.isAutoRepeat())
                click();
            return true;
        }
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        const bool handed = takeHandedFocus(this);
        // When only the window or a popup takes the focus for a while, the ring and the flags stay
        // as they are, ready for its return.
        if (const auto reason = static_cast<QFocusEvent*>(event)->reason();
            reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            const bool tabbedTo = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
            m_handedFocus = handed && hasFocus();
            m_keepsFocus = hasFocus();
            // The ring shows after tabbing or a plain `setFocus()`, but not when the focus came by
            // mouse.
            showFocusRing(hasFocus() && (tabbedTo || reason == Qt::OtherFocusReason));
        } else if (event->type() == QEvent::FocusIn && !m_keepsFocus) {
            // The window gave it the focus as it came forward, not the user.
            m_handedFocus = m_keepsFocus = true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!isEnabled()) {  // Qt would hand the click to the row behind it
            event->accept();
            return true;
        }
        break;
    case QEvent::Resize:
        if (m_focusRing)
            m_focusRing->setGeometry(rect());
        break;
    case QEvent::EnabledChange:
        setOpacity(isEnabled() ? 1 : disabledOpacity);
        [[fallthrough]];
    case QEvent::Hide:
        // A button disabled or hidden in the middle of a press forgets it, so the release that
        // follows does not click.
        m_pressed = m_held = false;
        break;
    default:
        break;
    }
    return Stack::event(event);
}

void Button::mousePressEvent(QMouseEvent* event)
{
    event->setAccepted(event->button() == Qt::LeftButton);
    m_pressed = m_held = event->isAccepted();
}

void Button::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging off the button lifts it and dragging back presses it again, since `m_held` lasts
    // until the release.
    m_pressed = m_held && bounds().contains(event->position().toPoint());
}

void Button::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return event->ignore();
    m_pressed = false;
    // The flag is cleared before the click and nothing is touched after it, because the action may
    // delete the button.
    if (std::exchange(m_held, false) && bounds().contains(event->position().toPoint()))
        click();
}

View& View::onClick(Action action)
{
    auto* button = as<Button>();
    if (!button) {
        button = new Button;
        // What was said of the view is now said of the button.
        button->setAccessibleName(solid()->accessibleName());
        button->setAccessibleDescription(control()->accessibleDescription());
        wrapIn(button);
    }
    // An empty action leaves an earlier one in place. The methods below count on this when they
    // call `onClick({})` just to get the button.
    if (action)
        button->action = std::move(action);
    return *this;
}

View& View::shortcut(const QKeySequence& keys)
{
    auto* button = onClick({}).as<Button>();
    // Going through `click` keeps the shortcut without effect while the button is disabled.
    View(button).onShortcut(keys, [button] { button->click(); });
    return *this;
}

View& View::isDefault()
{
    onClick({}).as<Button>()->isDefault = true;
    // Qt tells the Enter key of the number pad from the main Return key, so both are bound.
    shortcut(Qt::Key_Enter);
    return shortcut(Qt::Key_Return);
}

View& View::cancels()
{
    return shortcut(Qt::Key_Escape);
}

View& View::role(QAccessible::Role role)
{
    onClick({}).as<Button>()->role = role;
    return *this;
}

View& View::expanded(Value<bool> expanded)
{
    auto* button = onClick({}).as<Button>();
    // Read on demand by `describeState`, so the announcement below need not pass the new value on.
    button->expanded = [expanded] { return expanded(); };
    expanded.follow(button, [button](bool) { announceExpanded(button); });
    return *this;
}

View& View::selected(Value<bool> selected)
{
    auto* button = onClick({}).as<Button>();
    selected.follow(button, [button](bool value) { button->setChecked(value); });
    return *this;
}

}  // namespace zelk
