/*
 * Finds widgets by their accessible names and works them with simulated input. Readers settle
 * first, then walk shownIn, the flattened reading order, and look at names and roles. Lookups that
 * must succeed go through require, which throws when find has nothing. Mouse actions get their
 * position from pointIn, which activates the window and scrolls the target into view, and they
 * settle again afterwards so that the next call sees the result. m_window turns null when the
 * window is deleted, and settling can bring that about, so it is checked again after events have
 * run.
 */
#include "support/Ui.h"

#include "kit/controls/Button.h"
#include "kit/controls/Text.h"
#include "kit/layout/ScrollView.h"
#include "kit/layout/ViewWindow.h"
#include "kit/style/Motion.h"
#include "kit/style/Theme.h"

#include <QFileDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace zelk {
namespace {

QAccessibleInterface& described(QWidget* widget)
{
    return *QAccessible::queryAccessibleInterface(widget);
}

QString nameOf(QWidget* widget)
{
    return described(widget).text(QAccessible::Name);
}

bool isControl(const QWidget* widget)
{
    // Whatever Tab can reach counts, so a widget that takes the focus by click alone does not.
    return widget->focusPolicy() & Qt::TabFocus;
}

// Goes depth first, each widget before its own children, and leaves out the starting widget. Null
// gives an empty list, so a closed window simply shows nothing.
QWidgetList shownIn(const QWidget* widget)
{
    QWidgetList all;
    if (widget) {
        for (QWidget* child : readingOrder(widget))
            all << child << shownIn(child);
    }
    return all;
}

QWidget* awaitWindow(const std::function<QWidget*()>& look, const std::string& what)
{
    if (!eventually([&] { return look() != nullptr; }))
        throw std::runtime_error("never appeared: " + what);
    // No events run between the successful check and this second look, so it finds the same
    // window.
    return look();
}

QWidget* shownAlert()
{
    // Only the topmost modal is considered: an alert underneath another modal widget does not
    // count.
    auto* modal = dynamic_cast<Element*>(QApplication::activeModalWidget());
    return modal && modal->role == QAccessible::AlertMessage ? modal : nullptr;
}

QMenu* openMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

/// As it reads: without the mark of its mnemonic, and with a doubled "&" as one.
QString titleOf(const QAction* action)
{
    if (action->isSeparator())
        return "-";
    QString title;
    const QString marked = action->text();
    for (qsizetype at = 0; at < marked.size(); ++at) {
        // Skips a "&" and takes the character after it as it is: "&Save" gives "Save", and "Cut &&
        // Paste" gives "Cut & Paste". A lone "&" at the end is dropped.
        if (marked[at] == u'&' && ++at == marked.size())
            break;
        title.append(marked[at]);
    }
    return title;
}

}  // namespace

Ui::Ui(QWidget* window)
    : m_window(window->window())
{
    // Comes before show, so that it already holds when the window appears. It is a global setting,
    // and nothing here turns it on again.
    Motion::setEnabled(false);
    m_window->show();
    activate();
}

Ui Ui::show(View content, std::optional<QSize> size)
{
    const auto window =
        std::make_shared<ViewWindow>(content, size ? ViewWindow::Sizing::resizable : ViewWindow::Sizing::fitsContent);
    // The size must be set before the constructor below, which shows the window.
    if (size)
        window->resize(*size);
    Ui ui(window.get());
    // Copies of the result share the window, which lives until the last of them is gone.
    ui.m_owned = window;
    return ui;
}

Ui Ui::window(const QString& title)
{
    const auto look = [&]() -> QWidget* {
        for (QWidget* candidate : QApplication::topLevelWidgets()) {
            if (candidate->isVisible() && candidate->windowTitle() == title)
                return candidate;
        }
        return nullptr;
    };
    return Ui(awaitWindow(look, "the window " + title.toStdString()));
}

Ui Ui::front()
{
    const auto look = [] {
        // A popup comes first because it may have been opened from a modal window, and then lies
        // above it.
        return QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                 : QApplication::activeModalWidget();
    };
    return Ui(awaitWindow(look, "an alert, a sheet or a popover"));
}

bool Ui::isOpen() const
{
    // Lets a pending deletion happen, after which m_window is null.
    settle();
    return m_window && m_window->isVisible();
}

// Each flushEvents goes through the queue four times, so this makes twenty passes.
void Ui::settle()
{
    // Arranging can build a list's rows, which are arranged in turn.
    for (int round = 0; round < 5; ++round)
        flushEvents();
}

void Ui::activate() const
{
    settle();
    if (!m_window || m_window->isActiveWindow() || m_window->windowType() == Qt::Popup
        || m_window->windowType() == Qt::ToolTip)
        return;
    // Another modal window blocks this one, so waiting for it to become active could fail.
    if (const QWidget* modal = QApplication::activeModalWidget(); modal && modal != m_window)
        return;
    m_window->activateWindow();
    // Also stops waiting if the window closes or hides meanwhile, as it could then never become
    // active.
    EXPECT_TRUE(eventually([this] { return !m_window || !m_window->isVisible() || m_window->isActiveWindow(); }));
    settle();
}

QStringList Ui::texts() const
{
    settle();
    QStringList texts;
    for (QWidget* widget : shownIn(m_window)) {
        if (described(widget).role() == QAccessible::StaticText) {
            const auto* element = dynamic_cast<Element*>(widget);
            texts.append(element ? element->spokenText() : nameOf(widget));
        }
    }
    texts.removeAll(QString());
    return texts;
}

QStringList Ui::notices() const
{
    settle();
    QStringList notices;
    // Looks at all descendants, so that a notice counts even where the reading order leaves it
    // out.
    for (QWidget* widget : m_window->findChildren<QWidget*>()) {
        if (widget->isVisible() && described(widget).role() == QAccessible::Notification)
            notices.append(nameOf(widget));
    }
    return notices;
}

bool Ui::shows(const QString& part) const
{
    // The match is case-sensitive and within one text; words spread over two texts are not found
    // together.
    return !texts().filter(part).isEmpty();
}

// Sorts the matches into three groups and answers from the first that is not empty: controls, then
// buttons around a match, then the rest. `index` counts within that group alone: with one field
// and two labels called "Name", index 0 is the field and index 1 gives null, not a label.
QWidget* Ui::find(const QString& name, int index) const
{
    settle();
    QWidgetList controls;
    QWidgetList holders;
    QWidgetList others;
    for (QWidget* widget : shownIn(m_window)) {
        // A control may also be named by its accessible description; for other widgets only the
        // name counts.
        if (nameOf(widget) != name && !(isControl(widget) && widget->accessibleDescription() == name))
            continue;
        QWidget* holder = widget;
        // Starts at the match itself, so a Button that Tab cannot reach is its own holder.
        while (holder != m_window && !dynamic_cast<Button*>(holder))
            holder = holder->parentWidget();
        if (isControl(widget))
            controls.append(widget);
        else if (holder != m_window)
            holders.append(holder);
        else
            others.append(widget);
    }
    return (!controls.isEmpty() ? controls : !holders.isEmpty() ? holders : others).value(index);
}

// Never returns null, so callers use the result unchecked. The exception lists the names shown,
// without blanks or repeats.
QWidget* Ui::require(const QString& name, int index) const
{
    if (QWidget* found = find(name, index))
        return found;
    QStringList names;
    for (QWidget* widget : shownIn(m_window))
        names.append(nameOf(widget));
    names.removeAll(QString());
    names.removeDuplicates();
    throw std::runtime_error(("nothing is named \"" + name + "\" among: " + names.join(" | ")).toStdString());
}

bool Ui::isEnabled(const QString& name, int index) const
{
    return require(name, index)->isEnabled();
}

bool Ui::isChecked(const QString& name, int index) const
{
    return described(require(name, index)).state().checked;
}

QString Ui::value(const QString& name, int index) const
{
    QWidget* control = require(name, index);
    // The text is read from the field itself, because the accessible value of a password field is
    // masked.
    if (const auto* input = qobject_cast<QLineEdit*>(control))
        return input->text();
    if (const auto* editor = qobject_cast<QPlainTextEdit*>(control))
        return editor->toPlainText();
    return described(control).text(QAccessible::Value);
}

QString Ui::help(const QString& name, int index) const
{
    QWidget* named = require(name, index);
    if (!named->accessibleDescription().isEmpty())
        return named->accessibleDescription();
    // Climbs to the nearest ancestor with a tooltip, at most to the window, whose own may be
    // empty.
    while (named->toolTip().isEmpty() && !named->isWindow())
        named = named->parentWidget();
    return named->toolTip();
}

QString Ui::focused() const
{
    settle();
    // Asks this window rather than the application, so there is an answer even while another
    // window is active.
    QWidget* focus = m_window ? m_window->focusWidget() : nullptr;
    return focus && focus != m_window ? nameOf(focus) : QString();
}

QRect Ui::frame(const QString& name, int index) const
{
    QWidget* named = require(name, index);
    const auto* element = dynamic_cast<Element*>(named);
    // An element's bounds can differ from its widget's rectangle. With bounds at (2, 3) in a
    // widget at (100, 50) of the window, the frame starts at (102, 53).
    return (element ? element->bounds() : named->rect()).translated(named->mapTo(m_window, QPoint()));
}

QRect Ui::textFrame(const QString& text) const
{
    settle();
    for (QWidget* widget : shownIn(m_window)) {
        // Does not use find, which would prefer a control of the same name to the text.
        if (const auto* element = dynamic_cast<Element*>(widget);
            element && element->role == QAccessible::StaticText && element->spokenText() == text)
            return element->bounds().translated(widget->mapTo(m_window, QPoint()));
    }
    throw std::runtime_error(("no text \"" + text + "\" is shown").toStdString());
}

QPoint Ui::pointIn(QWidget* target) const
{
    // Activating, scrolling and settling all run events, and these may rebuild views and delete
    // the target. The position is worked out last, since scrolling moves it.
    const QPointer alive(target);
    activate();
    if (alive)
        scrollTo(target);
    settle();
    if (!alive)
        throw std::runtime_error("the view went away before it could be reached");
    const auto* element = dynamic_cast<Element*>(target);
    return target->mapTo(m_window, (element ? element->bounds() : target->rect()).center());
}

void Ui::click(const QString& name, int index) const
{
    // Done before the lookup, so that views replaced on activation are not the ones found.
    activate();
    click(require(name, index));
}

void Ui::click(QWidget* target, Qt::KeyboardModifiers modifiers) const
{
    const QPoint point = pointIn(target);
    // Sent to the native window rather than the target, so Qt decides who is hit: something lying
    // on top gets the click, as it would from a user.
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, modifiers, point);
    settle();
}

void Ui::hover(const QString& name, int index) const
{
    const QPoint point = pointIn(require(name, index));
    QTest::mouseMove(m_window->windowHandle(), point);
    settle();
}

void Ui::fill(const QString& name, const QString& text, int index) const
{
    click(name, index);
    press(Qt::Key_A, Qt::ControlModifier);
    // Typing replaces the selection, but an empty text types nothing, so the selection has to be
    // deleted.
    if (text.isEmpty())
        press(Qt::Key_Backspace);
    type(text);
}

void Ui::type(const QString& text) const
{
    activate();
    // Goes by code points, so that a character outside the basic plane, two QChars long, arrives
    // as one key event.
    for (const char32_t point : text.toUcs4()) {
        // Looked up for each character, because the one before may have moved the focus or closed
        // the window.
        QWidget* focus = m_window ? m_window->focusWidget() : nullptr;
        if (!focus)
            throw std::runtime_error("nothing has the focus");
        const Qt::Key key = point == '\n' ? Qt::Key_Return : point == ' ' ? Qt::Key_Space : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, focus, key, QString::fromUcs4(&point, 1), {});
    }
    settle();
}

void Ui::press(Qt::Key key, Qt::KeyboardModifiers modifiers) const
{
    activate();
    if (!m_window)
        throw std::runtime_error("the window is gone");
    // Goes through the window, unlike type, so that shortcuts and open popups get their turn
    // before the focused widget.
    QTest::keyClick(m_window->windowHandle(), key, modifiers);
    settle();
}

void Ui::openContextMenu(const QString& name, int index) const
{
    const QPoint point = pointIn(require(name, index));
    // The deepest widget at the point gets the event; if it ignores it, Qt passes it on to the
    // parents.
    QWidget* under = m_window->childAt(point);
    QContextMenuEvent event(QContextMenuEvent::Mouse, under->mapFrom(m_window, point), m_window->mapToGlobal(point));
    QApplication::sendEvent(under, &event);
    settle();
}

QStringList Ui::menuTitles()
{
    QStringList titles;
    if (const QMenu* menu = openMenu()) {
        for (QAction* action : menu->actions()) {
            // QMenu gives no geometry to hidden actions or to separators that it collapses, so
            // neither is listed.
            if (!menu->actionGeometry(action).isEmpty())
                titles.append(titleOf(action));
        }
    }
    return titles;
}

void Ui::choose(const QString& title)
{
    QMenu* menu = openMenu();
    for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
        if (titleOf(action) == title && action->isEnabled()) {
            menu->setActiveAction(action);
            // Making an item with a submenu active is enough to open that, and the next call then
            // works in it.
            if (!action->menu())
                QTest::keyClick(menu, Qt::Key_Return);
            return settle();
        }
    }
    throw std::runtime_error(("cannot choose \"" + title + "\" among: " + menuTitles().join(" | ")).toStdString());
}

void Ui::closeMenu()
{
    // An open submenu is the active popup before its parent, so menus close from the innermost
    // outwards.
    while (QMenu* menu = openMenu())
        menu->close();
    settle();
}

bool Ui::alertIsUp()
{
    settle();
    return shownAlert() != nullptr;
}

QStringList Ui::answerAlert(const QString& button)
{
    const Ui alert(awaitWindow(shownAlert, "an alert"));
    // Read before the click, which may close the alert.
    const QStringList texts = alert.texts();
    alert.click(button);
    return texts;
}

QString Ui::answerFilePanel(const std::optional<QString>& path)
{
    const auto look = [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); };
    auto* panel = static_cast<QFileDialog*>(awaitWindow(look, "a file panel"));
    QString message;
    for (const QWidget* part : panel->findChildren<QWidget*>()) {
        if (const auto* shown = dynamic_cast<const TextElement*>(part))
            message = shown->spokenText();
    }
    if (path) {
        // Otherwise an existing file would bring up a further question that nobody answers.
        panel->setOption(QFileDialog::DontConfirmOverwrite);
        panel->findChild<QLineEdit*>("fileNameEdit")->setText(*path);
    }
    // QFileDialog makes accept protected, while QDialog has it public; being virtual, the call
    // still runs the file dialog's own.
    path ? static_cast<QDialog*>(panel)->accept() : panel->reject();
    settle();
    return message;
}

QImage Ui::picture() const
{
    settle();
    return m_window->grab().toImage();
}

void Ui::savePictures(const QString& stem) const
{
    QDir().mkpath(QFileInfo(stem).path());
    for (const auto& [appearance, suffix] : {std::pair(Appearance::light, "-light"), {Appearance::dark, "-dark"}}) {
        // Takes effect in the picture because picture settles before it grabs.
        Theme::force(appearance);
        EXPECT_TRUE(picture().save(stem + suffix + ".png"));
    }
    // Lifts the forced appearance, which would otherwise carry over into later tests.
    Theme::force(std::nullopt);
}

}  // namespace zelk
