/*
 * Looks up an agent's colours and logo in a fixed table, and browser icons in the shared `Icons`.
 * Names in the table match in any case but only as a whole, and an unknown one gets the look of
 * `other`.
 */
#include "kit/icons/AgentStyle.h"

#include "kit/icons/Icons.h"
#include "kit/style/Palette.h"

namespace zelk::AgentStyle {
namespace {

struct Look {
    QStringView name;
    float red, green, blue;
    bool hasLogo;
};

constexpr Look known[] = {
    {u"claude", 0.85F, 0.47F, 0.34F, true},
    {u"codex", 0.45F, 0.78F, 0.62F, true},
    {u"gemini", 0.47F, 0.60F, 0.95F, true},
    {u"cursor", 0.85F, 0.85F, 0.85F, true},
    {u"you", 0.70F, 0.70F, 0.70F, false},
};
constexpr Look other{u"", 0.70F, 0.62F, 0.95F, false};

const Look& lookOf(const QString& agent)
{
    const auto found = std::ranges::find(known, QStringView(agent.toLower()), &Look::name);
    return found == std::end(known) ? other : *found;
}

}  // namespace

QColor color(const QString& agent)
{
    const Look& look = lookOf(agent);
    return QColor::fromRgbF(look.red, look.green, look.blue);
}

Color ink(const QString& agent)
{
    // Darkening alone would turn a pale colour muddy, so it gains in saturation what it loses in lightness.
    constexpr double palest = 118;
    const QColor own = color(agent);
    // Saturation grows by half but not beyond 0.7, and is never lowered: 0.4 becomes 0.6, 0.5
    // becomes 0.7 and 0.8 stays. A grey stays grey.
    const QColor vivid = QColor::fromHsvF(
        own.hsvHueF(), std::max(own.hsvSaturationF(), std::min(0.7F, 1.5F * own.hsvSaturationF())), own.valueF());
    // The lighter the colour, the more black: a grey value of 177 gives 1 - 118 / 177, a third.
    return Color::dynamic(Color(vivid).mixed(Tint::black, 1 - palest / qGray(vivid.rgb())), own);
}

std::optional<Artwork> logo(const QString& agent)
{
    const Look& look = lookOf(agent);
    // Also empty if the picture is missing or cannot be read.
    return look.hasLogo ? Artwork::named("agents/" + look.name.toString()) : std::nullopt;
}

QImage browserIcon(const QString& name)
{
    return Icons::shared().browser(name);
}

}  // namespace zelk::AgentStyle
