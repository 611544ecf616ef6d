#include "kit/style/Theme.h"

#include "core/Observe.h"
#include "kit/controls/Tooltip.h"
#include "kit/style/Font.h"
#include "kit/style/Palette.h"
#include "kit/style/Style.h"

#include <QApplication>

namespace zelk::Theme {
namespace {

Property<Appearance> desktop{Appearance::light};
Property<std::optional<Appearance>> forced;

QPalette currentPalette()
{
    static constexpr std::pair<QPalette::ColorRole, Color> roles[] = {
        {QPalette::Window, Palette::window},
        {QPalette::WindowText, Ink::primary},
        {QPalette::Base, Palette::window},
        {QPalette::AlternateBase, Palette::sidebar},
        {QPalette::Text, Ink::primary},
        {QPalette::PlaceholderText, Ink::tertiary},
        {QPalette::ButtonText, Ink::primary},
        {QPalette::Highlight, Palette::selection},
        {QPalette::HighlightedText, Ink::primary},
        {QPalette::Link, Tint::accent},
        {QPalette::ToolTipBase, Palette::raised},
        {QPalette::ToolTipText, Ink::primary},
    };
    QPalette palette(Palette::sidebar.resolved(), Palette::window.resolved());
    for (const auto& [role, color] : roles)
        palette.setColor(role, color);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, Ink::disabled);
    return palette;
}

}  // namespace

void install()
{
    static bool installed = false;
    if (std::exchange(installed, true))
        return;
    QApplication::setStyle(new Style);
    QApplication::setFont(Font::body);
    installTooltips();
    watch(qApp, isDark, [](bool) { QApplication::setPalette(currentPalette()); });
}

void setDesktopAppearance(Appearance appearance)
{
    desktop = appearance;
}

void force(std::optional<Appearance> appearance)
{
    forced = appearance;
}

bool isDark()
{
    return forced().value_or(desktop()) == Appearance::dark;
}

}  // namespace zelk::Theme
