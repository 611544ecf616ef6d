/*
 * Ties one line of the sidebar to a route: a left press sends the window to that route, and the
 * line counts as selected as long as the shared UI state holds it. Selection and the model's
 * `listFocused` together choose the highlight, the state told to a screen reader and the moment
 * its focus is announced. The row never takes the keyboard's focus itself; it speaks for the list
 * that has it.
 */
#include "features/vault/sidebar/SelectableRow.h"

#include "kit/style/Palette.h"
#include "shell/UIState.h"

#include <QMouseEvent>

namespace zelk {

SelectableRow::SelectableRow(std::shared_ptr<SidebarModel> model, Route route, int height, Value<QString> name)
    : Stack(Qt::Horizontal, {.spacing = 10, .margins = {outerInset + innerInset, 0}})
    , m_model(std::move(model))
    , m_route(std::move(route))
    , m_name(std::move(name))
{
    role = QAccessible::ListItem;
    horizontal.fills = true;
    vertical.min = vertical.max = height;
    watch(this, [this] { m_selected = UIState::shared().route() == m_route; });
    // Either half can change last, the route or the list's focus, so both are watched as one
    // condition. The handler also runs when it turns false, which is why `announceFocus` tests it
    // again.
    onChange(this, [this] { return m_selected() && m_model->listFocused(); }, [this](bool) { announceFocus(); });
}

void SelectableRow::describeState(QAccessible::State& state) const
{
    state.selectable = state.focusable = true;
    state.selected = m_selected.peek();
    state.focused = state.selected && m_model->listFocused.peek();
}

/// The list keeps the keyboard's focus, since rows come and go. To a screen reader it is on the selected one.
void SelectableRow::announceFocus()
{
    if (QAccessible::isActive() && m_selected.peek() && m_model->listFocused.peek()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void SelectableRow::paint(QPainter& painter)
{
    const QRect highlight = bounds().marginsRemoved(Insets(outerInset, 1));
    // Selection wins over hovering, so the selected row does not change under the pointer.
    if (m_selected())
        fillRounded(painter, highlight, 8, m_model->listFocused() ? Palette::focusedRow : Palette::selectedRow);
    else if (isHovered())
        fillRounded(painter, highlight, 8, Palette::card);
}

void SelectableRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        UIState::shared().go(m_route);
}

void SelectableRow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the first press of a double click as an ordinary one, so the route is already this
    // row's. The action may be unset.
    if (event->button() == Qt::LeftButton && doubleClicked)
        doubleClicked();
}

void SelectableRow::showEvent(QShowEvent*)
{
    // A row made while its route is already shown has no later change to announce it.
    announceFocus();
}

}  // namespace zelk
