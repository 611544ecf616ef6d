/*
 * Composes a hinted phrase, a chat bubble and a fading backdrop from text, an avatar and painted
 * shapes. The phrase and the tint are read inside the functions that produce the text and the
 * paint, not once when the view is made.
 */
#include "kit/controls/RequestParts.h"

#include "kit/controls/Text.h"
#include "kit/icons/AgentAvatar.h"
#include "kit/layout/Stacks.h"

#include <QPainter>

namespace zelk {
namespace {

constexpr int washHeight = 440;

void paintBubble(QPainter& painter, const QRectF& bounds)
{
    // The corner beside the avatar is nearly square.
    QPainterPath bubble = roundedPath(bounds, 14);
    // A second shape, half as wide and half as high, fills in the top left corner with a radius of
    // 4 in place of 14.
    bubble.addPath(roundedPath({bounds.topLeft(), bounds.size() / 2}, 4));
    // The two shapes overlap, and the default odd-even rule would leave a hole there.
    bubble.setFillRule(Qt::WindingFill);
    painter.fillPath(bubble, Palette::bubble.resolved());
}

}  // namespace

View HoverHint(Value<QString> phrase, Value<QString> note)
{
    using enum TextRun::Underline;
    // Shared, because the text function and the hover handler both outlive this call.
    const auto hover = std::make_shared<Property<bool>>();
    return styledText([=] { return TextRuns{{.text = phrase(), .underline = (*hover)() ? solid : dotted}}; })
        .lineLimit(1)
        .hugWidth()
        .onHover([=](bool inside) { *hover = inside; })
        .help(std::move(note));
}

View AgentNote(Value<QString> agent, Value<QString> note)
{
    return hstack({.spacing = 10, .align = Align::top}, AgentAvatar(std::move(agent), 24),
        text(std::move(note)).font(Font{14}).padding(13, 9).backdrop(paintBubble));
}

View RequestWash(Value<Color> tint)
{
    const auto paint = [=](QPainter& painter, const QRectF& bounds) {
        const Color colour = tint();
        // The fade is measured from the top over the fixed height, not over the bounds, so a
        // shorter canvas shows just its upper part.
        QLinearGradient wash(bounds.topLeft(), bounds.topLeft() + QPointF(0, washHeight));
        wash.setStops({{0, colour.opacity(0.3)}, {0.45, colour.opacity(0.16)}, {0.75, colour.opacity(0.05)},
            {1, colour.opacity(0)}});
        painter.fillRect(bounds, wash);
    };
    return canvas(paint).maxHeight(washHeight).ignoresPointer();
}

}  // namespace zelk
