#include "app/Commands.h"

#include "features/importer/import/ImportWindow.h"
#include "kit/controls/Menu.h"
#include "shell/Quit.h"
#include "shell/SettingsOpener.h"
#include "shell/UIState.h"
#include "system/Presence.h"
#include "system/Updates.h"

#include <QMenuBar>
#include <QShortcut>

namespace zelk {
namespace {

MenuItem command(const QString& title, Qt::Key key, Action action)
{
    return {.title = title, .action = std::move(action), .shortcut = Qt::CTRL | key};
}

MenuItem closeCommand(QWidget* window)
{
    return command("Close", Qt::Key_W, [window] { window->close(); });
}

MenuItems applicationMenu()
{
    return {
        {"Check for Updates…", [] { Updates::shared().checkNow(); }, {}, Updates::shared().enabled},
        MenuItem::separator(),
        command("Settings…", Qt::Key_Comma, [] { SettingsOpener::open(); }),
        MenuItem::separator(),
        command("Quit zelk", Qt::Key_Q, Quit::request),
    };
}

MenuItems fileMenu(QWidget* window)
{
    MenuItems items;
    for (const Kind kind : allKinds) {
        if (kind == Kind::mac)
            continue;
        items.append({
            .title = "New " + displayName(kind) + "…",
            .action = [kind] { UIState::shared().startEdit(std::nullopt, kind); },
            .shortcut = kind == Kind::login ? QKeySequence(Qt::CTRL | Qt::Key_N) : QKeySequence(),
        });
    }
    return items << command("Import Logins and 2FA Codes…", Qt::Key_I, showImport) << MenuItem::separator()
                 << closeCommand(window);
}

MenuItems menus(QWidget* window)
{
    return {
        {.title = "zelk", .submenu = applicationMenu()},
        {.title = "File", .submenu = fileMenu(window)},
        {.title = "View", .submenu = {command("Activity", Qt::Key_0, [] { UIState::shared().go(Route::activity); })}},
    };
}

void addKeys(QWidget* window, const MenuItems& items)
{
    for (const MenuItem& item : items) {
        if (!item.shortcut.isEmpty())
            new QShortcut(item.shortcut, window, item.action);
        addKeys(window, item.submenu);
    }
}

}  // namespace

QWidget* makeMenuBar(QWidget* window)
{
    auto* bar = new QMenuBar;
    bar->setNativeMenuBar(false);
    for (const MenuItem& menu : menus(window))
        fillMenu(bar->addMenu(menu.title), menu.submenu);
    return bar;
}

void addShortcuts(QWidget* window, const QString& identifier)
{
    // The main window's menu bar has them, and a key that is bound twice does nothing.
    if (identifier != u"main")
        addKeys(window, Presence::counts(identifier) ? menus(window) : MenuItems{closeCommand(window)});
}

}  // namespace zelk
