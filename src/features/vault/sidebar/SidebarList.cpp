/*
 * Shows the model's items as lazily built rows and turns keys into changes of the route. The items
 * become text keys, and `rowFor` rebuilds a row from its key alone. Selection is not stored here:
 * an arrow key asks the model for the neighbour, reveals it and goes to its route, and the rows
 * and the model read the selection back from there. The scroll view holds the focus on behalf of
 * its rows and reports it through `listFocused`, which they use for their highlight.
 */
#include "features/vault/sidebar/SidebarList.h"

#include "engine/Engine.h"
#include "features/vault/EntryMenu.h"
#include "features/vault/sidebar/EntryRow.h"
#include "features/vault/sidebar/SelectableRow.h"
#include "features/vault/sidebar/ShelfGrid.h"
#include "kit/Kit.h"
#include "kit/layout/Events.h"
#include "shell/UIState.h"

#include <QKeyEvent>

namespace zelk {
namespace {

using Model = std::shared_ptr<SidebarModel>;

constexpr int pageRowHeight = 34;
// 10 + 8 = 18, so an empty shelf's text starts where the rows' content does.
constexpr int contentInset = SelectableRow::outerInset + SelectableRow::innerInset;

View pageRow(const Model& model, Route route, const QString& title, const QString& symbolName, Value<qint64> count)
{
    // A count of 0 gives an empty badge, which also keeps the comma out of the spoken name:
    // "Activity" for 0, "Activity, 3" for 3.
    const auto badge = [=] { return count() > 0 ? QString::number(count()) : QString(); };
    auto* row = new SelectableRow(
        model, std::move(route), pageRowHeight, [=] { return badge().isEmpty() ? title : title + ", " + badge(); });
    row->add(symbol(symbolName).font(Font{14}).ink(Tint::accent).width(28, Align::center));
    row->add(text(title).lineLimit(1).fillWidth());
    row->add(text(badge).font(Font::callout.medium().tabular()).ink(Ink::secondary).hugWidth());
    return row;
}

View NewRow(const Model& model)
{
    const auto title = [] {
        const Kind kind = UIState::shared().newKind();
        // Treated apart because lower-casing, right for the other kinds, would take the capital
        // from "Mac".
        return kind == Kind::mac ? QString("New Mac password") : "New " + displayName(kind).toLower();
    };
    auto* row = new SelectableRow(model, Route::newEntry, entryRowHeight, title);
    row->add(symbol("plus").font(Font{12}.semibold()).ink(Ink::secondary).size(28).background(Palette::field, 7));
    row->add(text(title).lineLimit(1).fillWidth());
    return row;
}

View header(const Model& model, Shelf shelf)
{
    // True for every shelf during a search, when the chevron is hidden and `toggleOpen` ignores
    // the click.
    const auto open = [=] { return model->isOpen(shelf); };
    return hstack({.margins = {SelectableRow::innerInset, 4}}, text(title(shelf)).font(Font::subheadline.semibold()),
        spacer(),
        turningSymbol("chevron.right", [=] { return open() ? 90 : 0; })
            .font(Font::caption.semibold())
            .ink(Ink::tertiary)
            .visible([=] { return !model->searching(); }))
        .ink(Ink::secondary)
        .height(22)
        .onClick([=] { model->toggleOpen(shelf); })
        .selected(open)
        .expanded(open)
        .padding(SelectableRow::outerInset, 8, SelectableRow::outerInset, 1);
}

View rowFor(const Model& model, const QString& key)
{
    // The key is all that a row gets, so whatever tells two lines apart must be part of it.
    const SidebarItem item = SidebarItem::fromKey(key);
    switch (item.type) {
    case SidebarItem::activity:
        return pageRow(model, Route::activity, "Activity", "waveform.path.ecg", Engine::shared().unseen);
    case SidebarItem::newEntry:
        return NewRow(model);
    case SidebarItem::header:
        return header(model, item.shelf);
    case SidebarItem::entry:
        return EntryRow(model, item.id);
    case SidebarItem::emptyShelf:
        return EmptyShelf(item.shelf).padding(contentInset, 6);
    case SidebarItem::trash:
        // The padding above is 42 - 34 = 8, which sets the trash apart from the entries and brings
        // the line to the height of an entry's.
        return pageRow(model, Route::trash, "Recently Deleted", "trash", [] {
            return Engine::shared().trash().size();
        }).padding(0, entryRowHeight - pageRowHeight, 0, 0);
    }
    Q_UNREACHABLE();
}

QStringList keysOf(const Model& model)
{
    QStringList keys;
    keys.reserve(model->items().size());
    for (const SidebarItem& item : model->items())
        keys.append(item.key());
    return keys;
}

void revealSelection(const Model& model, LazyList* rows)
{
    // The route may have no line in the list, for instance an entry in a folded shelf. Then the
    // list stays where it is.
    if (const std::optional<SidebarItem> selection = model->selection())
        rows->reveal(selection->key());
}

bool handleKey(const Model& model, LazyList* rows, const QKeyEvent& key)
{
    const qsizetype all = model->items().size();
    // Home and End are steps by the length of the whole list, enough to pass either end from any
    // place; `neighbour` clamps them to the first or last line that can be selected.
    const QHash<int, qsizetype> steps{{Qt::Key_Up, -1}, {Qt::Key_Down, 1}, {Qt::Key_Home, -all}, {Qt::Key_End, all}};
    if (key.matches(QKeySequence::Copy)) {
        model->copySelection();
    } else if (steps.contains(key.key())) {
        if (const std::optional<SidebarItem> next = model->neighbour(steps[key.key()])) {
            // Done here as well as on a change of route: Down on the last line leads to the same
            // route again, and the row may have been scrolled out of view. `neighbour` returns
            // only items with a route, so the dereference below holds.
            rows->reveal(next->key());
            UIState::shared().go(*next->route());
        }
    } else {
        return false;
    }
    // Copy and the four steps count as handled even if there was nothing to copy or nowhere to go.
    return true;
}

/// The menu key opens the selected entry's menu. A row answers the pointer itself.
void showSelectionMenu(const Model& model, QWidget* list)
{
    const std::optional<Entry> entry = model->selectedEntry();
    if (!entry)
        return;
    // Used when the selected entry has no row in view: the menu then opens at the middle of the
    // list.
    QRect anchor(list->mapToGlobal(list->rect().center()), QSize());
    for (const QWidget* child : list->findChildren<QWidget*>()) {
        // A row can exist while scrolled out of sight, hence the test of its visible region. The
        // menu hangs from the middle of the row's lower edge.
        if (const auto* row = dynamic_cast<const SelectableRow*>(child);
            row && row->isSelected() && !row->visibleRegion().isEmpty())
            anchor = QRect(row->mapToGlobal(QPoint()), row->size());
    }
    showMenu(EntryMenu(*entry), list->window(), QPoint(anchor.center().x(), anchor.bottom()));
}

}  // namespace

View SidebarList(const Model& model)
{
    auto* rows = new LazyList([=] { return keysOf(model); }, std::bind_front(rowFor, model), entryRowHeight);
    auto* list = new ScrollView(View(rows).padding(0, 4, 0, 8), {});
    // The scroll view plays the list for a screen reader, so the container inside it has no role
    // of its own.
    rows->role = QAccessible::NoRole;
    list->role = QAccessible::List;
    list->setAccessibleName("Sidebar");
    list->setObjectName(sidebarListName);
    list->setFocusPolicy(Qt::StrongFocus);

    onChange(list, [] { return UIState::shared().route(); }, [=](const Route&) { revealSelection(model, rows); });
    // Another search or shelf is another list, which is read from its top.
    onChange(list, [=] { return std::pair(model->query(), model->shelf()); }, [=](const auto&) { list->setOffset(0); });

    onEvent(list, [=](QEvent& event) {
        switch (event.type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // A menu that opens takes the focus with this reason and gives it back with it.
            // Ignoring both keeps the selected row's focused highlight while the menu is up.
            if (static_cast<QFocusEvent&>(event).reason() != Qt::PopupFocusReason)
                model->listFocused = event.type() == QEvent::FocusIn;
            return false;
        case QEvent::KeyPress:
            return handleKey(model, rows, static_cast<QKeyEvent&>(event));
        case QEvent::ContextMenu:
            if (static_cast<QContextMenuEvent&>(event).reason() == QContextMenuEvent::Keyboard)
                showSelectionMenu(model, list);
            // Accepted for the pointer too, though no menu is shown for it here, so that the event
            // does not travel on to the parent.
            event.accept();
            return true;
        default:
            return false;
        }
    });
    return list;
}

}  // namespace zelk
