#include "kit/layout/Accessibility.h"

#include "kit/controls/Button.h"

#include <QAccessibleWidget>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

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

/// What a field that conceals its text shows in place of these characters: its bullets, or nothing.
QString concealed(const QLineEdit& field, const QString& text)
{
    if (field.echoMode() == QLineEdit::NoEcho)
        return {};
    const auto bullet = QChar(field.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &field));
    return QString(text.size(), bullet);
}

/// Hands an event to the screen reader's bridge, as Qt does when no one filters them.
void pass(QAccessibleEvent* event)
{
    const QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    if (QPlatformAccessibility* bridge = integration ? integration->accessibility() : nullptr;
        bridge && bridge->isActive())
        bridge->notifyAccessibilityUpdate(event);
}

/// Qt tells a screen reader each character typed, pasted or deleted, also in a field that shows only bullets. Such a
/// field's changes go out as the bullets that it shows.
void passConcealed(const QLineEdit& field, QAccessibleEvent* event)
{
    QAccessibleInterface* described = event->accessibleInterface();
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
        QAccessibleTextInsertEvent shown(
            described, inserted->changePosition(), concealed(field, inserted->textInserted()));
        return shown.textInserted().isEmpty() ? void() : pass(&shown);
    }
    case QAccessible::TextRemoved: {
        const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
        QAccessibleTextRemoveEvent shown(
            described, removed->changePosition(), concealed(field, removed->textRemoved()));
        return shown.textRemoved().isEmpty() ? void() : pass(&shown);
    }
    case QAccessible::TextUpdated: {
        const auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
        QAccessibleTextUpdateEvent shown(described, updated->changePosition(), concealed(field, updated->textRemoved()),
            concealed(field, updated->textInserted()));
        return pass(&shown);
    }
    default:
        return pass(event);
    }
}

/// What Qt tells screen readers, but no secret that a field hides, and a field's caret only once they have heard that
/// it has the focus. Qt moves the caret of a field that is being built or that takes the focus first, and a screen
/// reader that hears of the caret first takes that for the focus, and says nothing of the focus that follows.
void filter(QAccessibleEvent* event)
{
    static QPointer<QObject> focused;
    QAccessibleInterface* described = event->accessibleInterface();
    if (event->type() == QAccessible::Focus)
        focused = described ? described->object() : nullptr;
    const auto* field = described ? qobject_cast<const QLineEdit*>(described->object()) : nullptr;
    if (field && event->type() == QAccessible::TextCaretMoved && (!field->hasFocus() || focused != field))
        return;
    if (field && field->echoMode() != QLineEdit::Normal)
        return passConcealed(*field, event);
    pass(event);
}

}  // namespace

void installAccessibility()
{
    QAccessible::installFactory(describe);
    QAccessible::installUpdateHandler(filter);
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
