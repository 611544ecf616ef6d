// Verbatim text, plain or in styled runs, broken into lines and cut to fit. `text` shows one; a view that paints
// itself can use one too.
#pragma once

#include "kit/layout/View.h"

#include <QTextLayout>

#include <memory>

namespace zelk {

/// A stretch of text, and how it differs from the text around it.
struct TextRun {
    enum class Underline { none, solid, dotted };

    QString text;
    std::optional<Color> ink;
    std::optional<QFont::Weight> weight;
    bool mono = false;
    Underline underline = Underline::none;
    bool struck = false;
    std::optional<Font> font;
    std::optional<Color> background;

    bool operator==(const TextRun&) const = default;
};

using TextRuns = QList<TextRun>;

struct TextStyle {
    /// 0 for no limit.
    int lineLimit = 0;
    Cut cut = Cut::end;
    Align align = Align::leading;
    int lineSpacing = 0;
    double leastScale = 1;
};

class TextLayout {
public:
    TextLayout(TextRuns runs, const QFont& font, const TextStyle& style = {});

    const QString& plainText() const { return m_plain; }
    /// The width at which nothing wraps.
    int naturalWidth();
    int heightFor(int width);
    int lineHeight() const { return m_lineHeight; }
    int baseline() const { return m_baseline; }

    /// From the top of `rect`; what does not fit is cut. `selection` is a range of `plainText()`.
    void paint(QPainter& painter, const QRectF& rect, Color ink, std::pair<int, int> selection = {});
    /// What is painted in a rectangle of this size, with its ellipsis.
    QString shownText(QSize size);
    /// The place in `plainText()` that is nearest to a point of such a rectangle.
    int positionAt(QSize size, QPointF point);

private:
    /// The text with `[from, to)` replaced by an ellipsis, if that range is not empty.
    struct Shaped {
        int from = 0;
        int to = 0;
        std::unique_ptr<QTextLayout> layout;
        int brokenAt = -1;
        double lead = 0;

        int shownPosition(int source) const;
        int sourcePosition(int shown) const;
    };

    Shaped shape(int kept, double scale = 1) const;
    int breakLines(Shaped& shaped, int width) const;
    bool fits(Shaped& shaped, int width, int lines) const;
    Shaped& fitted(QSize size);
    double lineStart(const QTextLine& line, int width) const;
    void paintDots(QPainter& painter, const QTextLine& line, QPointF origin, int from, int to, Color color) const;

    TextRuns m_runs;
    QString m_plain;
    QFont m_font;
    TextStyle m_style;
    int m_lineHeight;
    int m_baseline;
    Shaped m_whole;
    std::optional<int> m_naturalWidth;
    QHash<int, int> m_lineCounts;
    Shaped m_cut;
    QSize m_cutFor;
};

/// One line of text, vertically centred in `rect` and cut to its width.
void paintText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font, Color ink,
    Align align = Align::leading);

}  // namespace zelk
