#include "kit/style/Font.h"

#include <QFontInfo>
#include <QFontMetrics>

namespace zelk {

Font::operator QFont() const
{
    QFont font(monospaced ? monospacedFamily() : QStringLiteral("Inter"));
    font.setStyleHint(monospaced ? QFont::Monospace : QFont::SansSerif,
        // Ligatures would show "->" or "!=" in a password as one sign.
        QFont::StyleStrategy(QFont::NoSubpixelAntialias | (monospaced ? QFont::PreferNoShaping : 0)));
    font.setPixelSize(std::max(1, qRound(size)));
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    // QFont cannot ask for tabular figures, so the wish travels down to child widgets as "no kerning".
    font.setKerning(!tabularDigits);
    // Inter is spaced for small sizes and wants tightening as it grows.
    const double optical = monospaced || size < 15 ? 0 : -0.017 * size;
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing + optical);
    return font;
}

int lineHeight(const QFont& font)
{
    return qRound(1.24 * (font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize()));
}

int lineBaseline(const QFont& font)
{
    // Where QLineEdit puts it, so that a text and the field that replaces it coincide.
    const QFontMetrics metrics(font);
    return (lineHeight(font) - metrics.height() + 1) / 2 + metrics.ascent();
}

bool hasTabularDigits(const QFont& font)
{
    return !font.kerning();
}

QString monospacedFamily()
{
    return QStringLiteral("JetBrains Mono");
}

}  // namespace zelk
