/*
 * Draws the small signs of time passing and of values that change. The elements follow their bound
 * values from the constructor, and timers only ask for a repaint or a fresh reading: what is shown
 * is worked out from a clock each time, so a late or missed tick causes no drift. The ring and the
 * closing label read `Clock`, while the looping elements measure from their own creation. A code
 * has no clock, and rolls from its previous characters to the new ones whenever it changes.
 */
#include "kit/controls/Indicators.h"

#include "core/Strings.h"
#include "kit/controls/Notice.h"
#include "kit/controls/Text.h"
#include "kit/layout/Accessibility.h"
#include "kit/layout/Dynamic.h"
#include "kit/style/Motion.h"

#include <QElapsedTimer>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace zelk {
namespace {

// About 15 frames a second for the ring, and 30 for what loops.
constexpr Duration ringFrame = 67ms;
constexpr Duration pulseFrame = 33ms;

class RingElement final : public Element {
public:
    RingElement(const Value<int>& period, int size, bool seconds)
        : m_showsSeconds(seconds)
    {
        // Read when asked, but never a progress bar, whose every change a screen reader would tell.
        role = QAccessible::StaticText;
        setFixedSize(size, size);
        // At least 1, because `left` and the arc divide by the period.
        period.follow(this, [this](int value) { m_period = std::max(value, 1); });
        // A small ring moves by a fraction of a pixel in most frames, which are then left out.
        Motion::whileShown(this, ringFrame, [this, painted = std::pair<int, int>()]() mutable {
            // The circumference in half device pixels, which is the number of steps the arc can
            // visibly take. A ring of 16 at scale 1 has about 100, so over 30 seconds it moves
            // every 0.3 seconds and most ticks draw nothing.
            const double halfPixels = 2 * std::numbers::pi * width() * devicePixelRatioF();
            const std::pair state(int(left() / m_period() * halfPixels), wholeSeconds());
            // Stores the new state and compares it with the last one painted. The seconds are part
            // of it, so the number changes on time even when the arc has hardly moved.
            if (const auto before = std::exchange(painted, state); before != state) {
                update();
                if (before.second != state.second)
                    announceText(this);
            }
        });
    }

    QString spokenText() const override
    {
        const int seconds = wholeSeconds();
        return QString::number(seconds) + (seconds == 1 ? " second left" : " seconds left");
    }

private:
    // Counted from the epoch, so rings of one period agree without a stored start: with a period
    // of 30, second 65 is 5 into its round and leaves 25. The result is above 0 and at most the
    // period, and rounded up it runs from the period down to 1.
    double left() const { return m_period() - std::fmod(double(Clock::now().toMSecsSinceEpoch()) / 1000, m_period()); }
    int wholeSeconds() const { return int(std::ceil(left())); }

    void paint(QPainter& painter) override
    {
        const bool urgent = left() <= 5;
        const double line = width() > 24 ? 3 : 2;
        // The pen is centred on the circle, so half its width is taken off to keep the line inside
        // the element.
        const QRectF circle = QRectF(rect()).marginsRemoved(QMarginsF() + line / 2);
        painter.setPen(QPen(Palette::track.resolved(), line));
        painter.drawEllipse(circle);
        painter.setPen(
            QPen((urgent ? Tint::red : Ink::primary.opacity(0.7)).resolved(), line, Qt::SolidLine, Qt::RoundCap));
        // Qt counts sixteenths of a degree, from three o'clock and anticlockwise. This starts at
        // the top and runs clockwise: 15 of 30 seconds left is a span of -2880, half the circle.
        painter.drawArc(circle, 90 * 16, -qRound(360 * 16 * left() / m_period()));
        if (m_showsSeconds) {
            painter.setFont(Font{width() * 0.34}.semibold());
            painter.setPen((urgent ? Tint::red : Ink::secondary).resolved());
            painter.drawText(QRectF(rect()), Qt::AlignCenter, QString::number(wholeSeconds()));
        }
    }

    Property<int> m_period{30};
    bool m_showsSeconds;
};

class CodeElement final : public Element {
public:
    CodeElement(const Value<QString>& code, Font font)
        : m_font(font)
        , m_tracking(font.size > 24 ? 1 : 0.3)
    {
        role = QAccessible::StaticText;
        code.follow(this, [this](const QString& value) {
            // What was shown becomes the text to roll away from, so both lists hold grouped
            // characters and can be compared by position.
            m_before = std::exchange(m_shown, characters(CodeText::grouped(value)));
            // Back to 0 first, since a finished roll already stands at 1 and would not move.
            m_roll.jumpTo(0);
            m_roll.moveTo(1);
            updateGeometry();
            update();
            announceText(this);
        });
    }

    Span widths() const override
    {
        double width = 0;
        for (const QString& character : m_shown)
            width += cellWidth(character);
        return Span::fixed(int(std::ceil(width)));
    }
    Span heights(int) const override { return Span::fixed(lineHeight(m_font)); }
    std::optional<int> baseline(QSize) const override { return lineBaseline(m_font); }
    QString spokenText() const override { return m_shown.join(QString()); }

private:
    double cellWidth(const QString& character) const
    {
        // Each digit gets the width of a zero, so the rest of the code stays put while digits
        // change. The character must not be empty.
        return QFontMetricsF(m_font).horizontalAdvance(isAsciiDigit(character[0].unicode()) ? "0" : character)
            + m_tracking;
    }

    void paint(QPainter& painter) override
    {
        painter.setFont(m_font);
        painter.setPen(ink().resolved());
        const double travel = 0.55 * height();
        double x = 0;
        for (qsizetype index = 0; index < m_shown.size(); ++index) {
            const double cell = cellWidth(m_shown[index]);
            const auto draw = [&](const QString& character, double down, double opacity) {
                painter.setOpacity(opacity);
                const double inset = (cell - QFontMetricsF(m_font).horizontalAdvance(character)) / 2;
                painter.drawText(QPointF(x + inset, lineBaseline(m_font) + down), character);
            };
            // Only positions that differ roll: from "123 456" to "123 789" the first four stay
            // still. Past the end of the old code `value` gives an empty string, so added
            // characters roll in, while those beyond the end of the new code vanish at once.
            const double roll = m_before.value(index) == m_shown[index] ? 1 : m_roll();
            // The old character rises and fades as the new one comes up from below. At a height of
            // 20 the travel is 11, so a quarter of the way through the old one is 2.75 up at 75%
            // and the new one 8.25 down at 25%.
            if (roll < 1)
                draw(m_before.value(index), -travel * roll, 1 - roll);
            draw(m_shown[index], travel * (1 - roll), roll);
            x += cell;
        }
    }

    QFont m_font;
    double m_tracking;
    QStringList m_shown;
    QStringList m_before;
    Animated m_roll{this, 1, {.response = 0.25, .damping = 0.85}};
};

/// Goes through the same movement again and again, from when it is made.
class Looping : public Element {
protected:
    Looping(int size, Duration cycle)
        : m_size(size)
        , m_cycle(cycle)
    {
        m_age.start();
        // Without motion no timer runs, and `phase` stays at 0.25 for a still picture.
        if (Motion::isEnabled())
            Motion::whileShown(this, pulseFrame, [this] { update(); });
    }

    Span widths() const override { return Span::fixed(m_size); }
    Span heights(int) const override { return Span::fixed(m_size); }

    /// From 0 to 1.
    double phase() const
    {
        // The remainder starts the cycle again: 2250 ms into cycles of 900 gives 450, a phase of
        // 0.5. It stays below 1.
        return Motion::isEnabled() ? double(m_age.elapsed() % m_cycle.count()) / double(m_cycle.count()) : 0.25;
    }

private:
    int m_size;
    Duration m_cycle;
    QElapsedTimer m_age;
};

class LiveDotElement final : public Looping {
public:
    explicit LiveDotElement(const Value<Color>& color)
        : Looping(9, 1100ms)
    {
        color.follow(this, [this](Color value) { setInk(value); });
    }

private:
    // The halo grows by up to 0.6 × 9 = 5.4 on each side, outside the element's bounds, and needs
    // this room to be painted.
    QMargins bleed() const override { return Insets(6); }

    void paint(QPainter& painter) override
    {
        // Fast at first, then slower: half the cycle gives 0.75. The halo has faded out by the
        // time it is widest, so its jump back to the start doesn't show.
        const double eased = 1 - std::pow(1 - phase(), 2);
        const QRectF dot = bounds();
        fillRounded(
            painter, dot + (QMarginsF() + dot.width() * 0.6 * eased), capsule, ink().opacity(0.5 * (1 - eased)));
        // A rim in the window's colour, 1.5 wide, parts the dot from its halo.
        fillRounded(painter, dot, capsule, Palette::window);
        fillRounded(painter, dot - (QMarginsF() + 1.5), capsule, ink());
    }
};

class Spinner final : public Looping {
public:
    explicit Spinner(int size)
        : Looping(size, 900ms)
    {
        role = QAccessible::ProgressBar;
    }

private:
    QString spokenText() const override { return "in progress"; }

    void paint(QPainter& painter) override
    {
        // A ninth of the width, but no thinner than 1.5, which applies below a size of 13.5.
        const double line = std::max(1.5, width() / 9.);
        const QRectF circle = QRectF(bounds()) - (QMarginsF() + line / 2);
        painter.setPen(QPen(ink().opacity(0.12).resolved(), line));
        painter.drawEllipse(circle);
        painter.setPen(QPen(ink().opacity(0.65).resolved(), line, Qt::SolidLine, Qt::RoundCap));
        // The start angle falls as the phase grows, which turns the arc of 100 degrees clockwise
        // from the top.
        painter.drawArc(circle, qRound((90 - 360 * phase()) * 16), 100 * 16);
    }
};

}  // namespace

View ClosesIn(const QDateTime& deadline)
{
    // Rounds up, so the last millisecond still counts as 1 second and 0 appears only at the
    // deadline, where it stays.
    const auto secondsLeft = [deadline] { return std::max<qint64>(0, (Clock::now().msecsTo(deadline) + 999) / 1000); };
    // Shared, because the closures below outlive this call and must all see the same number.
    const auto left = std::make_shared<Property<qint64>>(secondsLeft());
    const auto tick = [=] { *left = secondsLeft(); };
    // 125 seconds read "2:05". From 60 down the label turns orange and the notice appears, which
    // goes again at 0. The tick on showing corrects a stale number without waiting for the next
    // second.
    return label(
        [left] { return QString::asprintf("closes in %lld:%02lld", (*left)() / 60, (*left)() % 60); }, "timer", 4)
        .font(Font::caption.tabular())
        .ink([left] { return (*left)() > 60 ? Ink::secondary : Ink::orange; })
        .overlay(when([left] { return (*left)() <= 60 && (*left)() > 0; },
            [] { return notice("this closes in a minute or less."); }))
        .hugWidth()
        .onShow(tick)
        .every(1s, tick);
}

View Ring(Value<int> period, int size, bool seconds)
{
    return new RingElement(period, size, seconds);
}

CodeText::CodeText(Value<QString> code, double size, QFont::Weight weight)
    : View(new CodeElement(code, Font{size, weight}))
{
}

// Splits a code of six or more in the middle, the shorter half first: "123456" becomes "123 456"
// and "1234567" becomes "123 4567". Shorter codes stay whole.
QString CodeText::grouped(const QString& code)
{
    QStringList parts = characters(code);
    if (parts.size() >= 6)
        parts.insert(parts.size() / 2, " ");
    return parts.join(QString());
}

View LiveDot(Value<Color> color)
{
    return new LiveDotElement(color);
}

View spinner(int size)
{
    return new Spinner(size);
}

}  // namespace zelk
