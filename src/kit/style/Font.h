// The type scale. `Font::caption`, `Font{21}.semibold()` and `Font::body.mono()` are all fonts.
#pragma once

#include <QFont>

namespace zelk {

struct Font {
    double size = 13;
    QFont::Weight weight = QFont::Normal;
    bool monospaced = false;
    bool tabularDigits = false;
    double letterSpacing = 0;

    static const Font largeTitle, title, title2, title3, headline, body, callout, subheadline, footnote, caption,
        caption2;

    constexpr Font weighted(QFont::Weight other) const { return with(&Font::weight, other); }
    constexpr Font medium() const { return weighted(QFont::Medium); }
    constexpr Font semibold() const { return weighted(QFont::DemiBold); }
    constexpr Font bold() const { return weighted(QFont::Bold); }
    constexpr Font mono() const { return with(&Font::monospaced, true); }
    /// Digits of one width, so that a changing number stands still. Honoured by `text` and `TextLayout`.
    constexpr Font tabular() const { return with(&Font::tabularDigits, true); }
    constexpr Font tracking(double points) const { return with(&Font::letterSpacing, points); }

    operator QFont() const;
    bool operator==(const Font&) const = default;

private:
    template <typename T>
    constexpr Font with(T Font::* member, T value) const
    {
        Font font = *this;
        font.*member = value;
        return font;
    }
};

inline constexpr Font Font::largeTitle{26};
inline constexpr Font Font::title{22};
inline constexpr Font Font::title2{17};
inline constexpr Font Font::title3{15};
inline constexpr Font Font::headline{13, QFont::DemiBold};
inline constexpr Font Font::body{13};
inline constexpr Font Font::callout{12};
inline constexpr Font Font::subheadline{11};
inline constexpr Font Font::footnote{10.5};
inline constexpr Font Font::caption{10.5};
inline constexpr Font Font::caption2{10};

/// The height of one line. It depends on the size alone, so that changing the face moves nothing.
int lineHeight(const QFont& font);
/// From the top of a line to its baseline.
int lineBaseline(const QFont& font);
bool hasTabularDigits(const QFont& font);
QString monospacedFamily();

}  // namespace zelk
