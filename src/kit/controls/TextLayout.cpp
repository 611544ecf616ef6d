/*
 * Joins styled runs into one string, shapes it with QTextLayout and works out which lines, at what
 * size and with which part cut, go into a rectangle. The whole text is shaped once on construction
 * and is what gets measured. `fitted` picks that shape, or else a smaller or cut one, which it
 * keeps for the last size that needed one. Painting, `shownText` and `positionAt` all go through
 * `fitted`, so they agree as long as they are given the same size. A shape holds one set of line
 * breaks at a time, and breaking it at another width replaces them.
 */
#include "kit/controls/TextLayout.h"

#include "core/Strings.h"

#include <QPainter>

#include <cmath>

namespace zelk {
namespace {

// Stands in for every width at which nothing needs to wrap, so that such widths share one set of
// line breaks.
constexpr int endlessWidth = 8000;
/// More than any line can show, so a text with a line limit is never shaped beyond this many for each line.
constexpr int charactersPerLine = 700;
/// A text longer than this is taken to be as wide as any room, without measuring.
constexpr int longestMeasured = 4000;

using Formats = QList<QTextLayout::FormatRange>;

QFont fontOf(const TextRun& run, QFont font)
{
    // A run's own font replaces the surrounding one outright and `mono` is then ignored, but a
    // weight applies on top of either.
    if (run.font)
        font = *run.font;
    else if (run.mono)
        font = Font{double(font.pixelSize()), font.weight()}.mono();
    if (run.weight)
        font.setWeight(*run.weight);
    // Only a solid underline belongs to the font. Dots are drawn separately by `paintDots`.
    font.setUnderline(run.underline == TextRun::Underline::solid);
    font.setStrikeOut(run.struck);
    return font;
}

QFont scaled(QFont font, double scale)
{
    if (scale != 1)
        font.setPixelSize(std::max(1, qRound(font.pixelSize() * scale)));
    return font;
}

/// Pads each digit to the width of a zero, half before and half after it. Spacing only follows a character, so the
/// first one's lead is added at the end instead, and returned for the line to be moved by.
double padDigits(const QString& text, const QFont& font, Formats& formats)
{
    const QFontMetricsF metrics(font);
    const auto slack = [&](qsizetype index) {
        const bool digit = index < text.size() && isAsciiDigit(text[index].unicode());
        return digit ? metrics.horizontalAdvance(u'0') - metrics.horizontalAdvance(text[index]) : 0.;
    };
    // If a zero is 8 wide and a one is 6, the one has a slack of 2. In "10" each character is then
    // followed by 1 extra and the returned lead is 1, so the one sits in the middle of 8. The
    // modulo gives the last character the lead of the first.
    for (int index = 0; index < text.size(); ++index) {
        const double extra = (slack(index) + slack((index + 1) % text.size())) / 2;
        if (extra == 0)
            continue;
        QTextCharFormat format;
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        format.setFontLetterSpacing(font.letterSpacing() + extra);
        formats.append({index, 1, format});
    }
    return slack(0) / 2;
}

}  // namespace

// With `[3, 8)` cut, 2 stays 2, 5 lies in the cut and becomes 4, just after the ellipsis, and 10
// becomes 6.
int TextLayout::Shaped::shownPosition(int source) const
{
    return from == to || source <= from ? source : source < to ? from + 1 : source - to + from + 1;
}

// The way back: with `[3, 8)` cut, 3 stays 3 and 4, just after the ellipsis, becomes 8. A place
// inside the cut is never returned.
int TextLayout::Shaped::sourcePosition(int shown) const
{
    return from == to || shown <= from ? shown : shown - from - 1 + to;
}

TextLayout::TextLayout(TextRuns runs, const QFont& font, const TextStyle& style)
    : m_runs(std::move(runs))
    , m_font(font)
    , m_style(style)
{
    // One line height and baseline serve all lines, taken from the largest font of any run, so a
    // big run in one line spaces out the others too.
    QFont largest = font;
    for (const TextRun& run : std::as_const(m_runs)) {
        m_plain += run.text;
        if (run.font && run.font->size > largest.pixelSize())
            largest = *run.font;
    }
    m_lineHeight = zelk::lineHeight(largest);
    m_baseline = lineBaseline(largest);
    // Comes last, since `shape` reads the joined text and the line height. With a limit of 2
    // lines, a text beyond 1400 characters is cut already here.
    m_whole = shape(style.lineLimit > 0 ? style.lineLimit * charactersPerLine : int(m_plain.size()));
}

// Keeps about `kept` characters of the text. If that covers all of it, `from` and `to` stay 0 and
// positions map one to one.
TextLayout::Shaped TextLayout::shape(int kept, double scale) const
{
    Shaped shaped;
    QString shown = m_plain;
    if (const int length = int(m_plain.size()); kept < length) {
        // Of 10 characters with 4 kept, a cut at the end takes `[4, 10)`, one in the middle `[2,
        // 8)` and one at the start `[0, 6)`. An odd count gives the front part the extra
        // character.
        shaped.from = m_style.cut == Cut::end ? kept : m_style.cut == Cut::middle ? (kept + 1) / 2 : 0;
        shaped.to = length - (kept - shaped.from);
        const auto splits = [&](int at) {
            return at < length && (m_plain[at].isLowSurrogate() || m_plain[at].isMark());
        };
        // Both edges move outwards, away from what is kept, so that no surrogate pair or combining
        // mark is torn from its base. The front edge also drops the spaces before the ellipsis, so
        // fewer than `kept` characters may remain.
        while (shaped.from > 0 && (splits(shaped.from) || m_plain[shaped.from - 1].isSpace()))
            --shaped.from;
        while (splits(shaped.to))
            ++shaped.to;
        shown = m_plain.left(shaped.from) + u'…' + m_plain.mid(shaped.to);
    }
    // Each replacement is one character for one, which keeps the positions valid. QTextLayout
    // breaks a line at a line separator.
    shown.replace(u'\n', m_style.lineLimit == 1 ? QChar::Space : QChar::LineSeparator);
    shown.replace(u'\r', QChar::Space);

    const QFont font = scaled(m_font, scale);
    Formats formats;
    int start = 0;
    for (const TextRun& run : m_runs) {
        // The ellipsis takes the style of the run in which the cut begins: with `[3, 8)` cut, a
        // run over `[0, 5)` covers 4 shown characters, the last of them the ellipsis. A run wholly
        // inside the cut gets a length of 0.
        const int first = shaped.shownPosition(start);
        start += int(run.text.size());
        if (run.font || run.mono || run.weight || run.struck || run.underline == TextRun::Underline::solid) {
            QTextCharFormat format;
            format.setFont(scaled(fontOf(run, m_font), scale));
            formats.append({first, shaped.shownPosition(start) - first, format});
        }
        if (run.ink) {
            QTextCharFormat format;
            // Resolved while shaping, so this colour stays in the layout until the text is shaped
            // again.
            format.setForeground(run.ink->resolved());
            formats.append({first, shaped.shownPosition(start) - first, format});
        }
    }
    if (hasTabularDigits(font) && shown.size() < longestMeasured)
        shaped.lead = padDigits(shown, font, formats);

    QTextOption option;
    option.setWrapMode(m_style.lineLimit == 1 ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    option.setTextDirection(Qt::LeftToRight);
    option.setTabStopDistance(2 * m_lineHeight);
    shaped.layout = std::make_unique<QTextLayout>(shown, font);
    shaped.layout->setTextOption(option);
    shaped.layout->setFormats(formats);
    shaped.layout->setCacheEnabled(true);
    return shaped;
}

// Breaks again only if the width differs from last time, and returns the number of lines.
// `brokenAt` starts at -1, so a new shape is broken on its first use.
int TextLayout::breakLines(Shaped& shaped, int width) const
{
    QTextLayout& layout = *shaped.layout;
    if (m_style.lineLimit == 1)
        width = endlessWidth;
    if (std::exchange(shaped.brokenAt, width) != width) {
        layout.beginLayout();
        // The lines keep their position at zero, as `paint` places each row itself by its index.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(std::max(width, 1));
        layout.endLayout();
    }
    return layout.lineCount();
}

// With a limit of one line the text was broken at the endless width, so the line count says
// nothing about the room and the advance is compared instead. Half a pixel is forgiven: 100.4 fits
// in 100, 100.6 does not.
bool TextLayout::fits(Shaped& shaped, int width, int lines) const
{
    return breakLines(shaped, width) <= lines
        && (m_style.lineLimit != 1 || shaped.layout->lineAt(0).horizontalAdvance() <= width + 0.5);
}

int TextLayout::naturalWidth()
{
    if (!m_naturalWidth && m_whole.layout->text().size() > longestMeasured)
        m_naturalWidth = endlessWidth;
    if (!m_naturalWidth) {
        double widest = 0;
        // Trailing spaces do not count towards the natural width. Rounding up keeps the widest
        // line from wrapping at the result.
        for (int index = breakLines(m_whole, endlessWidth); index-- > 0;)
            widest = std::max(widest, m_whole.layout->lineAt(index).naturalTextWidth());
        m_naturalWidth = int(std::ceil(widest));
    }
    return *m_naturalWidth;
}

int TextLayout::heightFor(int width)
{
    if (m_style.lineLimit == 1)
        return m_lineHeight;
    // All widths with room enough become one key, so widening a view further adds no entries and
    // breaks no lines.
    if (width >= naturalWidth())
        width = endlessWidth;
    if (!m_lineCounts.contains(width))
        m_lineCounts.insert(width, breakLines(m_whole, width));
    // 3 lines of 20 with a spacing of 2 give 64, as the last line has no spacing after it. The cap
    // keeps a very long text well below `unbounded`.
    const int lines = std::min(m_lineCounts[width], m_style.lineLimit > 0 ? m_style.lineLimit : INT_MAX);
    return std::min(lines * (m_lineHeight + m_style.lineSpacing) - m_style.lineSpacing, unbounded / 2);
}

// Finds the shape to show in a size, trying in turn the whole text, smaller fonts down to
// `leastScale`, and a cut at the smallest size tried. The shape it returns is already broken into
// lines.
TextLayout::Shaped& TextLayout::fitted(QSize size)
{
    const int width = size.width() >= naturalWidth() ? endlessWidth : size.width();
    // The inverse of the sum in `heightFor`: a height of 64 gives (64 + 2) / (20 + 2) = 3 lines. A
    // height too small for one line still gets one.
    int lines = std::max(1, (size.height() + m_style.lineSpacing) / (m_lineHeight + m_style.lineSpacing));
    if (m_style.lineLimit > 0)
        lines = std::min(lines, m_style.lineLimit);
    if (m_cut.layout && m_cutFor == size)
        return m_cut;
    // `heightFor` may have broken the whole text at another width since, so this test also
    // restores the breaks for this one.
    if (fits(m_whole, width, lines))
        return m_whole;

    m_cutFor = size;
    const int length = int(m_plain.size());
    double scale = 1;
    // A font of 20 pixels with a `leastScale` of 0.8 is tried at 19, 18, 17 and 16. With 1 the
    // loop does not run. The line height stays that of the full size.
    for (int pixels = m_font.pixelSize() - 1; pixels >= m_font.pixelSize() * m_style.leastScale - 0.5; --pixels) {
        scale = double(pixels) / m_font.pixelSize();
        if (m_cut = shape(length, scale); fits(m_cut, width, lines))
            return m_cut;
    }
    int kept = 0;
    // Halves the range between a count that fits and one that may not. The upper bound allows a
    // character for every 2 pixels, so 2 lines of 100 try 102 at most. Rounding `middle` up is
    // what ends the search: with 4 and 5 left it tries 5, where 4 would repeat forever.
    for (int most = std::min(length - 1, lines * (width / 2 + 1)); kept < most;) {
        const int middle = (kept + most + 1) / 2;
        if (m_cut = shape(middle, scale); fits(m_cut, width, lines))
            kept = middle;
        else
            most = middle - 1;
    }
    // The last try may have been one that failed, so the answer is shaped anew. With 0 kept, a
    // text that is not empty becomes a lone ellipsis, even where that is too wide.
    m_cut = shape(kept, scale);
    breakLines(m_cut, width);
    return m_cut;
}

double TextLayout::lineStart(const QTextLine& line, int width) const
{
    // Trailing spaces are not part of the natural width, so a wrapped line is centred by its
    // visible letters. A line wider than the room starts at the left.
    const double spare = std::max(0., width - line.naturalTextWidth());
    return m_style.align == Align::center ? spare / 2 : m_style.align == Align::trailing ? spare : 0;
}

void TextLayout::paint(QPainter& painter, const QRectF& rect, Color ink, std::pair<int, int> selection)
{
    const QSize size = rect.size().toSize();
    const Shaped& shaped = fitted(size);
    const int step = m_lineHeight + m_style.lineSpacing;
    const QRectF exposed = painter.hasClipping() ? painter.clipBoundingRect() : rect;
    // Rows that a clip hides are skipped, but one more is drawn at either end for strokes that
    // reach out of their row.
    const int first = std::max(0, int(exposed.top() - rect.top()) / step - 1);
    const int last = std::min(shaped.layout->lineCount() - 1, int(exposed.bottom() - rect.top()) / step + 1);
    painter.setPen(ink.resolved());
    for (int index = first; index <= last; ++index) {
        const QTextLine line = shaped.layout->lineAt(index);
        const QPointF origin = rect.topLeft() + QPointF(lineStart(line, size.width()) + shaped.lead, index * step);
        // Limits a place in the source to this line. On a line showing 10 to 20, a run over 5 to
        // 15 becomes 10 to 15, and one that ends before the line becomes empty and is skipped.
        const auto within = [&](int source) {
            return std::clamp(shaped.shownPosition(source), line.textStart(), line.textStart() + line.textLength());
        };
        // As tall as a whole step, so bands on neighbouring rows meet. In right-to-left text the
        // first edge may lie to the right, hence `normalized`.
        const auto band = [&](int from, int to) {
            return QRectF(QPointF(line.cursorToX(from), 0), QPointF(line.cursorToX(to), step))
                .normalized()
                .translated(origin);
        };
        // Backgrounds go first, then the selection, then the letters, so that neither covers the
        // text.
        for (int end = 0; const TextRun& run : std::as_const(m_runs)) {
            const int from = within(end);
            end += int(run.text.size());
            if (run.background && from < within(end))
                fillRounded(painter, band(from, within(end)), 3, *run.background);
        }
        if (const int from = within(selection.first), to = within(selection.second); from < to)
            painter.fillRect(band(from, to), Palette::selection.resolved());
        // Lines differ in ascent with their fonts. Subtracting it puts them all on the shared
        // baseline, shrunken text included.
        line.draw(&painter, origin + QPointF(0, m_baseline - line.ascent()));
        int start = 0;
        for (const TextRun& run : std::as_const(m_runs)) {
            const int from = within(start);
            start += int(run.text.size());
            if (run.underline == TextRun::Underline::dotted && from < within(start))
                paintDots(painter, line, origin, from, within(start), run.ink.value_or(ink));
        }
    }
}

void TextLayout::paintDots(
    QPainter& painter, const QTextLine& line, QPointF origin, int from, int to, Color color) const
{
    const double dot = m_lineHeight > 20 ? 2 : 1;
    // With a line height of 20 and a baseline at 15, dots of 1 pixel go at 17. Under a low
    // baseline they move up to stay within the line.
    const double y = origin.y() + std::min(m_baseline + dot + 1, m_lineHeight - dot);
    const double end = origin.x() + std::min(line.cursorToX(to), line.naturalTextWidth());
    // The gap is a pixel wider than the dot, so dots of 1 come every 3 pixels and dots of 2 every
    // 5. A dot that would pass the end is left out, and trailing spaces get none.
    for (double x = std::ceil(origin.x() + line.cursorToX(from)); x + dot <= end; x += 2 * dot + 1)
        fillRounded(painter, {x, y, dot, dot}, capsule, color.opacity(0.6));
}

QString TextLayout::shownText(QSize size)
{
    // Only line breaks of the text itself come back as newlines; a wrap adds none.
    return fitted(size).layout->text().replace(QChar::LineSeparator, u'\n');
}

int TextLayout::positionAt(QSize size, QPointF point)
{
    const Shaped& shaped = fitted(size);
    const int index = int(std::floor(point.y() / (m_lineHeight + m_style.lineSpacing)));
    if (index < 0)
        return 0;
    if (index >= shaped.layout->lineCount())
        return int(m_plain.size());
    const QTextLine line = shaped.layout->lineAt(index);
    // Beside an ellipsis this gives the near edge of the cut, so a selection dragged across it
    // takes in the hidden text.
    return shaped.sourcePosition(line.xToCursor(point.x() - lineStart(line, size.width())));
}

void paintText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font, Color ink, Align align)
{
    TextLayout layout({{text}}, font, {.lineLimit = 1, .align = align});
    // In a rectangle lower than the line, the text sticks out equally above and below.
    const double top = rect.top() + (rect.height() - layout.lineHeight()) / 2;
    layout.paint(painter, {rect.left(), top, rect.width(), double(layout.lineHeight())}, ink);
}

}  // namespace zelk
