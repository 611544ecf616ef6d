/*
 * Builds native menus from lists of items, for menu bars, buttons and right clicks. Filling goes
 * down through submenus and empties the menu first, so the same menu can be filled again. Opening
 * makes a new menu that deletes itself once hidden, and the button and right-click helpers ask for
 * their items at that moment, so what they show is current.
 */
#include "kit/controls/Menu.h"

#include "kit/controls/Button.h"
#include "kit/layout/Events.h"
#include "kit/style/Style.h"
#include "kit/style/Theme.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>

namespace zelk {
namespace {

// Serves both as a number of characters, before a title is measured, and as a width in pixels
// afterwards.
constexpr int widestTitle = 420;

/// Qt takes "&" for a mnemonic and a tab for the start of the shortcut. Only the item's own letter becomes one.
QString verbatimTitle(const QString& title, const QFontMetrics& metrics, QChar mnemonic)
{
    // A title of 1000 characters is reduced to its first 210 and last 210, which bounds the
    // measuring below. The middle goes because the elision also keeps the two ends.
    QString line = title.size() > widestTitle ? title.left(widestTitle / 2) + title.right(widestTitle / 2) : title;
    line.replace(u'\t', u' ').replace(u'\n', u' ');
    // Ampersands are doubled only after eliding, so that the extra ones add no width and no pair
    // is split by the ellipsis.
    line = metrics.elidedText(line, Qt::ElideMiddle, widestTitle).replace("&", "&&");
    // The search is case-sensitive and runs on the shortened title: a letter that is absent or was
    // elided gives no mnemonic. Demanding a letter or digit keeps it from matching one half of a
    // doubled ampersand.
    if (const qsizetype letter = mnemonic.isLetterOrNumber() ? line.indexOf(mnemonic) : -1; letter >= 0)
        line.insert(letter, u'&');
    return line;
}

}  // namespace

void fillMenu(QMenu* menu, const MenuItems& items)
{
    Theme::install();
    menu->clear();
    // Clearing removes the actions, but submenus are child widgets of the menu and would pile up
    // with each refill.
    qDeleteAll(menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    for (const MenuItem& item : items) {
        const QString title = verbatimTitle(item.title, menu->fontMetrics(), item.mnemonic);
        QAction* action = nullptr;
        if (!item.submenu.isEmpty()) {
            QMenu* submenu = menu->addMenu(title);
            fillMenu(submenu, item.submenu);
            action = submenu->menuAction();
        } else {
            // Having neither title nor action is what makes a separator. An item with an action
            // but no title stays an ordinary one.
            action = title.isEmpty() && !item.action ? menu->addSeparator() : menu->addAction(title);
        }
        action->setEnabled(item.enabled);
        action->setCheckable(item.checked.has_value());
        action->setChecked(item.checked.value_or(false));
        action->setShortcut(item.shortcut);
        action->setShortcutVisibleInContextMenu(true);
        action->setProperty(Style::symbolProperty, item.symbol);
        action->setProperty(Style::destructiveProperty, item.destructive);
        if (item.action)
            QObject::connect(action, &QAction::triggered, menu, item.action);
    }
}

// Adds to what the bar already holds, so a second call with the same menus shows them twice. Of
// each top entry only the title, mnemonic and submenu are used.
void fillMenuBar(QMenuBar* bar, const MenuItems& menus)
{
    Theme::install();
    for (const MenuItem& menu : menus)
        fillMenu(bar->addMenu(verbatimTitle(menu.title, bar->fontMetrics(), menu.mnemonic)), menu.submenu);
}

void showMenu(const MenuItems& items, QWidget* owner, std::optional<QPoint> position)
{
    if (items.isEmpty())
        return;
    auto* menu = new QMenu(owner);
    fillMenu(menu, items);
    // The menu hides before the chosen action is triggered, so deletion has to wait for the event
    // loop. Deleted at once, it would take the action and its connection along.
    QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    if (!position)
        menu->setMinimumWidth(std::min(owner->width(), widestTitle));
    menu->popup(position.value_or(owner->mapToGlobal(QPoint(0, owner->height() + 4))));
    // Opened from a button, it starts on its chosen item, else its first: a screen reader says where it is, and the
    // first Return chooses rather than only moving onto an item.
    if (!position) {
        const QList<QAction*> actions = menu->actions();
        const auto usable = [](const QAction* action) { return action->isEnabled() && !action->isSeparator(); };
        const auto chosen =
            std::ranges::find_if(actions, [&](QAction* action) { return usable(action) && action->isChecked(); });
        const auto first = std::ranges::find_if(actions, usable);
        if (QAction* start = chosen != actions.end() ? *chosen : first != actions.end() ? *first : nullptr)
            menu->setActiveAction(start);
    }
}

View menuButton(View button, std::function<MenuItems()> items)
{
    // The empty handler comes first because the real one needs the Button itself, to place the
    // menu under it.
    auto* control = button.onClick({}).as<Button>();
    control->role = QAccessible::ButtonMenu;
    return button.onClick([control, items = std::move(items)] { showMenu(items(), control); });
}

View& View::contextMenu(std::function<MenuItems()> items)
{
    onEvent(solid(), [widget = solid(), items = std::move(items)](QEvent& event) {
        if (event.type() != QEvent::ContextMenu)
            return false;
        // The window owns it, since a row may be rebuilt while its menu is open.
        showMenu(items(), widget->window(), static_cast<QContextMenuEvent&>(event).globalPos());
        event.accept();
        return true;
    });
    return *this;
}

}  // namespace zelk
