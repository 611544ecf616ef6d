/*
 * Lays out a sidebar and a pane with a draggable line on their border. `m_sidebar.ideal` holds the
 * width the user wants, and each layout works out the real edge from it and the room at hand.
 * Dragging only rewrites that wish and asks for a new layout. A narrow window thus squeezes the
 * sidebar without forgetting its width.
 */
#include "features/vault/SplitView.h"

#include "kit/layout/Events.h"
#include "kit/layout/Stacks.h"

#include <QMouseEvent>
#include <QPainter>

namespace zelk {
namespace {

/// Reaches into the pane only: on the other side lies the sidebar's scroll bar.
constexpr int gripWidth = 6;

class Split final : public Box {
public:
    Split(View sidebar, Span sidebarWidths, View pane, int leastPaneWidth)
        : m_sidebar(sidebarWidths)
        , m_leastPaneWidth(leastPaneWidth)
    {
        // `frames` gives its rectangles in this order. The grip comes last so that it lies over
        // the pane's left edge.
        add(sidebar.fill());
        add(pane.fill());
        add(grip());
    }

    bool isVacant() const override { return false; }
    QMargins bleed() const override { return {}; }

private:
    Span contentWidths() const override { return Span::growing(); }
    Span contentHeights(int) const override { return Span::growing(); }

    // With limits 260 to 400, ideal 310 and a least pane of 500, a width of 1000 gives 310 and 780
    // gives 280. At 700 the sidebar stops at 260, and the pane gets 440.
    int edgeAt(int width) const { return m_sidebar.within(std::min(m_sidebar.ideal, width - m_leastPaneWidth)); }

    QList<QRect> frames(QSize size) const override
    {
        const int edge = edgeAt(size.width());
        const QList<QRect> all{{0, 0, edge, size.height()}, {edge, 0, size.width() - edge, size.height()},
            {edge, 0, gripWidth, size.height()}};
        // While the constructor is still adding children there are fewer than three, and the list
        // must match them.
        return all.first(items().size());
    }

    View grip()
    {
        View line = canvas([](QPainter& painter, const QRectF& bounds) {
            painter.fillRect(QRectF(bounds.topLeft(), QSizeF(1, bounds.height())), Palette::separator.resolved());
        }).cursor(Qt::SplitHCursor);
        // `grabbedAt` lives in the closure from the press to the moves: the distance from the edge
        // to the pointer. Pressed at 313 with the edge at 310 it is 3, so moving to 353 asks for
        // 350 and the line doesn't jump.
        onEvent(line, [this, grabbedAt = 0](QEvent& event) mutable {
            if (event.type() != QEvent::MouseButtonPress && event.type() != QEvent::MouseMove)
                return false;
            const auto& mouse = static_cast<QMouseEvent&>(event);
            // Measured in the split's coordinates, because the line itself moves during the drag.
            const int x = mapFromGlobal(mouse.globalPosition().toPoint()).x();
            if (event.type() == QEvent::MouseButtonPress) {
                grabbedAt = x - edgeAt(width());
            } else if (mouse.buttons() & Qt::LeftButton) {
                // Kept within the sidebar's own limits only; `edgeAt` sees to the pane's share.
                m_sidebar.ideal = m_sidebar.within(x - grabbedAt);
                invalidate();
            }
            return true;
        });
        return line;
    }

    Span m_sidebar;
    int m_leastPaneWidth;
};

}  // namespace

View SplitView(View sidebar, Span sidebarWidths, View pane, int leastPaneWidth)
{
    return new Split(sidebar, sidebarWidths, pane, leastPaneWidth);
}

}  // namespace zelk
