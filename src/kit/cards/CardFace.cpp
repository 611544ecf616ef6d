/*
 * Shows a card scene as an element and drives its motion. New details set the target of the turn
 * and go into the scene, whose property in turn starts the blends of brand, number and CVC. The
 * pointer sets the lean and the hover. Painting reads the current values of these springs and
 * leaves the drawing to the scene.
 */
#include "kit/cards/CardFace.h"

#include "kit/cards/CardScene.h"
#include "kit/layout/Accessibility.h"
#include "kit/style/Motion.h"

#include <QMouseEvent>

namespace zelk {
namespace {

constexpr Spring turning{0.55, 0.78};
constexpr Spring leaning{0.35, 0.85};
constexpr Spring blending{0.35, 1};
constexpr Spring rolling{0.25, 1};

class Face final : public Element {
public:
    Face(const Value<CardDetails>& card, int width)
        : m_scene(width)
    {
        role = QAccessible::StaticText;
        setMouseTracking(true);
        card.follow(this, [this](CardDetails details) {
            m_turn.moveTo(details.back ? 180 : 0);
            m_scene.card = std::move(details);
            announceText(this);
        });
        // Brand is a field and the other two are methods; `std::invoke` in `animate` takes either.
        animate(m_brandBlend, m_scene.brandChange, &CardDetails::brand);
        animate(m_numberRoll, m_scene.numberChange, &CardDetails::numberLine);
        animate(m_cvcRoll, m_scene.cvcChange, &CardDetails::shownCVC);
    }

    Span widths() const override { return Span::fixed(m_scene.size().width()); }
    Span heights(int) const override { return Span::fixed(m_scene.size().height()); }
    QMargins bleed() const override { return m_scene.reach(); }

    QString spokenText() const override
    {
        // Read with `peek`, so that asking for the spoken text does not make the asker follow the
        // card.
        const CardDetails& card = m_scene.card.peek();
        QStringList parts = card.back ? QStringList{"CVC " + card.shownCVC(), CardPrint::agentsNote}
                                      : QStringList{card.shownTitle(), card.expired ? "EXPIRED" : "", card.numberLine(),
                                            card.shownHolder(), card.shownExpiry(), card.brand};
        // Fields that are empty would otherwise leave stray commas in what is read out.
        parts.removeAll("");
        return parts.join(", ");
    }

private:
    /// Has `change` run from 0 to 1 each time that a text of the card becomes another.
    void animate(Animated& progress, Property<CardPrint::Change>& change, auto text)
    {
        const auto read = [this, text] { return std::invoke(text, m_scene.card()); };
        // `progress` and `change` refer to members of this element, so they stay valid after
        // `animate` returns. `last` belongs to the callback and holds the text that the next
        // change starts from.
        onChange(this, read, [&, last = untracked(read)](const QString& now) mutable {
            change = {std::exchange(last, now), 0};
            // Back to the start without motion, then on to 1. A change in the midst of another
            // starts over, from the latest text and not from what is half visible.
            progress.jumpTo(0);
            progress.moveTo(1);
        });
        // `peek` keeps this from following the property that it writes. The clamp holds the
        // progress within 0 and 1, as the painters expect, should the spring overshoot.
        watch(this, [&] { change = {change.peek().before, std::clamp(progress(), 0., 1.)}; });
    }

    void leanTowards(std::optional<QPointF> pointer)
    {
        const QRectF card = bounds();
        const bool inside = pointer && card.contains(*pointer);
        // The lean runs from -0.5 at one edge to 0.5 at the other: on a card 300 wide, a pointer
        // at 225 gives 0.25. Outside the card it returns to 0.
        m_leanX.moveTo(inside ? (pointer->x() - card.center().x()) / card.width() : 0);
        m_leanY.moveTo(inside ? (pointer->y() - card.center().y()) / card.height() : 0);
        m_hover.moveTo(inside ? 1 : 0);
    }

    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            leanTowards(static_cast<QMouseEvent*>(event)->position());
        else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide)
            leanTowards(std::nullopt);
        return Element::event(event);
    }

    void paint(QPainter& painter) override
    {
        m_scene.paint(painter, bounds().topLeft(), {m_turn(), {m_leanX(), m_leanY()}, m_hover()});
    }

    CardScene m_scene;
    Animated m_turn{this, 0, turning};
    Animated m_leanX{this, 0, leaning};
    Animated m_leanY{this, 0, leaning};
    Animated m_hover{this, 0, leaning};
    // These three start at 1, the end of a change, while the springs above start at rest.
    Animated m_brandBlend{this, 1, blending};
    Animated m_numberRoll{this, 1, rolling};
    Animated m_cvcRoll{this, 1, rolling};
};

}  // namespace

View CardFace(Value<CardDetails> card, int width)
{
    return new Face(card, width);
}

}  // namespace zelk
