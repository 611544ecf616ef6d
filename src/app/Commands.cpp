/*
 * Describes the commands once, as a tree of menu items, and uses that tree in two ways: the main
 * window draws it as a menu bar, while other windows get only its keys, as `QShortcut`s. The tree
 * is built anew for each window, since Close must act on the window that it was made for.
 */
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

MenuItem command(const QString& title, QChar mnemonic, Qt::Key key, Action action)
{
    return {.title = title, .action = std::move(action), .shortcut = Qt::CTRL | key, .mnemonic = mnemonic};
}

// Goes through `close()`, so the window's own `closeEvent` still decides: the main window asks
// about an unfinished edit and then merely hides.
MenuItem closeCommand(QWidget* window)
{
    return command("Close", u'C', Qt::Key_W, [window] { window->close(); });
}

// Needs `Updates::shared()` as soon as a menu is built, not just when it is clicked, so the
// updates service has to exist before the first window does.
MenuItems applicationMenu()
{
    return {
        {.title = "Check for Updates…",
            .action = [] { Updates::shared().checkNow(); },
            .enabled = Updates::shared().enabled,
            .mnemonic = u'U'},
        MenuItem::separator(),
        command("Settings…", u'S', Qt::Key_Comma, [] { SettingsOpener::open(); }),
        MenuItem::separator(),
        command("Quit zelk", u'Q', Qt::Key_Q, Quit::request),
    };
}

/// Letters that no other item of the File menu begins with, since Close takes the C.
QChar mnemonicOf(Kind kind)
{
    switch (kind) {
    case Kind::login:
        return u'L';
    case Kind::card:
        return u'a';
    case Kind::key:
        return u'K';
    case Kind::note:
        return u'S';
    case Kind::value:
        return u'V';
    case Kind::mac:
        return u'M';
    }
    // No `default` above, so that the compiler can warn when a new kind has no letter.
    Q_UNREACHABLE();
}

MenuItems fileMenu(QWidget* window)
{
    MenuItems items;
    for (const Kind kind : allKinds) {
        // This kind can't be created from the menu; its letter above only completes the switch.
        if (kind == Kind::mac)
            continue;
        items.append({
            .title = "New " + displayName(kind) + "…",
            .action = [kind] { UIState::shared().startEdit(std::nullopt, kind); },
            .shortcut = kind == Kind::login ? QKeySequence(Qt::CTRL | Qt::Key_N) : QKeySequence(),
            .mnemonic = mnemonicOf(kind),
        });
    }
    return items << command("Import Logins and 2FA Codes…", u'I', Qt::Key_I, showImport) << MenuItem::separator()
                 << closeCommand(window);
}

MenuItems menus(QWidget* window)
{
    const Action activity = [] { UIState::shared().go(Route::activity); };
    return {
        {.title = "zelk", .submenu = applicationMenu(), .mnemonic = u'z'},
        {.title = "File", .submenu = fileMenu(window), .mnemonic = u'F'},
        {.title = "View", .submenu = {command("Activity", u'A', Qt::Key_0, activity)}, .mnemonic = u'V'},
    };
}

// Walks down through the submenus, as the top-level items carry no keys themselves. Items without
// a key, such as the one for a new card, are passed over. The window owns the shortcuts, which end
// with it.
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
    // Keeps the bar inside the window, where the layout puts it, instead of handing it to a
    // desktop that shows menus elsewhere.
    bar->setNativeMenuBar(false);
    fillMenuBar(bar, menus(window));
    return bar;
}

void addShortcuts(QWidget* window, const QString& identifier)
{
    // The main window's menu bar has them, and a key that is bound twice does nothing.
    if (identifier != u"main")
        addKeys(window, Presence::counts(identifier) ? menus(window) : MenuItems{closeCommand(window)});
}

}  // namespace zelk
