/*
 * Gives the layout one way to measure, place and colour both kit elements and plain Qt widgets.
 * The free functions ask an `Element` through its virtual methods, and turn the size hints and
 * policy of other widgets into a `Span`. Heights are asked for at a chosen width, and `place` then
 * grows the geometry by the bleed. Painting records the properties it reads, so that a change to
 * one repaints.
 */
#include "kit/layout/Element.h"

#include "kit/layout/Accessibility.h"
#include "kit/style/Font.h"
#include "kit/style/Palette.h"
#include "kit/style/Theme.h"

#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

namespace zelk {
namespace {

const Element* asElement(const QWidget* widget)
{
    return dynamic_cast<const Element*>(widget);
}

// The lower bound wins when the two conflict: 50 with `least` 100 and `most` 80 gives 100.
Span limited(Span span, int least, int most)
{
    const auto limit = [=](int size) { return std::max(least, std::min(size, most)); };
    return {limit(span.min), limit(span.ideal), limit(span.max)};
}

// A negative hint is Qt's way to say that there is none. A `Preferred` widget with minimum 20 and
// hint 80 gives {20, 80, 80}: only expanding or ignored policies go beyond the hint.
Span spanByPolicy(QSizePolicy::Policy policy, int minimum, int hint)
{
    if (hint < 0)
        return Span::growing();
    const bool shrinks = int(policy) & QSizePolicy::ShrinkFlag;
    const bool expands = int(policy) & (QSizePolicy::ExpandFlag | QSizePolicy::IgnoreFlag);
    return {shrinks ? std::clamp(minimum, 0, hint) : hint, hint, expands ? unbounded : hint};
}

}  // namespace

Span Span::operator+(const Span& other) const
{
    const auto sum = [](int left, int right) {
        // Checked ahead of the sum, so that a negative operand can't turn `unbounded` into a
        // finite size.
        return left == unbounded || right == unbounded ? unbounded : std::clamp(left + right, 0, unbounded);
    };
    return {sum(min, other.min), sum(ideal, other.ideal), sum(max, other.max)};
}

Span Span::operator|(const Span& other) const
{
    return {std::max(min, other.min), std::max(ideal, other.ideal), std::max(max, other.max)};
}

Element::Element()
{
    Theme::install();
    installAccessibility();
}

void Element::place(const QRect& frame)
{
    // Stored before the geometry changes, so that `bounds()` is right when the resize arrives. A
    // frame of 100 by 40 with a bleed of 8 all round gives a widget of 116 by 56.
    if (const QMargins granted = bleed(); std::exchange(m_grantedBleed, granted) != granted)
        update();
    setGeometry(frame.marginsAdded(m_grantedBleed));
}

Color Element::ink() const
{
    return m_ink ? *m_ink : inkOf(isWindow() ? nullptr : parentWidget());
}

void Element::setInk(Color ink)
{
    m_ink = ink;
    update();
}

void Element::setOpacity(double opacity)
{
    // An effect paints through a buffer, so there is one only while it is needed.
    if (opacity >= 1)
        return setGraphicsEffect(nullptr);
    if (!graphicsEffect())
        setGraphicsEffect(new QGraphicsOpacityEffect(this));
    static_cast<QGraphicsOpacityEffect*>(graphicsEffect())->setOpacity(opacity);
}

QSize Element::sizeHint() const
{
    constexpr int widest = 900;  // a long line of text would ask for any width
    const Span span = widths();
    // The minimum outranks the cap: an ideal of 1500 becomes 900, but with a minimum of 1000 it
    // becomes 1000.
    const int width = std::max(span.min, std::min(span.ideal, widest));
    return {width, heights(width).ideal};
}

QSize Element::minimumSizeHint() const
{
    // Measured at the hinted width, since wrapped text would be taller at the narrowest.
    return {widths().min, heights(sizeHint().width()).min};
}

bool Element::event(QEvent* event)
{
    if (event->type() == QEvent::Enter)
        m_hovered = true;
    else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide)
        m_hovered = false;
    return QWidget::event(event);
}

void Element::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const Observer::Reading reading(&m_repainter);
    paint(painter);
}

Span widthsOf(const QWidget* widget)
{
    const Element* element = asElement(widget);
    const Span span = element ? element->widths()
                              : spanByPolicy(widget->sizePolicy().horizontalPolicy(), widget->minimumSizeHint().width(),
                                    widget->sizeHint().width());
    return limited(span, widget->minimumWidth(), widget->maximumWidth());
}

Span heightsOf(const QWidget* widget, int width)
{
    const Element* element = asElement(widget);
    const Span span = element
        ? element->heights(width)
        : spanByPolicy(widget->sizePolicy().verticalPolicy(), widget->minimumSizeHint().height(),
              widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height());
    return limited(span, widget->minimumHeight(), widget->maximumHeight());
}

std::optional<int> baselineOf(const QWidget* widget, QSize size)
{
    if (const Element* element = asElement(widget))
        return element->baseline(size);
    // Takes the line as centred: height 30, line height 20 and baseline 15 give 5 + 15 = 20.
    if (qobject_cast<const QLineEdit*>(widget))
        return (size.height() - lineHeight(widget->font())) / 2 + lineBaseline(widget->font());
    if (qobject_cast<const QPlainTextEdit*>(widget))
        return widget->fontMetrics().ascent();
    return std::nullopt;
}

QMargins bleedOf(const QWidget* widget)
{
    const Element* element = asElement(widget);
    return element ? element->bleed() : QMargins();
}

Color inkOf(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (const Element* element = asElement(widget))
            return element->ink();
    }
    return Ink::primary;
}

void placeAt(QWidget* widget, const QRect& frame)
{
    if (auto* element = dynamic_cast<Element*>(widget))
        element->place(frame);
    else
        widget->setGeometry(frame);
}

void retire(QWidget* widget)
{
    // Bindings stop first, so that hiding can't set them off; deletion waits, so that a widget can
    // be retired from its own handler.
    stopWatching(widget);
    widget->hide();
    widget->deleteLater();
}

}  // namespace zelk
