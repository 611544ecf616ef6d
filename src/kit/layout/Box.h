// An element that arranges children, inside padding and a frame and over a background.
// Views are written with the functions of Stacks.h and the modifiers of View.h; this is what those make.
#pragma once

#include "kit/layout/Element.h"
#include "kit/style/Painting.h"

#include <QPointer>
#include <QVarLengthArray>

namespace zelk {

/// `fill` stretches a child across its stack; `baseline` lines up the first lines of text in a row.
enum class Align { leading, center, trailing, fill, baseline, top = leading, bottom = trailing };

/// `{12}` is all round, `{24, 14}` is at the sides and above and below, and four are left, top, right, bottom.
struct Insets : QMargins {
    constexpr Insets(int all = 0)
        : QMargins(all, all, all, all)
    {
    }
    constexpr Insets(int horizontal, int vertical)
        : QMargins(horizontal, vertical, horizontal, vertical)
    {
    }
    constexpr Insets(int left, int top, int right, int bottom)
        : QMargins(left, top, right, bottom)
    {
    }
};

using Paint = std::function<void(QPainter& painter, const QRectF& bounds)>;

class Box : public Element {
public:
    /// What a frame makes of its content's size along one axis.
    struct Limits {
        int min = 0;
        int max = unbounded;
        bool fills = false;
        bool hugs = false;
        Align align = Align::center;

        Span applied(Span content) const;
    };

    struct Look {
        Color fill;
        std::optional<Color> hoverFill;
        Color border;
        double borderWidth = 1;
        double radius = 0;
        Shadow shadow;
        Paint backdrop;
        /// Keeps the backgrounds of descendants inside the corners.
        bool clips = false;
    };

    /// From the inside out. A modifier for a layer that is already passed needs a new box around this one.
    enum class Layer { content, padding, frame, look, sealed };

    Box();
    ~Box() override;

    /// Takes `child` as the last one. Null is ignored.
    void add(QWidget* child);
    /// The children that take room now, in order, with groups opened up.
    const QWidgetList& items() const;

    /// Has it measured and arranged again, after a change to the members below.
    void invalidate();
    /// Arranges it now rather than on the next turn of the event loop.
    void settle();

    Span widths() const override;
    Span heights(int width) const override;
    std::optional<int> baseline(QSize size) const override;
    QMargins bleed() const override;
    bool isVacant() const override;
    void place(const QRect& frame) override;

    QMargins padding;
    Limits horizontal{.align = Align::leading};
    Limits vertical;
    Look look;
    Layer layer = Layer::sealed;
    /// The view that this box was put around by a modifier.
    QPointer<QWidget> wrapped;

protected:
    virtual Span contentWidths() const = 0;
    virtual Span contentHeights(int width) const = 0;
    /// Where each of `items()` goes in content of this size.
    virtual QList<QRect> frames(QSize size) const = 0;
    virtual void arrange();

    /// Where the content lies in bounds of this size.
    QRect contentRect(QSize size) const;
    /// Becomes the parent of a child, or of a group's members, without listing it.
    void adopt(QWidget* child);
    /// The outermost box is sized by a window or a widget of another kind.
    bool isOutermost() const;

    void paint(QPainter& painter) override;
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

    QList<QPointer<QWidget>> m_children;

private:
    friend class ViewGroup;
    class Hook;

    void collect(const QList<QPointer<QWidget>>& children, QWidgetList& items) const;
    int contentWidth(int room) const;
    void clipToAncestor(QPainter& painter) const;

    mutable std::optional<QWidgetList> m_items;
    mutable std::optional<Span> m_widths;
    mutable std::optional<QMargins> m_bleed;
    mutable QVarLengthArray<std::pair<int, Span>, 4> m_heights;
    std::optional<QRect> m_arrangedFor;
    bool m_everArranged = false;
};

/// Where something of `size` starts in `room`.
int alignedOffset(Align align, int size, int room);

/// The children of any widget that are not hidden, in the order in which they are read and tabbed through.
QWidgetList readingOrder(const QWidget* widget);

/// Unless a control of the window has the keyboard's focus, gives it to the first field, else to the first control.
void focusFirstControl(QWidget* window);
/// Whether the focus that `control` has just gained was handed to it by its window, as it opened or as a control
/// went, rather than moved there by the user or a screen reader. Asked once, as the focus arrives.
bool takeHandedFocus(QWidget* control);

}  // namespace zelk
