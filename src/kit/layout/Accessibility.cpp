#include "kit/layout/Accessibility.h"

#include "kit/controls/Button.h"

#include <QAccessibleWidget>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QMenu>

namespace zelk {
namespace {

class AccessibleElement final : public QAccessibleWidget,
                                public QAccessibleValueInterface,
                                public QAccessibleTextInterface {
public:
    using QAccessibleWidget::QAccessibleWidget;

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface && amount())
            return static_cast<QAccessibleValueInterface*>(this);
        // A screen reader reads a picker's choice as its text.
        if (type == QAccessible::TextInterface && role() == QAccessible::ComboBox)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // What a picker shows, as text that can't be edited.
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return int(shown().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

    QVariant currentValue() const override { return amount().value_or(Element::Amount()).now; }
    QVariant minimumValue() const override { return amount().value_or(Element::Amount()).least; }
    QVariant maximumValue() const override { return amount().value_or(Element::Amount()).most; }
    QVariant minimumStepSize() const override { return 1; }
    void setCurrentValue(const QVariant&) override {}  // only shown, never set

    QAccessible::Role role() const override
    {
        if (element() && element()->role != QAccessible::NoRole)
            return element()->role;
        if (widget()->isWindow())
            return QAccessible::Window;
        return widget()->accessibleName().isEmpty() ? QAccessible::Client : QAccessible::Grouping;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (!element())
            return {};
        if (kind == QAccessible::Value)
            return element()->spokenValue();
        if (kind == QAccessible::Description && element()->role == QAccessible::ButtonMenu) {
            // The bridge gives a menu button the role of any other, so it says in words what it does.
            const QString help = QAccessibleWidget::text(kind);
            return help.isEmpty() ? QString("opens a menu") : help + ", opens a menu";
        }
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        QString name = widget()->accessibleName();
        if (name.isEmpty())
            name = widget()->isWindow() ? widget()->windowTitle() : element()->spokenText();
        return name.isEmpty() ? widget()->accessibleDescription() : name;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (element())
            element()->describeState(state);
        return state;
    }

    // In reading order, and without the hidden and the retired.
    int childCount() const override { return int(children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        return QAccessible::queryAccessibleInterface(children().value(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(children().indexOf(child->object())) : -1;
    }

    // A choice among several is labelled by its group, whose name a screen reader says as the focus comes into it.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto related = QAccessibleWidget::relations(match);
        QWidget* group = widget()->parentWidget();
        if ((match & QAccessible::Label) && role() == QAccessible::RadioButton && group
            && !group->accessibleName().isEmpty()) {
            if (QAccessibleInterface* label = QAccessible::queryAccessibleInterface(group))
                related.append({label, QAccessible::Label});
        }
        return related;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (button() && button()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override
    {
        if (button() && (name == pressAction() || name == toggleAction()))
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    // Null while the widget is being destroyed.
    Element* element() const { return dynamic_cast<Element*>(object()); }
    Button* button() const { return dynamic_cast<Button*>(object()); }
    std::optional<Element::Amount> amount() const { return element() ? element()->spokenAmount() : std::nullopt; }
    QString shown() const { return element() ? element()->spokenValue() : QString(); }
    /// A menu that it opened follows what it shows, since a popup is in no window's tree of its own.
    QWidgetList children() const
    {
        QWidgetList children = readingOrder(widget());
        for (QMenu* menu : widget()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
            if (menu->isVisible())
                children.append(menu);
        }
        return children;
    }
};

// Kept on the control, since a name can come before or after its placeholder.
constexpr const char* placeholderKey = "zelkPlaceholder";
constexpr const char* namedKey = "zelkNamed";

bool hasOwnName(const QWidget* control)
{
    return control->property(namedKey).toBool()
        || (!control->accessibleName().isEmpty()
            && control->accessibleName() != control->property(placeholderKey).toString());
}

/// A row of choices, such as pills: named by the label beside it, as a single control would be.
bool isChoiceGroup(const QWidget* widget)
{
    return std::ranges::any_of(widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly), [](const QWidget* child) {
        const auto* element = dynamic_cast<const Element*>(child);
        return element && element->role == QAccessible::RadioButton;
    });
}

QAccessibleInterface* describe(const QString&, QObject* object)
{
    auto* element = dynamic_cast<Element*>(object);
    return element ? new AccessibleElement(element) : nullptr;
}

}  // namespace

void installAccessibility()
{
    QAccessible::installFactory(describe);
}

void announceText(QWidget* widget)
{
    if (QAccessible::isActive() && widget->isVisible()) {
        QAccessibleEvent event(widget, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void announceValue(QWidget* widget, double value)
{
    if (QAccessible::isActive() && widget->isVisible()) {
        QAccessibleValueChangeEvent event(widget, value);
        QAccessible::updateAccessibility(&event);
    }
}

void announceChecked(QWidget* widget)
{
    if (QAccessible::isActive() && widget->isVisible()) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(widget, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void announceExpanded(QWidget* widget)
{
    if (!QAccessible::isActive() || !widget->isVisible())
        return;
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);

    // Qt's bridge to AT-SPI passes on no change of this state, so a screen reader would not say that a section folded.
    // The event goes out on the bridge's own connection, from the object that the bridge shows.
    QDBusConnection bridge("a11y");
    QAccessibleInterface* described = QAccessible::queryAccessibleInterface(widget);
    if (!bridge.isConnected() || !described)
        return;
    const QString objects = "/org/a11y/atspi/accessible/";
    auto signal = QDBusMessage::createSignal(
        objects + QString::number(QAccessible::uniqueId(described)), "org.a11y.atspi.Event.Object", "StateChanged");
    QDBusArgument application;
    application.beginStructure();
    application << bridge.baseService() << QDBusObjectPath(objects + "root");
    application.endStructure();
    signal << "expanded" << int(described->state().expanded) << 0 << QVariant::fromValue(QDBusVariant(0))
           << QVariant::fromValue(application);
    bridge.send(signal);
}

void announceNotice(QWidget* widget)
{
    if (QAccessible::isActive() && widget->isVisible()) {
        QAccessibleEvent renamed(widget, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
        QAccessibleEvent shown(widget, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

void labelControls(QWidget* widget, const QString& label)
{
    for (QWidget* control : widget->findChildren<QWidget*>() + QWidgetList{widget}) {
        if (isChoiceGroup(control) && !hasOwnName(control))
            nameControl(control, label);
        if (!(control->focusPolicy() & Qt::TabFocus) || hasOwnName(control))
            continue;
        const auto* element = dynamic_cast<Element*>(control);
        if (!element || (element->spokenText().isEmpty() && control->accessibleDescription().isEmpty()))
            nameControl(control, label);
    }
}

void nameControl(QWidget* control, const QString& name)
{
    control->setProperty(namedKey, true);
    control->setAccessibleName(name);
    speakPlaceholder(control, control->property(placeholderKey).toString());
}

void speakPlaceholder(QWidget* input, const QString& placeholder)
{
    const QString before = input->property(placeholderKey).toString();
    input->setProperty(placeholderKey, placeholder);
    if (!input->property(namedKey).toBool())
        input->setAccessibleName(placeholder);
    else if (input->accessibleDescription().isEmpty() || input->accessibleDescription() == before)
        input->setAccessibleDescription(placeholder);
}

}  // namespace zelk
