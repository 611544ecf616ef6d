#include "kit/style/Style.h"

#include "kit/layout/Events.h"
#include "kit/style/Painting.h"
#include "kit/style/Palette.h"
#include "kit/style/Symbols.h"

#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>

namespace zelk {
namespace {

constexpr int menuRadius = 9;
constexpr int menuRowHeight = 26;
constexpr int menuInset = 9;
constexpr int menuColumn = 22;
constexpr int menuSymbol = 14;
constexpr int shortestThumb = 28;

bool hasSymbols(const QWidget* menu)
{
    return menu && std::ranges::any_of(menu->actions(), [](const QAction* action) {
        return !action->property(Style::symbolProperty).toString().isEmpty();
    });
}

int titleIndent(const QStyleOptionMenuItem& item, const QWidget* menu)
{
    return menuInset + menuColumn * (item.menuHasCheckableItems + hasSymbols(menu));
}

void drawMenuItem(QPainter& painter, const QStyleOptionMenuItem& item, const QMenu* menu)
{
    const QRect row = item.rect;
    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        painter.fillRect(
            row.x() + menuInset, row.center().y(), row.width() - 2 * menuInset, 1, Palette::separator.resolved());
        return;
    }
    const QAction* action = menu ? menu->actionAt(row.center()) : nullptr;
    const bool destructive = action && action->property(Style::destructiveProperty).toBool();
    const bool enabled = item.state & QStyle::State_Enabled;
    const bool chosen = enabled && (item.state & QStyle::State_Selected);
    const Color ink = chosen ? Tint::white : !enabled ? Ink::disabled : destructive ? Ink::red : Ink::primary;
    if (chosen)
        fillRounded(painter, row, 5, destructive ? Tint::red : Tint::accent);

    const auto symbolAt = [&](int x, const QString& name, int side, QFont::Weight weight) {
        Symbols::paint(painter, name, QRect(x + (menuSymbol - side) / 2, row.y(), side, row.height()), ink, weight);
    };
    const int indent = row.x() + titleIndent(item, menu);
    if (item.checked)
        symbolAt(row.x() + menuInset, "checkmark", 12, QFont::Bold);
    if (action)
        symbolAt(indent - menuColumn, action->property(Style::symbolProperty).toString(), menuSymbol, QFont::Normal);
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu)
        symbolAt(row.right() - menuSymbol - 4, "chevron.right", 10, QFont::Bold);

    const QRect line(QPoint(indent, row.top()), row.bottomRight() - QPoint(menuInset, 0));
    painter.setFont(item.font);
    painter.setPen(ink.resolved());
    painter.drawText(
        line, Qt::AlignVCenter | Qt::TextHideMnemonic | Qt::TextSingleLine, item.text.section(u'\t', 0, 0));
    painter.setPen((chosen ? Tint::white.opacity(0.8) : Ink::tertiary).resolved());
    painter.drawText(line, Qt::AlignVCenter | Qt::AlignRight, item.text.section(u'\t', 1));
}

Color buttonFill(QStyle::State state)
{
    const bool hovered = (state & QStyle::State_MouseOver) && (state & QStyle::State_Enabled);
    return Ink::primary.opacity(state & QStyle::State_Sunken ? 0.16 : hovered ? 0.11 : 0.075);
}

void drawMenuBarItem(QPainter& painter, const QStyleOptionMenuItem& item)
{
    if (item.state & QStyle::State_Selected)
        fillRounded(painter, item.rect, 5, item.state & QStyle::State_Sunken ? Ink::quaternary : Palette::hover);
    painter.setPen((item.state & QStyle::State_Enabled ? Ink::primary : Ink::disabled).resolved());
    painter.drawText(item.rect, Qt::AlignCenter | Qt::TextHideMnemonic, item.text);
}

}  // namespace

Style::Style()
    : QProxyStyle("fusion")
{
}

void Style::roundWindow(QWidget* window, double radius)
{
    // A little squarer than the painted outline, so that its soft edge is kept.
    window->setMask(roundedPath(window->rect(), radius - 1).toFillPolygon().toPolygon());
}

void Style::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    if (qobject_cast<QScrollBar*>(widget))
        widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
    if (qobject_cast<QMenu*>(widget)) {
        onEvent(widget, [widget](QEvent& event) {
            if (event.type() == QEvent::Resize)
                roundWindow(widget, menuRadius);
            return false;
        });
    }
}

int Style::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    static constexpr std::pair<PixelMetric, int> metrics[] = {
        {PM_ScrollBarExtent, 11},
        {PM_ScrollBarSliderMin, shortestThumb},
        {PM_MenuHMargin, 5},
        {PM_MenuVMargin, 5},
        {PM_MenuPanelWidth, 0},
        {PM_SubMenuOverlap, 2},
        {PM_MenuBarHMargin, 6},
        {PM_MenuBarVMargin, 3},
        {PM_MenuBarItemSpacing, 0},
        {PM_MenuBarPanelWidth, 0},
        {PM_SplitterWidth, 1},
    };
    const auto* found = std::ranges::find(metrics, metric, &std::pair<PixelMetric, int>::first);
    return found != std::end(metrics) ? found->second : QProxyStyle::pixelMetric(metric, option, widget);
}

int Style::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* result) const
{
    static constexpr std::pair<StyleHint, int> hints[] = {
        {SH_LineEdit_PasswordCharacter, u'•'},
        {SH_LineEdit_PasswordMaskDelay, 0},
        {SH_ComboBox_Popup, false},
        {SH_Menu_Scrollable, true},
        {SH_Menu_AllowActiveAndDisabled, false},
        {SH_ScrollBar_ContextMenu, false},
        {SH_ScrollBar_Transient, false},
        {SH_UnderlineShortcut, false},
        {SH_DialogButtonBox_ButtonsHaveIcons, false},
    };
    const auto* found = std::ranges::find(hints, hint, &std::pair<StyleHint, int>::first);
    return found != std::end(hints) ? found->second : QProxyStyle::styleHint(hint, option, widget, result);
}

QSize Style::sizeFromContents(
    ContentsType type, const QStyleOption* option, const QSize& size, const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (item && type == CT_MenuItem) {
        if (item->menuItemType == QStyleOptionMenuItem::Separator)
            return {1, 9};
        return {std::max(120, titleIndent(*item, widget) + size.width() + menuColumn + menuInset), menuRowHeight};
    }
    if (type == CT_PushButton)
        return {std::max(80, size.width() + 28), 28};
    if (type == CT_LineEdit || type == CT_ComboBox || type == CT_ItemViewItem)
        return QProxyStyle::sizeFromContents(type, option, size, widget).expandedTo({0, menuRowHeight});
    if (type == CT_MenuBarItem)
        return {size.width() + 2 * menuInset, 22};
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

QRect Style::subControlRect(
    ComplexControl control, const QStyleOptionComplex* option, SubControl part, const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar)
        return QProxyStyle::subControlRect(control, option, part, widget);

    // A thumb in a groove, without arrows.
    const bool upright = bar->orientation == Qt::Vertical;
    const int length = upright ? bar->rect.height() : bar->rect.width();
    const qint64 whole = std::max<qint64>(1, qint64(bar->maximum) - bar->minimum + bar->pageStep);
    const int thumb = std::min(length, std::max(shortestThumb, int(qint64(length) * bar->pageStep / whole)));
    const int start =
        sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - thumb, bar->upsideDown);
    const auto stretch = [&](int from, int size) {
        return upright ? QRect(0, from, bar->rect.width(), size) : QRect(from, 0, size, bar->rect.height());
    };
    switch (part) {
    case SC_ScrollBarGroove:
        return stretch(0, length);
    case SC_ScrollBarSlider:
        return stretch(start, thumb);
    case SC_ScrollBarSubPage:
        return stretch(0, start);
    case SC_ScrollBarAddPage:
        return stretch(start + thumb, length - start - thumb);
    default:
        return {};
    }
}

QIcon Style::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    static constexpr std::pair<StandardPixmap, const char*> symbols[] = {
        {SP_ArrowBack, "chevron.left"},
        {SP_ArrowForward, "chevron.right"},
        {SP_FileDialogToParent, "chevron.up"},
        {SP_FileDialogNewFolder, "folder.badge.plus"},
    };
    const auto* found = std::ranges::find(symbols, icon, &std::pair<StandardPixmap, const char*>::first);
    return found != std::end(symbols) ? Symbols::icon(found->second, Ink::primary)
                                      : QProxyStyle::standardIcon(icon, option, widget);
}

void Style::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    switch (element) {
    case PE_PanelMenu:
        painter->save();
        painter->fillRect(option->rect, Palette::raised.resolved());
        strokeRounded(*painter, option->rect, menuRadius, Palette::raisedStroke);
        painter->restore();
        return;
    case PE_PanelLineEdit:
        if (const auto* input = qobject_cast<const QLineEdit*>(widget); input && input->hasFrame())
            fillRounded(*painter, option->rect, 6, Palette::field);
        return;
    case PE_PanelButtonCommand:
        fillRounded(*painter, option->rect, capsule, buttonFill(option->state));
        if (option->state & State_HasFocus)
            strokeRounded(*painter, option->rect, capsule, Tint::accent.opacity(0.75), 2);
        return;
    case PE_PanelButtonTool:
        fillRounded(*painter, option->rect, 6, buttonFill(option->state));
        return;
    case PE_Frame:
        strokeRounded(*painter, option->rect, 0, Palette::separator);
        return;
    case PE_FrameMenu:
    case PE_FrameLineEdit:
    case PE_FrameFocusRect:
    case PE_PanelMenuBar:
    case PE_PanelScrollAreaCorner:
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void Style::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    painter->save();
    if (item && element == CE_MenuItem)
        drawMenuItem(*painter, *item, qobject_cast<const QMenu*>(widget));
    else if (item && element == CE_MenuBarItem)
        drawMenuBarItem(*painter, *item);
    else if (element == CE_HeaderSection)
        painter->fillRect(option->rect, Palette::sidebar.resolved());
    else if (element == CE_Splitter)
        painter->fillRect(option->rect, Palette::separator.resolved());
    else if (element != CE_MenuBarEmptyArea && element != CE_MenuEmptyArea)
        QProxyStyle::drawControl(element, option, painter, widget);
    painter->restore();
}

void Style::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    if (control == CC_ComboBox) {
        fillRounded(*painter, option->rect, 7, buttonFill(option->state));
        const QRectF arrow(option->rect.right() - 17, option->rect.y(), 11, option->rect.height());
        return Symbols::paint(*painter, "chevron.up.chevron.down", arrow, Ink::secondary, QFont::DemiBold);
    }
    if (control != CC_ScrollBar)
        return QProxyStyle::drawComplexControl(control, option, painter, widget);
    const bool active = option->state & (State_MouseOver | State_Sunken);
    const int lead = active ? 2 : 4;
    const QRect thumb = subControlRect(control, option, SC_ScrollBarSlider, widget);
    const bool upright = !(option->state & State_Horizontal);
    painter->save();
    fillRounded(*painter, upright ? thumb.adjusted(lead, 3, -2, -3) : thumb.adjusted(3, lead, -3, -2), capsule,
        Ink::full.opacity(active ? 0.42 : 0.22));
    painter->restore();
}

}  // namespace zelk
