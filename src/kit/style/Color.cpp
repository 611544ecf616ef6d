/*
 * Mixes and resolves colours that hold one value for light and one for dark. `mixed` works on both
 * values and keeps the pair, while `resolved` picks one of them, and `perceptualMix` works on
 * colours already resolved.
 */
#include "kit/style/Color.h"

#include "kit/style/Theme.h"

#include <QColorSpace>
#include <QColorTransform>
#include <QMatrix4x4>

#include <cmath>

namespace zelk {

Color::Color(const QColor& color)
    : Color(rgb(color.redF(), color.greenF(), color.blueF(), color.alphaF()))
{
}

Color::Color(Qt::GlobalColor color)
    : Color(QColor(color))
{
}

Color Color::mixed(Color other, double amount) const
{
    // Weighted by alpha, so that a clear colour lends no hue of its own.
    const auto mix = [t = float(std::clamp(amount, 0., 1.))](Channels from, Channels to) {
        const float alpha = std::lerp(from.alpha, to.alpha, t);
        // From clear to opaque red at 0.25, alpha is 0.25 and the share 1 × 0.25 / 0.25 = 1: full
        // red, a quarter opaque. If both are clear there is nothing to divide by, and `t` serves.
        const float share = alpha > 0 ? std::min(1.f, to.alpha * t / alpha) : t;
        return Channels{std::lerp(from.red, to.red, share), std::lerp(from.green, to.green, share),
            std::lerp(from.blue, to.blue, share), alpha};
    };
    return {mix(m_light, other.m_light), mix(m_dark, other.m_dark)};
}

QColor Color::resolved() const
{
    // The theme is asked only if the two values differ, so a colour that is the same in both does
    // not depend on it.
    const Channels& value = m_light != m_dark && Theme::isDark() ? m_dark : m_light;
    // `opacity` accepts factors above 1, and QColor rejects an alpha out of range.
    return QColor::fromRgbF(value.red, value.green, value.blue, std::clamp(value.alpha, 0.f, 1.f));
}

QColor perceptualMix(const QColor& from, const QColor& to, double amount)
{
    // Oklab is linear in the cube roots of these cone responses, so mixing those is mixing in Oklab.
    const QMatrix4x4 cones(0.4122215f, 0.5363325f, 0.0514460f, 0, 0.2119035f, 0.6806995f, 0.1073970f, 0, 0.0883025f,
        0.2817188f, 0.6299787f, 0, 0, 0, 0, 1);
    const QColorSpace encoded(QColorSpace::SRgb);
    const QColorSpace linear(QColorSpace::SRgbLinear);
    const auto roots = [&](const QColor& color) {
        const QColor light = encoded.transformationToColorSpace(linear).map(color);
        const QVector3D response = cones.map(QVector3D(light.redF(), light.greenF(), light.blueF()));
        return QVector3D(std::cbrt(response.x()), std::cbrt(response.y()), std::cbrt(response.z()));
    };
    const QVector3D mix = roots(from) * float(1 - amount) + roots(to) * float(amount);
    // Cubing each component undoes the cube roots, and the inverse matrix leads back to linear
    // light. The result can lie slightly outside sRGB, hence the clamp below.
    const QVector3D light = cones.inverted().map(mix * mix * mix);
    const auto channel = [&](int index) { return std::clamp(light[index], 0.f, 1.f); };
    return linear.transformationToColorSpace(encoded).map(QColor::fromRgbF(channel(0), channel(1), channel(2)));
}

}  // namespace zelk
