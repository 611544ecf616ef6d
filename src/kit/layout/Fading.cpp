/*
 * Wraps a view in a stack and animates its presence between 0 and 1 when `setVisible` changes it
 * under a visible parent. Coming in, an effect on the stack draws it scaled and see-through until
 * it is whole. Going out, the stack hides at once, and a snapshot laid over the scroll view or
 * window fades in its place.
 */
#include "kit/layout/Fading.h"

#include "kit/layout/ScrollView.h"
#include "kit/layout/Stack.h"

#include <QGraphicsEffect>
#include <QPainter>

namespace zelk {
namespace {

/// `presence` runs from 0, gone, to 1.
void paintFaded(QPainter& painter, const QPixmap& picture, QPoint corner, const Fade& fade, double presence)
{
    presence = std::clamp(presence, 0., 1.);
    QRectF place(corner, picture.deviceIndependentSize());
    const QPointF centre = place.center();
    // With a scale of 0.8 and a presence of 0.5 the factor is 0.9: 100 by 50 becomes 90 by 45,
    // about the same centre.
    place.setSize(place.size() * std::lerp(fade.scale, 1, presence));
    place.moveCenter(centre);

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(painter.opacity() * presence);
    painter.drawPixmap(place, picture, picture.rect());
    painter.restore();
}

class Entrance final : public QGraphicsEffect {
public:
    Entrance(const Fade& fade, const Animated& presence)
        : m_fade(fade)
    {
        watch(this, std::cref(presence), [this](double value) {
            m_presence = value;
            update();
        });
    }

private:
    void draw(QPainter* painter) override
    {
        QPoint corner;
        const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &corner, NoPad);
        paintFaded(*painter, picture, corner, m_fade, m_presence);
    }

    Fade m_fade;
    double m_presence = 0;
};

/// The picture of a view that has gone. It deletes itself.
class Afterimage final : public Element {
public:
    Afterimage(QWidget& view, const Fade& fade)
        : m_fade(fade)
        , m_picture(view.size() * view.devicePixelRatioF())
        , m_presence(this, 1, fade.spring)
    {
        m_picture.setDevicePixelRatio(view.devicePixelRatioF());
        // A new pixmap starts undefined, and the render below draws children without a window
        // background to cover it.
        m_picture.fill(Qt::transparent);
        view.render(&m_picture, {}, {}, DrawChildren);

        // The view's own parent may shrink to nothing without it.
        QWidget* scroller = enclosingScrollView(&view);
        // Comes before `mapTo`, which needs the new parent, and before `show`, as a change of
        // parent hides a widget.
        setParent(scroller ? scroller : view.window());
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry({view.mapTo(parentWidget(), QPoint()), view.size()});
        show();
        m_presence.moveTo(0);
        watch(this, [this] {
            if (m_presence() <= 0)
                deleteLater();
        });
    }

private:
    void paint(QPainter& painter) override { paintFaded(painter, m_picture, {}, m_fade, m_presence()); }

    Fade m_fade;
    QPixmap m_picture;
    Animated m_presence;
};

class Fading final : public Stack {
public:
    Fading(View view, const Fade& fade)
        : m_fade(fade)
        , m_presence(this, 1, fade.spring)
    {
        // The stack around it sees this box and not the view, so the view's priority has to be
        // carried over.
        if (const auto* element = dynamic_cast<Element*>(view.widget()))
            priority = element->priority;
        wrapped = view;
        add(view);
        // An effect paints through a buffer, so there is one only while it is needed.
        onChange(
            this, [this] { return m_presence() < 1; },
            [this](bool entering) { setGraphicsEffect(entering ? new Entrance(m_fade, m_presence) : nullptr); });
    }

    void setVisible(bool visible) override
    {
        // One that comes or goes with the page around it is not hidden in its own right.
        const bool animates =
            visible == isHidden() && parentWidget() && parentWidget()->isVisible() && Motion::isEnabled();
        // Must precede `Stack::setVisible(false)`, while the view is still in place to be
        // pictured.
        if (animates && !visible && !size().isEmpty())
            new Afterimage(*this, m_fade);
        Stack::setVisible(visible);
        if (animates && visible) {
            // A presence below 1 installs the entrance effect, and reaching 1 again removes it.
            m_presence.jumpTo(0);
            m_presence.moveTo(1);
        }
    }

private:
    Fade m_fade;
    Animated m_presence;
};

}  // namespace

View fading(View view, const Fade& fade)
{
    return new Fading(view, fade);
}

}  // namespace zelk
