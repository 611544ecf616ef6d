/*
 * Assembles the left column around one `SidebarModel` that the search field, the tiles and the
 * list share. Typing writes the model's query; the list, the tiles' visibility and the "No
 * Results" overlay follow from it without further calls. The search field also steers the list by
 * keyboard, handing it the focus on Down or on Return. The footer stands apart from the model and
 * reads the engine's connected browsers.
 */
#include "features/vault/sidebar/Sidebar.h"

#include "engine/Engine.h"
#include "features/vault/sidebar/ShelfGrid.h"
#include "features/vault/sidebar/SidebarList.h"
#include "kit/Kit.h"
#include "shell/SettingsOpener.h"
#include "shell/UIState.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace zelk {
namespace {

using Model = std::shared_ptr<SidebarModel>;

/// The entry that a search has found, when it has found only one.
std::optional<Route> onlyResult(const SidebarModel& model)
{
    std::optional<Route> found;
    // The items also hold lines such as headers, which must not count as results. A second entry
    // settles the matter, so the rest is not read.
    for (const SidebarItem& item : model.items()) {
        if (item.type != SidebarItem::entry)
            continue;
        if (found)
            return std::nullopt;
        found = item.route();
    }
    return found;
}

View searchBar(const Model& model, QWidget* list)
{
    View field = searchField("Search", model->query);
    // The styled field wraps the real line edit, and it is that inner widget which gets the keys
    // and the focus.
    auto* input = field.widget()->findChild<QLineEdit*>();
    View(input).onKey([=](const QKeyEvent& key) {
        if (key.key() == Qt::Key_Escape) {
            model->query = QString();
        } else if (key.key() == Qt::Key_Down) {
            // The list is sent a Home key as if it had been typed, so its own handler picks the
            // first line that can be selected and scrolls to it. The order matters little to the
            // selection, but the focus makes the row's highlight the focused one.
            list->setFocus();
            QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, {});
            QCoreApplication::sendEvent(list, &home);
        } else if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && model->searching()) {
            // The one entry found opens, and its row takes the keyboard, as the arrows would leave it. The list is
            // focused first, so that a screen reader hears the row after the list rather than the other way round.
            const std::optional<Route> found = onlyResult(*model);
            // With no result or several there is no clear choice, so Return opens nothing and the
            // field keeps the focus.
            if (!found)
                return false;
            list->setFocus(Qt::OtherFocusReason);
            UIState::shared().go(*found);
        } else {
            // Keys not dealt with above, ordinary typing among them, are left to the field.
            return false;
        }
        return true;
    });
    return field.padding(12, 13, 12, 7).onShortcut(QKeySequence::Find, [input] {
        input->setFocus(Qt::ShortcutFocusReason);
    });
}

View noResults(const Model& model)
{
    const auto title = [=] { return "No Results for “" + model->query() + u'”'; };
    return Placeholder("magnifyingglass", title, "Check the spelling or try a new search.")
        .lineLimit(3, Cut::middle)
        .ignoresPointer();
}

View StatusFooter()
{
    const auto connected = [] { return !Engine::shared().browsers().isEmpty(); };
    // Asked anew whenever the engine's list changes: two browsers A and B read "A, B connected",
    // an empty list "Browser not connected".
    const auto status = [=] {
        return connected() ? Engine::shared().browsers().join(", ") + " connected" : QString("Browser not connected");
    };
    const View browsers = hstack({.spacing = 7},
        shape([=] { return connected() ? Tint::green : Tint::orange; }, capsule).size(7), text(status).lineLimit(1))
                              .font(Font{11.5})
                              .ink(Ink::secondary)
                              .onClick([] { SettingsOpener::open("browser"); })
                              .help([=] {
                                  return connected()
                                      ? "agents can fill logins there"
                                      : "install the zelk extension so agents can fill logins in your browser";
                              });
    return hstack({.spacing = 8, .margins = {18, 8, 10, 8}}, browsers, spacer(),
        IconButton(
            "gearshape", "Settings (" + shortcutHint(Qt::CTRL | Qt::Key_Comma) + ")", [] { SettingsOpener::open(); }));
}

}  // namespace

View Sidebar()
{
    // The views below capture the model, and `keep` at the end ties it to the column as well.
    const auto model = std::make_shared<SidebarModel>();
    View list = SidebarList(model);
    // The hairline above the list shows once something has scrolled beneath it. At the top it
    // turns clear instead of being removed, so its one pixel of height stays and the list does not
    // jump.
    const auto scrolled = [scroller = list.as<ScrollView>()] { return scroller->offset() > 0; };
    const View search = searchBar(model, list);
    // The tiles give way during a search, which looks through all shelves, and until the engine is
    // ready.
    return vstack({.spacing = 0}, search,
        ShelfGrid(model).visible([=] { return !model->searching() && Engine::shared().state() == EngineState::ready; }),
        shape([=] { return scrolled() ? Palette::separator : Tint::clear; }).height(1),
        list.overlay(when([=] { return model->nothingFound(); }, [=] { return noResults(model); })), divider(0.6),
        StatusFooter())
        .background(Palette::sidebar)
        .keep(model);
}

}  // namespace zelk
