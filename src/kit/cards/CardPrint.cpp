/*
 * Sets the type and the logos on both sides of a card. `Line` draws a fixed text at a fractional
 * size, and `Counter` draws texts whose characters roll when they change. The front measures its
 * rows first, shares what is left between them and then paints from top to bottom; the back hangs
 * its parts from the magnetic stripe. Each `Change` brings the former text and a progress from 0
 * to 1, and both texts take part in the layout until it reaches 1.
 */
#include "kit/cards/CardPrint.h"

#include "core/Strings.h"
#include "kit/cards/CardPlate.h"
#include "kit/style/Symbols.h"

namespace zelk::CardPrint {
namespace {

constexpr double sideInset = 0.065;
/// The height of a line, and the depth of its baseline, for type of size 1.
constexpr double leading = 1.2;
constexpr double ascent = 0.96;
/// More than any line has room for, so that a huge text costs nothing.
constexpr qsizetype longestLine = 200;

QColor white(double opacity)
{
    return Tint::white.opacity(opacity);
}

/// One line of type. Fonts come in whole pixels and the card's sizes do not, so it is set large and drawn small.
class Line {
public:
    Line(const QString& text, const Font& font)
        : m_text(text.left(longestLine).simplified())
        , m_font(font)
        , m_scale(font.size / setSize)
    {
        m_font.setPixelSize(setSize);
        m_font.setHintingPreference(QFont::PreferNoHinting);
        // The painter later scales the spacing along with the type, so it is enlarged here to
        // cancel that. A label of size 8.8 has a scale of 0.088, and its spacing of 0.8 is set as
        // about 9.1.
        m_font.setLetterSpacing(QFont::AbsoluteSpacing, font.letterSpacing / m_scale);
    }

    double width() const { return m_scale * QFontMetricsF(m_font).horizontalAdvance(m_text); }

    Line italic() const
    {
        Line slanted = *this;
        slanted.m_font.setItalic(true);
        return slanted;
    }

    /// Shrunk to no less than `least` of its size, and then cut.
    Line fitted(double room, double least = 1) const
    {
        Line line = *this;
        if (width() > room) {
            line.m_scale *= std::max(least, room / width());
            // The font is measured at its set size, so the room is converted to that. The extra 1
            // keeps a line that was shrunk to fit exactly from being cut because of rounding.
            line.m_text = QFontMetricsF(m_font).elidedText(m_text, Qt::ElideRight, room / line.m_scale + 1);
        }
        return line;
    }

    void paint(QPainter& painter, QPointF baseline, const QColor& ink) const
    {
        painter.save();
        // Scaling happens around the baseline's start, so `baseline` is given in the card's own
        // coordinates.
        painter.translate(baseline);
        painter.scale(m_scale, m_scale);
        painter.setFont(m_font);
        painter.setPen(ink);
        painter.drawText(QPointF(), m_text);
        painter.restore();
    }

private:
    static constexpr int setSize = 100;

    QString m_text;
    QFont m_font;
    double m_scale;
};

Font labelFont(double width)
{
    return Font{0.022 * width}.bold().tracking(0.8);
}

/// Characters in cells of their own, so that one that changes can roll up and out while its successor rolls in.
struct Counter {
    // Size of the type, which sets how far a character rolls.
    double size;
    /// Of a character's cell.
    std::function<double(const QString&)> advance;
    /// Paints one with its baseline at the origin.
    std::function<void(QPainter&, const QString&)> draw;

    double width(const QStringList& cells) const
    {
        return std::transform_reduce(cells.begin(), cells.end(), 0., std::plus(), advance);
    }

    /// No more cells than fit, the last of them an ellipsis if there were.
    QStringList cells(const QString& text, double room) const
    {
        QStringList cells = characters(text.left(longestLine));
        // The ellipsis is measured like any other cell, so the loop may have to go on after
        // placing it. With cells 10 wide and a room of 35, "12345" becomes "123…", which is 40,
        // and then "12…", which is 30. One cell is left even if it does not fit.
        while (cells.size() > 1 && width(cells) > room) {
            cells.removeLast();
            cells.last() = "…";
        }
        return cells;
    }

    void paint(QPainter& painter, const QStringList& before, const QStringList& now, double progress) const
    {
        // `rise` is 0 for a character in its place. Towards 1 it moves up by 0.45 of the size and
        // fades out; at -1 it is as far below and just as clear.
        const auto put = [&](const QString& cell, double x, double rise) {
            painter.save();
            painter.translate(x, -0.45 * size * rise);
            painter.setOpacity(1 - std::abs(rise));
            draw(painter, cell);
            painter.restore();
        };
        for (qsizetype index = 0; index < std::max(before.size(), now.size()); ++index) {
            // A cell starts where the widths before it add up to, blended between both texts. When
            // a dot becomes a digit of another width, the cells after it slide instead of jumping.
            const double x = std::lerp(width(before.mid(0, index)), width(now.mid(0, index)), progress);
            // `value` gives an empty string past the end, so the texts may differ in length: a
            // surplus cell rolls in from nothing or out to nothing.
            const bool changed = before.value(index) != now.value(index);
            if (changed && progress < 1)
                put(before.value(index), x, progress);
            // At a progress of 0.25 the old character is 0.11 of the size above the line at an
            // opacity of 0.75, and the new one 0.34 below it at 0.25. At 1 only the new one is
            // painted, in its place.
            put(now.value(index), x, changed ? progress - 1 : 0);
        }
    }
};

void paintNumber(QPainter& painter, QPointF baseline, double width, const QString& number, const Change& change)
{
    // A long number shrinks to this share of its size at most; what still does not fit is cut.
    constexpr double leastScale = 0.6;
    const Font font = Font{0.064 * width}.medium().mono();
    const double digitWidth = Line("0", font).width();
    const Counter counter{font.size,
        [=](const QString& cell) { return cell == CardDetails::dot ? 0.0441 * width : digitWidth; },
        [=](QPainter& target, const QString& cell) {
            if (cell == CardDetails::dot) {
                const QRectF dot(0.008 * width, -0.034 * width, 0.021 * width, 0.021 * width);
                return fillRounded(target, dot, capsule, white(0.45));
            }
            const Line digit(cell, font);
            // A dark copy one unit lower, painted first, lifts the digit off the plate.
            digit.paint(target, {0, 1}, Tint::black.opacity(0.35));
            digit.paint(target, {}, Qt::white);
        }};

    const double room = (1 - 2 * sideInset) * width;
    // Cells are chosen for the room that there is at the smallest scale. On a card 400 wide the
    // room is 348, so up to 580 of unscaled cells are kept.
    const QStringList before = counter.cells(change.before, room / leastScale);
    const QStringList now = counter.cells(number, room / leastScale);
    // The scale follows the blended width, so it changes smoothly too. From a width of 348 to one
    // of 435 it goes from 1 through 0.89 halfway to 0.8. `min` keeps short numbers from growing.
    const double scale = std::min(1., room / std::lerp(counter.width(before), counter.width(now), change.progress));
    painter.save();
    painter.translate(baseline);
    painter.scale(scale, scale);
    counter.paint(painter, before, now, change.progress);
    painter.restore();
}

void paintTitleRow(QPainter& painter, const QRectF& row, double width, const CardDetails& card)
{
    const Font font = Font{0.046 * width}.semibold();
    const double baseline = row.top() + ascent * font.size;
    double room = row.width();
    if (card.expired) {
        const Font small = Font{0.03 * width, QFont::ExtraBold}.tracking(0.8);
        const Line word("EXPIRED", small);
        // The word ends 7 before the row does, so that the capsule, which is 7 wider on each side,
        // ends flush with it. Its baseline is the title's, although the type is smaller.
        const QRectF text(
            row.right() - 7 - word.width(), baseline - ascent * small.size, word.width(), leading * small.size);
        fillRounded(painter, text + QMarginsF(7, 3, 7, 3), capsule, Color::hex(0xFF453A).opacity(0.85));
        word.paint(painter, {text.left(), baseline}, Qt::white);
        // 14 for the capsule's two sides and 8 for the space between it and the title.
        room -= word.width() + 14 + 8;
    }
    Line(card.shownTitle(), font)
        .fitted(room)
        .paint(painter, {row.left(), baseline}, white(card.title.isEmpty() ? 0.45 : 0.92));
}

void paintChipRow(QPainter& painter, const QRectF& row, double width)
{
    const QRectF chip(row.topLeft(), QSizeF(0.135 * width, row.height()));
    CardPlate::paintChip(painter, chip);
    const QRectF wave(chip.right() + 0.03 * width, row.top(), 0.066 * width, row.height());
    Symbols::paint(painter, "wave.3.right", wave, white(0.7), QFont::DemiBold);
}

/// Empty for a brand without a logo.
QSizeF logoSize(const QString& brand, double width)
{
    return BrandLogo::file(brand) ? BrandLogo::box(brand) * width : QSizeF(0, 0);
}

/// `presence` runs from 0, small and clear, to 1.
void paintLogo(QPainter& painter, QPointF corner, double width, const QString& brand, double presence)
{
    const QSizeF size = logoSize(brand, width);
    // Without this a brand that has no logo would get the card symbol that `BrandLogo::paint`
    // falls back to.
    if (size.isEmpty() || presence <= 0)
        return;
    constexpr Shadow shadow{Tint::black.opacity(0.25), 2, 1};
    const QRectF box(corner - QPointF(size.width(), size.height()), size);
    painter.save();
    // Moves the origin to the logo's centre and back, so it grows from its middle and not from the
    // card's corner. At a presence of 0.5 it has 0.8 of its size and half its opacity.
    painter.translate(box.center());
    painter.scale(std::lerp(0.6, 1, presence), std::lerp(0.6, 1, presence));
    painter.translate(-box.center());
    painter.setOpacity(presence);
    paintShadowOf(painter, box, shadow, [&](QPainter& shape) { BrandLogo::paint(shape, box, brand, true); });
    BrandLogo::paint(painter, box, brand, true);
    painter.restore();
}

/// The holder and the expiry under their captions, on one baseline at the foot of `row`.
void paintFacts(QPainter& painter, QRectF row, double width, const CardDetails& card)
{
    const Font expiryFont = Font{0.04 * width}.medium().mono();
    // Leaves the part of the line that lies below the baseline, 0.24 of the size. On a card 400
    // wide the values stand 3.8 above the row's foot and the captions about 23.3.
    const double baseline = row.bottom() - (leading - ascent) * expiryFont.size;
    const double captionLine =
        row.bottom() - leading * expiryFont.size - 2 - (leading - ascent) * labelFont(width).size;
    const auto column = [&](double left, const Line& caption, const Line& value, const QColor& ink) {
        caption.paint(painter, {left, captionLine}, white(0.55));
        value.paint(painter, {left, baseline}, ink);
    };

    // The expiry comes first because the holder gets the room that it leaves.
    if (!card.shownExpiry().isEmpty()) {
        const Line caption("VALID THRU", labelFont(width));
        const Line value = Line(card.shownExpiry(), expiryFont).fitted(row.width() / 2);
        // The wider of caption and value touches the right edge; both start at the same left edge.
        const double left = row.right() - std::max(caption.width(), value.width());
        column(left, caption, value, card.expired ? QColor(255, 140, 140) : white(card.expiry.isEmpty() ? 0.4 : 0.95));
        // `row` is this function's own copy, so the caller's stays as it was.
        row.setRight(left - 0.05 * width);
    }
    if (!card.shownHolder().isEmpty()) {
        const Line value =
            Line(card.shownHolder(), Font{0.038 * width}.medium().tracking(0.6)).fitted(row.width(), 0.7);
        column(row.left(), {"CARDHOLDER", labelFont(width)}, value, white(card.holder.isEmpty() ? 0.4 : 0.95));
    }
}

void paintSignaturePanel(QPainter& painter, const QRectF& panel)
{
    QLinearGradient paper(panel.topLeft(), panel.topRight());
    paper.setStops({{0, white(0.9)}, {1, white(0.76)}});
    painter.fillPath(roundedPath(panel, 3), paper);

    painter.save();
    painter.setClipPath(roundedPath(panel, 3));
    painter.setPen(QPen(Tint::black.opacity(0.045).resolved(), 1));
    for (int step = 0; 4 * step < panel.width() + panel.height(); ++step) {
        const double top = panel.left() + 4 * step;
        painter.drawLine(QLineF(top - panel.height(), panel.bottom(), top, panel.top()));
    }
    painter.restore();
}

void paintCVC(QPainter& painter, const QRectF& box, double width, const QString& cvc, const Change& change)
{
    const Font font = Font{0.05 * width}.semibold().mono();
    // Each cell is as wide as a "0" in the upright font, dots included, so typing a digit over a
    // dot moves nothing.
    const Counter counter{font.size, [advance = Line("0", font).width()](const QString&) { return advance; },
        [=](QPainter& target, const QString& cell) {
            Line(cell, font).italic().paint(target, {}, Tint::black.opacity(0.82));
        }};
    const QStringList before = counter.cells(change.before, box.width());
    const QStringList now = counter.cells(cvc, box.width());

    fillRounded(painter, box, 3, Tint::white);
    painter.save();
    // The text is centred by its blended width, so it does not jump when a digit is added. The
    // baseline is 0.36 of the size below the middle, which centres the line's height: 7.2 at a
    // width of 400.
    painter.translate(box.center().x() - std::lerp(counter.width(before), counter.width(now), change.progress) / 2,
        box.center().y() + (ascent - leading / 2) * font.size);
    counter.paint(painter, before, now, change.progress);
    painter.restore();
}

}  // namespace

void paintFront(QPainter& painter, QSizeF size, const CardDetails& card, const Change& brand, const Change& number)
{
    const double width = size.width();
    const QRectF column = QRectF({}, size) - QMarginsF(sideInset, 0.06, sideInset, 0.06) * width;

    // The last row gives way to the logo, and moves smoothly from one logo's room to the next.
    const auto logoRoom = [&](const QString& name) {
        const bool hasFacts = !card.shownHolder().isEmpty() || !card.shownExpiry().isEmpty();
        const QSizeF logo = logoSize(name, width);
        // At a width of 400, Visa's logo of 100 by 34 takes a room of 120 by 34. The two lines of
        // facts need 31.8 in height, so the logo decides here; with a flatter logo the facts
        // would.
        return QSizeF(logo.isEmpty() ? 0 : logo.width() + 0.05 * width,
            std::max(logo.height(), hasFacts ? leading * (0.022 + 0.04) * width + 2 : 0));
    };
    // Halfway from a brand without a logo to Visa, the facts give up 60 of the 120.
    const QSizeF foot = logoRoom(brand.before) * (1 - brand.progress) + logoRoom(card.brand) * brand.progress;

    const double titleHeight = leading * 0.046 * width;
    const double chipHeight = 0.76 * 0.135 * width;
    // What the title, chip, number and last row leave is shared by the three gaps between them. On
    // a card of 400 by 252 with Visa's logo, 204 less 127.8 leaves 76.2, so each gap is 25.4. A
    // change in the last row's height moves the chip and the number too.
    const double gap = (column.height() - titleHeight - chipHeight - leading * 0.064 * width - foot.height()) / 3;
    const QRectF chipRow(column.left(), column.top() + titleHeight + gap, column.width(), chipHeight);

    paintTitleRow(painter, column, width, card);
    paintChipRow(painter, chipRow, width);
    paintNumber(
        painter, chipRow.bottomLeft() + QPointF(0, gap + ascent * 0.064 * width), width, card.numberLine(), number);
    // Gets the whole column, less the logo's room, since the facts are placed from its foot.
    paintFacts(painter, column.adjusted(0, 0, -foot.width(), 0), width, card);
    // Both logos share the corner while one gives way to the other. Once the progress is 1, the
    // old one has no presence and is skipped.
    paintLogo(painter, column.bottomRight(), width, brand.before, 1 - brand.progress);
    paintLogo(painter, column.bottomRight(), width, card.brand, brand.progress);
}

void paintBack(QPainter& painter, QSizeF size, const CardDetails& card, const Change& cvc)
{
    const double width = size.width();
    const double height = size.height();
    const QRectF column = QRectF({}, size) - QMarginsF(sideInset, 0, sideInset, 0.055) * width;

    const QRectF stripe(0, 0.11 * height, width, 0.19 * height);
    QLinearGradient tape(stripe.topLeft(), stripe.bottomLeft());
    tape.setStops({{0, Tint::black.opacity(0.92)}, {1, Tint::black.opacity(0.78)}});
    painter.fillRect(stripe, tape);

    // The stripe ends at 0.3 of the height, so the box runs from 0.46 to 0.61. The signature panel
    // takes its top and bottom from this box and fills the column to its left, but for a small
    // gap.
    const QRectF box(column.right() - 0.17 * width, stripe.bottom() + 0.16 * height, 0.17 * width, 0.15 * height);
    paintSignaturePanel(painter, {QPointF(column.left(), box.top()), box.bottomLeft() - QPointF(0.025 * width, 0)});
    paintCVC(painter, box, width, card.shownCVC(), cvc);
    const Line caption("CVC", labelFont(width));
    caption.paint(painter,
        {box.center().x() - caption.width() / 2, box.top() - 0.085 * height + ascent * labelFont(width).size},
        white(0.55));

    const QSizeF logo = 0.8 * logoSize(card.brand, width);
    // Skips brands without a logo, so that no card symbol is painted in its place.
    if (!logo.isEmpty())
        BrandLogo::paint(
            painter, {column.bottomRight() - QPointF(logo.width(), logo.height()), logo}, card.brand, true);
    const Font noteFont = Font{0.027 * width}.medium();
    Line(agentsNote, noteFont)
        .fitted(column.width() - logo.width() - 8)
        .paint(painter, column.bottomLeft() - QPointF(0, (leading - ascent) * noteFont.size), white(0.55));
}

}  // namespace zelk::CardPrint
