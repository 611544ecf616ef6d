/*
 * Each tile is made in two steps: a function reads the current state into a plain `Tile`, and
 * `tileView` turns that into a view. `switchOn` joins the two, with `Tile`'s equality telling
 * whether anything changed. The browser and login tiles read the engine, while the plugin tile
 * reads a property that is filled at the start and again whenever the tiles are shown. All three
 * share one `narrow` property, set from the row's width, so their icons move together.
 */
#include "features/activity/StatusTiles.h"

#include "engine/Engine.h"
#include "kit/Kit.h"
#include "kit/layout/Events.h"
#include "model/Shelf.h"
#include "shell/SettingsOpener.h"
#include "system/Setup.h"

namespace zelk {
namespace {

/// In less room than this, each icon moves above its words so that they are not cut.
constexpr int roomyWidth = 570;

// What one tile shows at one moment. A tile without an `action` is not clickable and has no
// chevron or help.
struct Tile {
    QString symbol;
    QString title;
    std::optional<bool> ok;  // none: no dot
    QString status;
    QString help;
    Action action;

    // Symbol and title are fixed for each of the three places in the grid, and help and action
    // change only together with the status, so status and dot are enough to compare. A new tile
    // whose action can change under the same status would need more here.
    bool operator==(const Tile& other) const { return status == other.status && ok == other.ok; }
};

Tile browserTile()
{
    const QStringList& browsers = Engine::shared().browsers();
    if (browsers.isEmpty())
        return {"globe", "Browser", false, "not connected", "set up the browser extension",
            [] { SettingsOpener::open("browser"); }};
    return {"globe", "Browser", true, browsers.join(", ")};
}

// Takes the state as an argument because the caller reads it from a property.
Tile pluginTile(bool installed)
{
    if (!installed)
        return {"terminal", "Claude Code", false, "no plugin yet", "add zelk to Claude Code",
            [] { SettingsOpener::open("agents"); }};
    return {"terminal", "Claude Code", true, "plugin installed"};
}

// Counts all logins and those that agents may use. With 5 logins of which 2 have the access
// "never", the status is "3 of 5 for agents". With none at all, the tile offers the import
// instead.
Tile loginsTile(const Action& showImport)
{
    int logins = 0;
    int usable = 0;
    for (const Entry& entry : Engine::shared().entries()) {
        if (holds(Shelf::logins, entry)) {
            ++logins;
            // The comparison is a bool and adds 1 or 0.
            usable += entry.access() != u"never";
        }
    }
    if (logins == 0)
        return {"key", "Logins", std::nullopt, "import yours", "import logins from your password manager", showImport};
    return {"key", "Logins", std::nullopt, QString::number(usable) + " of " + QString::number(logins) + " for agents"};
}

View icon(const Tile& tile)
{
    View circle =
        symbol(tile.symbol).font(Font{13}.medium()).ink(Ink::secondary).size(30).background(Palette::field, capsule);
    // This asks whether there is a value, not whether it is true: a tile with `ok` set to false
    // goes on and gets the orange dot.
    if (!tile.ok)
        return circle;
    return circle.overlay(shape(*tile.ok ? Tint::green : Tint::orange, capsule)
                              .size(8)
                              .border(Palette::window, capsule, 1.5)
                              .offset(1, -1),
        Align::trailing, Align::top);
}

// The icon is built twice, once above the words and once beside them, and `narrow` decides which
// of the two is visible. That way a resize only switches visibility and need not rebuild the tile.
View tileView(const Tile& tile, const Value<bool>& narrow)
{
    // Shared, because the lambdas that read and set it run long after this function has returned.
    const auto hover = std::make_shared<Property<bool>>();
    const auto chevron = [=] {
        return symbol("chevron.right").font(Font{11}.semibold()).ink([=] {
            return (*hover)() ? Ink::secondary : Ink::tertiary;
        });
    };
    const View line = hstack({.spacing = 11}, icon(tile).visible([=] { return !narrow(); }),
        vstack({.spacing = 1}, text(tile.title).weight(QFont::DemiBold),
            text(tile.status).font(Font::callout).ink(Ink::secondary))
            .lineLimit(1)
            .shrinksTo(0.8)
            .fillWidth(),
        tile.action ? chevron() : View());
    View face = vstack({.spacing = 8, .margins = 12}, icon(tile).visible(narrow), line)
                    .background([=] { return (*hover)() ? Palette::hover : Tint::clear; }, 12)
                    .padding(0)
                    .background(Palette::card, 12)
                    .border(Palette::cardStroke);
    // Stops before click, hover and help are attached, so a tile that leads nowhere does not light
    // up under the pointer.
    if (!tile.action)
        return face;
    return face.onClick(tile.action).onHover([=](bool inside) { *hover = inside; }).help(tile.help);
}

}  // namespace

View statusTiles(const Action& showImport)
{
    const auto plugin = std::make_shared<Property<bool>>(Setup::claudePluginInstalled());
    const auto narrow = std::make_shared<Property<bool>>();
    const auto build = [=](const Tile& tile) { return tileView(tile, [=] { return (*narrow)(); }); };
    View tiles = grid({.columns = 3, .spacing = 10}, switchOn(browserTile, build),
        switchOn([=] { return pluginTile((*plugin)()); }, build),
        switchOn([=] { return loginsTile(showImport); }, build));
    // The row's own width decides, not the window's: at 569 the icons move above the words, at 570
    // they stay beside them.
    onEvent(tiles, [narrow, row = tiles.widget()](QEvent& event) {
        if (event.type() == QEvent::Resize)
            *narrow = row->width() < roomyWidth;
        // False lets the event go on to the widget, which still has to lay itself out.
        return false;
    });
    // The plugin can be added while the page is out of sight, so its state is read again here.
    return tiles.onShow([=] { *plugin = Setup::claudePluginInstalled(); });
}

}  // namespace zelk
