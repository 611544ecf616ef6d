// Menus. Titles are shown verbatim, and an item's action runs once the menu has closed.
#pragma once

#include "kit/layout/View.h"

class QMenu;
class QMenuBar;

namespace zelk {

/// `{"Copy Password", [=] { ... }}`, or with more: `{.title = "Delete…", .action = ..., .symbol = "trash"}`.
struct MenuItem {
    QString title;
    Action action;
    QString symbol;
    bool enabled = true;
    /// With a value it is a choice, ticked or not.
    std::optional<bool> checked;
    bool destructive = false;
    /// Shown beside the title. Only in a menu bar does it also work while the menu is closed.
    QKeySequence shortcut;
    QList<MenuItem> submenu;
    /// The letter of the title that chooses it from the keyboard: with Alt in a menu bar, alone in an open menu.
    QChar mnemonic;

    /// Separators at either end, and doubled ones, are left out.
    static MenuItem separator() { return {}; }
    /// A dimmed line that cannot be chosen.
    static MenuItem heading(const QString& title) { return {.title = title, .enabled = false}; }
};

using MenuItems = QList<MenuItem>;

/// Replaces what is in a menu, such as one of a menu bar.
void fillMenu(QMenu* menu, const MenuItems& items);
/// Adds a menu bar's menus: the titles of `menus`, each with its submenu.
void fillMenuBar(QMenuBar* bar, const MenuItems& menus);

/// Opens a menu at a point of the screen, or under `owner`. It goes when `owner` does. No items, no menu.
void showMenu(const MenuItems& items, QWidget* owner, std::optional<QPoint> position = {});

/// Has a button, or any other view, open a menu. `items` is asked each time.
View menuButton(View button, std::function<MenuItems()> items);

}  // namespace zelk
