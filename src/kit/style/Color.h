// A colour with a light and a dark value. It becomes a QColor when it is painted, so it follows the appearance.
#pragma once

#include <QBrush>
#include <QColor>

namespace zelk {

class Color {
public:
    /// Clear.
    constexpr Color() = default;
    /// The same in both appearances.
    Color(const QColor& color);
    Color(Qt::GlobalColor color);

    static constexpr Color rgb(double red, double green, double blue, double alpha = 1)
    {
        const Channels channels{float(red), float(green), float(blue), float(alpha)};
        return {channels, channels};
    }
    static constexpr Color hex(QRgb code) { return rgb(qRed(code) / 255., qGreen(code) / 255., qBlue(code) / 255.); }
    static constexpr Color grey(double white, double alpha = 1) { return rgb(white, white, white, alpha); }
    static constexpr Color dynamic(Color light, Color dark) { return {light.m_light, dark.m_dark}; }

    /// This colour with its alpha multiplied.
    constexpr Color opacity(double factor) const
    {
        Color faded = *this;
        faded.m_light.alpha *= float(factor);
        faded.m_dark.alpha *= float(factor);
        return faded;
    }

    /// The colour that lies `amount` (0 to 1) of the way to `other`.
    Color mixed(Color other, double amount) const;

    /// The value for the current appearance. Reading it is followed, like a property.
    QColor resolved() const;
    operator QColor() const { return resolved(); }

    bool operator==(const Color&) const = default;

private:
    struct Channels {
        float red, green, blue, alpha;
        bool operator==(const Channels&) const = default;
    };

    constexpr Color(Channels light, Channels dark)
        : m_light(light)
        , m_dark(dark)
    {
    }

    Channels m_light{};
    Channels m_dark{};
};

/// The opaque colour that looks `amount` (0 to 1) of the way from one to the other. It is mixed in Oklab.
QColor perceptualMix(const QColor& from, const QColor& to, double amount);

}  // namespace zelk
