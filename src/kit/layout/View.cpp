/*
 * Builds up a widget through chained modifiers that act on `m_widget` and return the view.
 * Padding, frames, fills and opacity need a box: `box` uses the outermost one again or wraps it,
 * and the wrapper becomes `m_widget`, so the order of calls decides what lies inside what. Values
 * that may change go through `follow`, which ties the updates to a widget's life. Callbacks hold
 * the widget picked at the time of the call, not the view, so a wrapper added later does not
 * redirect them.
 */
#include "kit/layout/View.h"

#include "kit/layout/Accessibility.h"
#include "kit/layout/Arrangements.h"
#include "kit/layout/Events.h"
#include "kit/layout/ViewGroup.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QShortcut>

namespace zelk {

using Layer = Box::Layer;

QWidget* View::inside(QWidget* wrapper)
{
    const auto* box = dynamic_cast<Box*>(wrapper);
    return box ? box->wrapped.data() : nullptr;
}

Box* View::wrapIn(Box* wrapper)
{
    // A stack reads the priority of its direct child alone, so the wrapper takes over the inner
    // one.
    if (const auto* inner = dynamic_cast<Element*>(m_widget))
        wrapper->priority = inner->priority;
    // Must come before the next line, which makes the wrapper the view's widget.
    wrapper->wrapped = m_widget;
    wrapper->add(std::exchange(m_widget, wrapper));
    return wrapper;
}

// The outermost box is used again unless its layer ranks above the one asked for:
// `.padding(8).padding(4)` adds up in one box. Otherwise a new box goes around it. Setting the
// layer records how far the box has got, so a modifier of a lower layer will wrap it.
Box* View::box(Layer layer)
{
    auto* box = dynamic_cast<Box*>(m_widget);
    if (!box || box->layer > layer)
        box = wrapIn(new Stack(Qt::Vertical, {}));
    box->layer = layer;
    box->invalidate();
    return box;
}

// A group stands for several views, so it must become one box before a font or an event handler
// can apply to it. A second call returns the same box, which callers rely on when they name
// `solid()` twice.
QWidget* View::solid()
{
    return !m_widget || dynamic_cast<ViewGroup*>(m_widget) ? box(Layer::content) : m_widget;
}

Element* View::element()
{
    auto* element = dynamic_cast<Element*>(solid());
    return element ? element : box(Layer::content);
}

// Searches from the outside in, through the boxes that wrap the view; the first widget with a
// focus policy or a role wins, or the outermost if none has either. The search runs when a
// modifier is called, so a role set later does not count.
QWidget* View::control()
{
    for (QWidget* layer = solid(); layer; layer = inside(layer)) {
        const auto* element = dynamic_cast<Element*>(layer);
        if (layer->focusPolicy() != Qt::NoFocus || (element && element->role != QAccessible::NoRole))
            return layer;
    }
    return m_widget;
}

View& View::padding(Insets insets)
{
    box(Layer::padding)->padding += insets;
    return *this;
}

View& View::limit(Box::Limits Box::* axis, const std::function<void(Box::Limits&)>& change)
{
    change(box(Layer::frame)->*axis);
    return *this;
}

View& View::width(int width, Align align)
{
    // A frame that is already there stays inside the new one.
    if (const auto* framed = dynamic_cast<Box*>(m_widget); framed && framed->horizontal.max != unbounded)
        box(Layer::sealed);
    // Replaces all the limits of the axis, so an earlier `minWidth` or `fillWidth` on the same box
    // is dropped.
    return limit(&Box::horizontal, [=](auto& limits) { limits = {.min = width, .max = width, .align = align}; });
}

View& View::height(int height, Align align)
{
    if (const auto* framed = dynamic_cast<Box*>(m_widget); framed && framed->vertical.max != unbounded)
        box(Layer::sealed);
    return limit(&Box::vertical, [=](auto& limits) { limits = {.min = height, .max = height, .align = align}; });
}

View& View::size(int width, int height)
{
    this->width(width, Align::center);
    return this->height(height);
}

View& View::minWidth(int width, Align align)
{
    return limit(&Box::horizontal, [=](auto& limits) {
        limits.min = width;
        limits.align = align;
    });
}

View& View::minHeight(int height, Align align)
{
    return limit(&Box::vertical, [=](auto& limits) {
        limits.min = height;
        limits.align = align;
    });
}

View& View::maxWidth(int width)
{
    return limit(&Box::horizontal, [=](auto& limits) { limits.max = width; });
}

View& View::maxHeight(int height)
{
    return limit(&Box::vertical, [=](auto& limits) { limits.max = height; });
}

View& View::fillWidth(Align align)
{
    // `maxWidth(300).fillWidth()` makes two boxes, the limited one inside;
    // `fillWidth().maxWidth(300)` sets both on one.
    if (const auto* framed = dynamic_cast<Box*>(m_widget); framed && framed->horizontal.max != unbounded)
        box(Layer::sealed);
    return limit(&Box::horizontal, [=](auto& limits) {
        limits.fills = true;
        limits.align = align;
    });
}

View& View::fillHeight(Align align)
{
    if (const auto* framed = dynamic_cast<Box*>(m_widget); framed && framed->vertical.max != unbounded)
        box(Layer::sealed);
    return limit(&Box::vertical, [=](auto& limits) {
        limits.fills = true;
        limits.align = align;
    });
}

View& View::fill(Align horizontal, Align vertical)
{
    fillWidth(horizontal);
    return fillHeight(vertical);
}

View& View::hugWidth()
{
    return limit(&Box::horizontal, [](auto& limits) { limits.hugs = true; });
}

View& View::hugHeight()
{
    return limit(&Box::vertical, [](auto& limits) { limits.hugs = true; });
}

View& View::priority(int priority)
{
    element()->priority = priority;
    return *this;
}

View& View::font(Value<Font> font)
{
    font.follow(solid(), [widget = solid()](Font value) { widget->setFont(value); });
    return *this;
}

View& View::weight(Value<QFont::Weight> weight)
{
    weight.follow(solid(), [widget = solid()](QFont::Weight value) {
        // Without a font of its own the widget starts from an empty one in which only the weight
        // is set, so that family and size still come from its parent.
        QFont font = widget->testAttribute(Qt::WA_SetFont) ? widget->font() : QFont();
        font.setWeight(value);
        widget->setFont(font);
    });
    return *this;
}

View& View::ink(Value<Color> ink)
{
    Element* target = element();
    ink.follow(target, [target](Color value) { target->setInk(value); });
    return *this;
}

View& View::background(Value<Color> fill, double radius)
{
    // A second fill needs its own box, or it would replace the first. Only the layer is tested, so
    // a background that comes after `border` or `shadow` also goes outside; put it first to have
    // them share one box and its radius.
    if (const auto* painted = dynamic_cast<Box*>(m_widget); painted && painted->layer == Layer::look)
        box(Layer::sealed);
    Box* target = box(Layer::look);
    target->look.radius = radius;
    fill.follow(target, [target](Color value) {
        target->look.fill = value;
        target->update();
    });
    return *this;
}

View& View::hoverBackground(Value<Color> fill, std::optional<double> radius)
{
    Box* target = box(Layer::look);
    target->look.radius = radius.value_or(target->look.radius);
    fill.follow(target, [target](Color value) {
        target->look.hoverFill = value;
        target->update();
    });
    return *this;
}

View& View::border(Value<Color> color, std::optional<double> radius, double width)
{
    Box* target = box(Layer::look);
    target->look.radius = radius.value_or(target->look.radius);
    target->look.borderWidth = width;
    color.follow(target, [target](Color value) {
        target->look.border = value;
        target->update();
    });
    return *this;
}

View& View::shadow(const Shadow& shadow, std::optional<double> radius)
{
    Box* target = box(Layer::look);
    target->look.radius = radius.value_or(target->look.radius);
    target->look.shadow = shadow;
    return *this;
}

View& View::backdrop(Paint paint)
{
    if (const auto* painted = dynamic_cast<Box*>(m_widget); painted && painted->layer == Layer::look)
        box(Layer::sealed);
    box(Layer::look)->look.backdrop = std::move(paint);
    return *this;
}

View& View::overlay(View over, Align horizontal, Align vertical)
{
    QWidget* base = solid();
    wrapIn(new Layers(horizontal, vertical, base))->add(over);
    return *this;
}

View& View::underlay(View under, Align horizontal, Align vertical)
{
    auto* layers = new Layers(horizontal, vertical, solid());
    // Added before `wrapIn` adds the base, so it lies below; `overlay` adds its view afterwards,
    // so that one lies on top.
    layers->add(under.solid());
    wrapIn(layers);
    return *this;
}

View& View::opacity(Value<double> opacity)
{
    Box* target = box(Layer::look);
    // Sealed at once, so that a later background or border gets a box of its own outside the one
    // whose opacity is set here.
    target->layer = Layer::sealed;
    opacity.follow(target, [target](double value) { target->setOpacity(value); });
    return *this;
}

View& View::visible(Value<bool> visible)
{
    visible.follow(solid(), [widget = solid()](bool value) {
        if (value && !widget->parentWidget())  // showing it now would open a window
            widget->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
        else
            widget->setVisible(value);
    });
    return *this;
}

View& View::cursor(Qt::CursorShape shape)
{
    solid()->setCursor(shape);
    return *this;
}

View& View::enabled(Value<bool> enabled)
{
    enabled.follow(solid(), [widget = solid()](bool value) { widget->setEnabled(value); });
    return *this;
}

View& View::onShortcut(const QKeySequence& keys, Action action)
{
    auto* shortcut = new QShortcut(keys, solid());
    shortcut->setAutoRepeat(false);  // a held key must not answer the dialog that comes next
    QObject::connect(shortcut, &QShortcut::activated, shortcut, std::move(action));
    return *this;
}

View& View::onKey(std::function<bool(const QKeyEvent&)> handle)
{
    onEvent(control(), [handle = std::move(handle)](QEvent& event) {
        return event.type() == QEvent::KeyPress && handle(static_cast<QKeyEvent&>(event));
    });
    return *this;
}

View& View::onHover(std::function<void(bool)> changed)
{
    Element* target = element();
    onChange(target, [target] { return target->isHovered(); }, std::move(changed));
    return *this;
}

View& View::onDrop(std::function<bool(const QMimeData&)> accepts, std::function<void(const QMimeData&)> dropped,
    std::function<void(bool)> targeted)
{
    solid()->setAcceptDrops(true);
    onEvent(m_widget, [=](QEvent& event) {
        const QEvent::Type type = event.type();
        // Comes ahead of the `accepts` test, so that `targeted` is told of the end even when the
        // drop is refused, and before `dropped` runs.
        if (targeted && (type == QEvent::DragLeave || type == QEvent::Drop))
            targeted(false);
        // A leave event carries no data and is no `QDropEvent`, so it must not reach the cast.
        if (type != QEvent::DragEnter && type != QEvent::Drop)
            return false;
        auto& drag = static_cast<QDropEvent&>(event);
        if (!accepts(*drag.mimeData()))
            return false;
        drag.setDropAction(Qt::CopyAction);  // a move would have the source delete its file
        drag.accept();
        if (type == QEvent::Drop)
            dropped(*drag.mimeData());
        else if (targeted)
            targeted(true);
        return true;
    });
    return *this;
}

View& View::ignoresPointer()
{
    solid()->setAttribute(Qt::WA_TransparentForMouseEvents);
    return *this;
}

View& View::onShow(Action action)
{
    onShownChange(solid(), [action = std::move(action)](bool shown) {
        if (shown)
            action();
    });
    return *this;
}

View& View::onHide(Action action)
{
    onShownChange(solid(), [action = std::move(action)](bool shown) {
        if (!shown)
            action();
    });
    return *this;
}

View& View::every(Duration interval, Action action)
{
    onShownChange(solid(), [=, widget = solid(), timer = Timer()](bool shown) mutable {
        // Cancelled first on each change, so hiding stops the timer and a repeated show does not
        // leave two running.
        timer.cancel();
        if (shown)
            timer = Clock::every(widget, interval, action);
    });
    return *this;
}

// The slot does nothing; its capture is what owns the model. Call this after the modifiers that
// read the model: a box put around this widget later outlives it, and so outlives its hold on the
// model.
View& View::keep(std::shared_ptr<const void> model)
{
    // A connection is the last thing of a widget's to go, after its children.
    QObject::connect(solid(), &QObject::destroyed, [model = std::move(model)] {});
    return *this;
}

View& View::focused(Value<bool> wanted)
{
    QWidget* target = control();
    // Focus can be wanted before the widget is able to take it, so the wish waits in `due`, which
    // both handlers share, and is met once, when the widget is visible and enabled. A value of
    // false withdraws a waiting wish but does not take focus away.
    const auto due = std::make_shared<bool>(false);
    const auto take = [target, due] {
        if (*due && target->isVisible() && target->isEnabled()) {
            *due = false;
            // `due` is already cleared here, since `setFocus` can send events at once and they may
            // lead back to `take`.
            target->setFocus();
        }
    };
    wanted.follow(target, [=](bool value) {
        *due = value;
        take();
    });
    onEvent(target, [take](QEvent& event) {
        if (event.type() == QEvent::Show || event.type() == QEvent::EnabledChange)
            take();
        return false;
    });
    return *this;
}

View& View::onFocus(std::function<void(bool)> changed)
{
    onEvent(control(), [changed = std::move(changed)](QEvent& event) {
        const bool gained = event.type() == QEvent::FocusIn;
        if (gained || event.type() == QEvent::FocusOut) {
            // It keeps its window's focus while a menu or another window is in front.
            const Qt::FocusReason reason = static_cast<QFocusEvent&>(event).reason();
            // The return from a menu is reported though the leaving was not, so `changed` may get
            // true twice in a row.
            if (gained || (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason))
                changed(gained);
        }
        return false;
    });
    return *this;
}

View& View::help(Value<QString> help)
{
    // The tip belongs to the whole view, while the description goes to the widget inside that
    // `control` finds.
    help.follow(solid(), [widget = solid(), target = control()](const QString& value) {
        widget->setToolTip(value);
        target->setAccessibleDescription(value);
    });
    return *this;
}

View& View::accessibleName(Value<QString> name)
{
    name.follow(control(), [target = control()](const QString& value) { nameControl(target, value); });
    return *this;
}

View& View::accessibleDescription(Value<QString> description)
{
    description.follow(
        control(), [target = control()](const QString& value) { target->setAccessibleDescription(value); });
    return *this;
}

}  // namespace zelk
