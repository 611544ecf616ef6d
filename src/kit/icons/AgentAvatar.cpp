/*
 * Paints an agent's badge from the best picture there is: a browser icon of that name, else a logo
 * or an initial on a coloured disc. The view and lists that paint themselves share
 * `paintAgentAvatar`, and a failure is laid over whichever was drawn.
 */
#include "kit/icons/AgentAvatar.h"

#include "kit/icons/AgentStyle.h"
#include "kit/icons/Picture.h"

namespace zelk {
namespace {

constexpr double badgeOverflow = 0.12;

QRectF centred(const QRectF& box, QSizeF size)
{
    return {box.center() - QPointF(size.width(), size.height()) / 2, size};
}

void paintFailure(QPainter& painter, const QRectF& box)
{
    const qreal size = box.width();
    QRectF badge({}, 0.46 * box.size());
    // In a box of 50 the badge is 23 wide and reaches 6 past the corner.
    badge.moveBottomRight(box.bottomRight() + badgeOverflow * QPointF(size, size));
    // The larger disc in the window's colour leaves a ring of 1.5 round the red one, which sets it
    // off from the avatar.
    fillRounded(painter, badge, capsule, Palette::window);
    fillRounded(painter, badge - (QMarginsF() + 1.5), capsule, Tint::red);

    // Two strokes stay crisp at a size where the symbol is a smudge.
    const QRectF cross = centred(badge, 0.13 * box.size());
    painter.setPen(QPen(Qt::white, std::max(1., 0.05 * size), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
}

}  // namespace

View AgentAvatar(Value<QString> agent, int size, Value<bool> failed)
{
    // Room for what sticks out, rounded up: a size of 16 needs 1.92 and gets 2. A caller that
    // paints by itself has to leave this room too.
    const int overflow = int(std::ceil(badgeOverflow * size));
    const auto paint = [=](QPainter& painter, const QRectF& box) { paintAgentAvatar(painter, box, agent(), failed()); };
    return picture(size, paint, {0, 0, overflow, overflow});
}

void paintAgentAvatar(QPainter& painter, const QRectF& box, const QString& agent, bool failed)
{
    constexpr Color ink = Color::grey(0, 0.72);
    painter.save();
    if (const QImage icon = AgentStyle::browserIcon(agent); !icon.isNull()) {
        paintImage(painter, centred(box, QSizeF(icon.size()).scaled(box.size(), Qt::KeepAspectRatio)), icon);
    } else {
        fillRounded(painter, box, capsule, AgentStyle::color(agent));
        if (const auto logo = AgentStyle::logo(agent))
            logo->tinted(ink).paint(painter, centred(box, 0.56 * box.size()));
        else
            paintInitial(painter, box, agent, Font{0.46 * box.width()}.bold(), ink);
    }
    if (failed)
        paintFailure(painter, box);
    painter.restore();
}

}  // namespace zelk
