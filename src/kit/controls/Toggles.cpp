/*
 * Builds switches, tick boxes and folding sections from a picture of a state inside a button. The
 * state lives in the caller's binding: a click on the button flips it, and the picture watches it
 * and eases over, so a change made elsewhere is shown in the same way. The pictures themselves
 * take no input.
 */
#include "kit/controls/Toggles.h"

#include "kit/controls/Button.h"
#include "kit/controls/Text.h"
#include "kit/layout/Stacks.h"
#include "kit/style/Motion.h"

#include <QPainter>

namespace zelk {
namespace {

/// A picture of a state that it eases into: 0 is off, 1 is on.
class Indicator : public Element {
public:
    explicit Indicator(const std::function<bool()>& on)
    {
        watch(this, on, [this](bool value) { m_amount.moveTo(value); });
    }

protected:
    // Clamped because the spring may swing past its end, which would give colours and opacities
    // out of range.
    double amount() const { return std::clamp(m_amount(), 0., 1.); }

private:
    Animated m_amount{this, 0, {.response = 0.2, .damping = 0.9}};
};

class SwitchFace final : public Indicator {
public:
    using Indicator::Indicator;

private:
    void paint(QPainter& painter) override
    {
        fillRounded(painter, rect(), capsule, Ink::full.opacity(0.15).mixed(Tint::accent, amount()));
        const double side = height() - 4;
        // At 36 by 20 the knob is 16 wide and its left edge travels from 2 to 18, which leaves a
        // margin of 2 at both ends.
        const QRectF knob(2 + amount() * (width() - height()), 2, side, side);
        paintShadow(painter, knob, capsule, {Tint::black.opacity(0.2), 1, 0.5});
        fillRounded(painter, knob, capsule, Tint::white);
    }
};

/// As tall as a line of the font around it, so that it lines up with the first line of its label.
class TickBox final : public Indicator {
public:
    using Indicator::Indicator;

    Span widths() const override { return Span::fixed(side()); }
    Span heights(int) const override { return Span::fixed(lineHeight(font())); }
    std::optional<int> baseline(QSize) const override { return lineBaseline(font()); }

private:
    int side() const { return font().pixelSize() + 1; }
    // Centred in the line, with an odd pixel going above: a box of 15 in a line of 20 starts at 3.
    QRectF square() const { return QRect(0, (height() - side() + 1) / 2, side(), side()); }

    void paint(QPainter& painter) override
    {
        fillRounded(painter, square(), 3.5, Palette::knob.opacity(0.6).mixed(Tint::accent, amount()));
        strokeRounded(painter, square(), 3.5, Ink::full.opacity(0.24 * (1 - amount())));
        painter.translate(square().topLeft());
        // From here one unit is the side of the box, so the tick and its pen grow with the font.
        painter.scale(side(), side());
        painter.setPen(
            QPen(Tint::white.opacity(amount()).resolved(), 0.125, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({{0.26, 0.53}, {0.43, 0.7}, {0.74, 0.31}}));
    }
};

// Makes one button of the whole face, so a click on the label counts as well. The new state is
// worked out from the binding at the time of the click.
View toggling(View face, const Binding<bool>& on, double radius)
{
    auto* button = new Button;
    button->role = QAccessible::CheckBox;
    button->look.radius = radius;
    button->add(face);
    return View(button).onClick([on] { on.set(!on.get()); }).selected(on.get);
}

}  // namespace

View toggleSwitch(Binding<bool> on, bool mini)
{
    auto* face = new SwitchFace(on.get);
    face->setFixedSize(mini ? QSize(28, 16) : QSize(36, 20));
    return toggling(face, on, capsule);
}

View checkBox(Value<QString> title, Binding<bool> ticked)
{
    return checkBox(text(std::move(title)), std::move(ticked));
}

View checkBox(View label, Binding<bool> ticked)
{
    return toggling(hstack({.spacing = 6, .align = Align::baseline}, new TickBox(ticked.get), label), ticked, 4);
}

View tickBox(Value<bool> ticked)
{
    // Ignores the pointer, so a press goes to the row beneath it.
    auto* box = new TickBox([ticked] { return ticked(); });
    return View(box).ignoresPointer();
}

View disclosure(Value<QString> title, Binding<bool> open, Build content)
{
    // A quarter turn clockwise takes the chevron from pointing right to pointing down.
    const View chevron = turningSymbol("chevron.right", [open] { return open.get() ? 90 : 0; })
                             .font(Font{10}.bold())
                             .ink(Ink::secondary);
    const View heading = hstack({.spacing = 4}, chevron, text(std::move(title)));
    // Only the heading is inside the button, so clicks in the content do not fold it.
    return vstack(toggling(heading, open, 4), when(open.get, std::move(content)));
}

}  // namespace zelk
