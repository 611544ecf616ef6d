// A widget on its way into a window, with the modifiers that can be chained onto it:
//
//     text([=] { return form->caption(); }).font(Font::caption).padding(8, 4).background(Palette::field, 6)
//
// Modifiers apply from the inside out, so their order matters: padding before a background lies inside it.
// A view converts to and from QWidget*, and is owned by whatever it is put into. An empty one shows nothing.
#pragma once

#include "core/Clock.h"
#include "kit/layout/Box.h"
#include "kit/layout/Value.h"
#include "kit/style/Font.h"
#include "kit/style/Palette.h"

#include <QKeySequence>

#include <memory>

class QMimeData;

namespace zelk {

struct MenuItem;

/// Where a text that does not fit is cut.
enum class Cut { end, middle, start };

class View {
public:
    View() = default;
    View(QWidget* widget)
        : m_widget(widget)
    {
    }

    operator QWidget*() const { return m_widget; }
    QWidget* widget() const { return m_widget; }

    /// The widget of this type that the modifiers were put around, or null.
    template <typename Widget>
    Widget* as() const
    {
        for (QWidget* layer = m_widget; layer; layer = inside(layer)) {
            if (auto* found = dynamic_cast<Widget*>(layer))
                return found;
        }
        return nullptr;
    }

    // Room. Padding may be negative; the view then reaches beyond the room it takes.

    View& padding(int all) { return padding(Insets(all)); }
    View& padding(int horizontal, int vertical) { return padding(Insets(horizontal, vertical)); }
    View& padding(int left, int top, int right, int bottom) { return padding(Insets(left, top, right, bottom)); }
    View& padding(Insets insets);
    /// Moves it without changing the layout.
    View& offset(int right, int down) { return padding(right, down, -right, -down); }

    /// A frame of exactly this size, with the view aligned in it.
    View& width(int width, Align align = Align::leading);
    View& height(int height, Align align = Align::center);
    View& size(int width, int height);
    View& size(int side) { return size(side, side); }
    View& minWidth(int width, Align align = Align::leading);
    View& minHeight(int height, Align align = Align::center);
    /// Only a limit. `fillWidth().maxWidth(640)` also grows up to it.
    View& maxWidth(int width);
    View& maxHeight(int height);
    /// A frame that takes all the room on offer, with the view aligned in it.
    View& fillWidth(Align align = Align::leading);
    View& fillHeight(Align align = Align::top);
    View& fill(Align horizontal = Align::center, Align vertical = Align::center);
    /// Keeps its natural size: it is neither squeezed nor stretched.
    View& hugWidth();
    View& hugHeight();
    /// In a stack that is short of room, lower priorities shrink first; among equals, the largest does.
    View& priority(int priority);

    // Looks. A radius may be `capsule`.

    /// Inherited by all text and symbols inside.
    View& font(Value<Font> font);
    View& weight(Value<QFont::Weight> weight);
    View& ink(Value<Color> ink);
    View& background(Value<Color> fill, double radius = 0);
    /// The fill under the pointer. With no radius it keeps that of the background, and so do `border` and `shadow`.
    View& hoverBackground(Value<Color> fill, std::optional<double> radius = {});
    View& border(Value<Color> color, std::optional<double> radius = {}, double width = 1);
    /// Cast by its rounded rectangle.
    View& shadow(const Shadow& shadow, std::optional<double> radius = {});
    /// Paints behind it; properties read while painting are followed.
    View& backdrop(Paint paint);
    /// Puts another view over or under it, within its bounds. That view has no say in the size.
    View& overlay(View over, Align horizontal = Align::center, Align vertical = Align::center);
    View& underlay(View under, Align horizontal = Align::center, Align vertical = Align::top);
    View& opacity(Value<double> opacity);
    /// A hidden view takes no room but keeps its state; `when` builds it anew.
    View& visible(Value<bool> visible);
    View& cursor(Qt::CursorShape shape);

    // Text. These reach every text that is in the view now.

    View& lineLimit(int lines, Cut cut = Cut::end);
    /// How the lines of a wrapped text line up.
    View& textAlign(Align align);
    View& lineSpacing(int extra);
    /// A one-line text shrinks to this share of its size before it is cut.
    View& shrinksTo(double factor);
    View& selectable();

    // Behaviour.

    View& enabled(Value<bool> enabled);
    /// The action of a button. Any other view becomes a plain button, which the keyboard reaches too.
    View& onClick(Action action);
    /// Return, Escape, or the given keys press the button while it is shown and enabled.
    View& isDefault();
    View& cancels();
    View& shortcut(const QKeySequence& keys);
    /// Keys of its window that run `action` while the view is shown and enabled.
    View& onShortcut(const QKeySequence& keys, Action action);
    /// Keys that reach it, or that its focused descendant has no use for. True means handled.
    View& onKey(std::function<bool(const QKeyEvent&)> handle);
    View& onHover(std::function<void(bool inside)> changed);
    /// `items` is asked each time the menu opens.
    View& contextMenu(std::function<QList<MenuItem>()> items);
    /// `accepts` decides while something is dragged over it; `targeted` hears when such a thing enters and leaves.
    View& onDrop(std::function<bool(const QMimeData&)> accepts, std::function<void(const QMimeData&)> dropped,
        std::function<void(bool)> targeted = {});
    View& ignoresPointer();

    View& onShow(Action action);
    View& onHide(Action action);
    /// Runs `action` at each `interval` of the `Clock` while it is shown.
    View& every(Duration interval, Action action);
    /// Keeps a model alive for as long as the view.
    View& keep(std::shared_ptr<const void> model);

    // The keyboard's focus, for a field or a button.

    /// Takes the focus whenever `wanted` turns true, or as soon after as it is shown and enabled.
    View& focused(Value<bool> wanted = true);
    View& onFocus(std::function<void(bool focused)> changed);
    /// Return in a field. It then does not reach the default button.
    View& onSubmit(Action action);
    /// Has a field hide what is typed, without being rebuilt.
    View& secure(Value<bool> secure = true);
    /// For a field or editor that holds a secret, shown or not: it takes a paste exactly, line breaks included, or
    /// says why it took none of it, and never offers its text as the desktop's primary selection.
    View& holdsSecret();
    /// The font of a field's placeholder, where that differs from its own.
    View& placeholderFont(Value<Font> font);
    /// The look of a field inside a page: its box reaches beyond the text, which stays where plain text would be.
    View& inlineField();

    // What it says of itself.

    /// The tooltip, shown verbatim; also the accessible name of a control without text.
    View& help(Value<QString> help);
    /// As its help, what the vault holds about the entry with this id.
    View& entryHint(Value<std::optional<QString>> id);
    View& accessibleName(Value<QString> name);
    /// What a screen reader says of a control after its name and role, such as the hint that stands beside it.
    View& accessibleDescription(Value<QString> description);
    /// For a button that is one of several choices, such as a tile or a row.
    View& selected(Value<bool> selected);
    /// For a button that shows or hides what lies under it: whether that is shown, as a screen reader hears it.
    View& expanded(Value<bool> expanded);
    /// What a control is to a screen reader, when it is other than a push button: a check box, a radio button.
    View& role(QAccessible::Role role);

private:
    static QWidget* inside(QWidget* wrapper);

    /// The box that holds this layer, made if need be.
    Box* box(Box::Layer layer);
    Box* wrapIn(Box* wrapper);
    Element* element();
    /// The widget to change in place: a group has none until it is boxed.
    QWidget* solid();
    /// The control under the modifiers, else the view itself.
    QWidget* control();
    View& limit(Box::Limits Box::* axis, const std::function<void(Box::Limits&)>& change);

    QWidget* m_widget = nullptr;
};

using Views = QList<View>;

}  // namespace zelk
