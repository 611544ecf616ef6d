// Works a window as its user does: by the names that a screen reader gives, with real clicks and keys.
// Naming something that is not there fails the test and lists what is. Link zelk_test_ui.
#pragma once

#include "kit/layout/View.h"
#include "support/Printing.h"
#include "support/Waiting.h"

#include <QPointer>

namespace zelk {

class Ui {
public:
    /// A window that somebody else owns. It is shown if it is not yet.
    explicit Ui(QWidget* window);
    /// Shows a view in a window of its own, of the given size or else fitted to it, for as long as the result lives.
    static Ui show(View content, std::optional<QSize> size = {});
    /// Waits for a window with this title.
    static Ui window(const QString& title);
    /// Waits for an alert, a sheet or a popover, and gives the frontmost.
    static Ui front();

    QWidget* widget() const { return m_window; }
    bool isOpen() const;

    // Reading. Only what is shown counts, scrolled into view or not.

    /// Every text in reading order, button titles included.
    QStringList texts() const;
    /// What a screen reader is told of as it appears, unseen.
    QStringList notices() const;
    /// Whether one of the texts contains this.
    bool shows(const QString& part) const;
    /// A control with this name, else a text or anything else with it; null when there is none. A button is also
    /// found by any one of its texts, and `index` chooses among several.
    QWidget* find(const QString& name, int index = 0) const;
    bool has(const QString& name) const { return find(name) != nullptr; }
    bool isEnabled(const QString& name, int index = 0) const;
    /// Of a switch, a check box, a pill, a tab or a `selected` button.
    bool isChecked(const QString& name, int index = 0) const;
    /// What a field holds, also a secure one, or what a picker shows.
    QString value(const QString& name, int index = 0) const;
    QString help(const QString& name, int index = 0) const;
    /// The name of the control with the keyboard's focus; empty for none.
    QString focused() const;
    /// Where it lies in the window.
    QRect frame(const QString& name, int index = 0) const;
    /// Where a text lies, also when a control is named after it, as a field is after its label.
    QRect textFrame(const QString& text) const;

    // Acting. Each delivers the events that follow from it, but does not wait for the service.

    void click(const QString& name, int index = 0) const;
    void click(QWidget* target, Qt::KeyboardModifiers modifiers = {}) const;
    void hover(const QString& name, int index = 0) const;
    /// Types over what a field holds.
    void fill(const QString& name, const QString& text, int index = 0) const;
    /// Types at the caret of whatever has the focus.
    void type(const QString& text) const;
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const;
    void openContextMenu(const QString& name, int index = 0) const;

    /// The titles in the open menu, with "-" for a separator; none when no menu is open.
    static QStringList menuTitles();
    /// Chooses from the open menu. An item with a submenu opens that.
    static void choose(const QString& title);
    static void closeMenu();

    static bool alertIsUp();
    /// Waits for an alert, presses one of its buttons, and gives the texts that it showed.
    static QStringList answerAlert(const QString& button);
    /// Waits for a file panel and chooses a path in it, or cancels. Gives its message.
    static QString answerFilePanel(const std::optional<QString>& path);

    QImage picture() const;
    /// Writes `<stem>-light.png` and `<stem>-dark.png`. QT_SCALE_FACTOR=2 doubles them.
    void savePictures(const QString& stem) const;

    /// Delivers events until views have been built, arranged and retired.
    static void settle();

private:
    QWidget* require(const QString& name, int index) const;
    QPoint pointIn(QWidget* target) const;
    void activate() const;

    QPointer<QWidget> m_window;
    std::shared_ptr<QWidget> m_owned;
};

}  // namespace zelk
