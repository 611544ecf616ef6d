// A card in space: its two sides, kept as pictures, and their projection and shadow for any pose.
#pragma once

#include "core/Observe.h"
#include "kit/cards/CardPrint.h"

namespace zelk {

struct CardPose {
    /// In degrees about the upright axis: the front shows below 90, the back from there on.
    double turn = 0;
    /// Where the pointer is, from the middle of the card: each of the two runs from -0.5 to 0.5.
    QPointF lean;
    /// From 0, with the pointer away and the sheen at rest, to 1, with the sheen under the pointer.
    double hover = 0;
};

class CardScene {
public:
    explicit CardScene(int width);

    // The pictures are drawn again only after one of these has changed.
    Property<CardDetails> card;
    Property<CardPrint::Change> brandChange;
    Property<CardPrint::Change> numberChange;
    Property<CardPrint::Change> cvcChange;

    QSize size() const { return m_size; }
    /// How far the shadow, and the near edge in a turn, reach beyond the card.
    QMargins reach() const;

    void paint(QPainter& painter, QPointF corner, const CardPose& pose);

private:
    QImage layer(const std::function<void(QPainter&)>& draw) const;
    QImage plate(const QString& brand) const;
    QImage face(const CardPose& pose) const;
    QImage shadow(const QPainterPath& outline, const QRectF& area) const;

    QSize m_size;
    Property<double> m_scale = 2.;
    Computed<QImage> m_front;
    Computed<QImage> m_back;
    Computed<QImage> m_corners;
};

}  // namespace zelk
