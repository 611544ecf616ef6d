#include "kit/style/Color.h"

#include "kit/style/Theme.h"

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
        const float share = alpha > 0 ? std::min(1.f, to.alpha * t / alpha) : t;
        return Channels{std::lerp(from.red, to.red, share), std::lerp(from.green, to.green, share),
            std::lerp(from.blue, to.blue, share), alpha};
    };
    return {mix(m_light, other.m_light), mix(m_dark, other.m_dark)};
}

QColor Color::resolved() const
{
    const Channels& value = m_light != m_dark && Theme::isDark() ? m_dark : m_light;
    return QColor::fromRgbF(value.red, value.green, value.blue, std::clamp(value.alpha, 0.f, 1.f));
}

}  // namespace zelk
