/*
 * Plays a user by sending random mouse and key input through xdotool. look() fills m_seen, from
 * memory or from the screen, and act() makes one weighted move on it, so look() comes first. The
 * first control in m_seen is the window itself, whose name and area decide which moves are likely
 * and where clicks land. Moves that tend to change what is shown call forget(), so that the next
 * look reads the screen again.
 */
#include "desktop/hostile/RestlessUser.h"

#include "desktop/hostile/HostileService.h"

namespace zelk {
namespace {

// Without the desktop's own menus and its other workspaces, where a stray click would start programs or lose windows.
constexpr auto windowManagerRules = R"(<openbox_config xmlns="http://openbox.org/3.4/rc">
  <desktops><number>1</number></desktops>
  <keyboard><keybind key="A-F4"><action name="Close"/></keybind></keyboard>
  <mouse><context name="Client">
    <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
  </context></mouse>
</openbox_config>)";

QString moveTo(QPoint point)
{
    // Positions left of or above the screen become 0, as a leading minus would read as an option.
    // The space at the end lets a caller append the next command: (-5, 20) gives "mousemove 0 20
    // ".
    return QString("mousemove %1 %2 ").arg(std::max(point.x(), 0)).arg(std::max(point.y(), 0));
}

QString label(const Control& control)
{
    return control.role + " “" + control.name.left(32).simplified() + "”";
}

/// A row, whose name lists what it shows, is the same control whatever is in it.
QString identity(const Control& control)
{
    // A “list item” called “Bank, me” and 48 high becomes “list item48”, and shares its click
    // count with other such rows of that height.
    return control.name.contains(", ") ? control.role + QString::number(control.area.height()) : label(control);
}

}  // namespace

RestlessUser::RestlessUser(Desktop& desktop, Controls& controls, quint32 seed)
    : m_desktop(desktop)
    , m_controls(controls)
    , m_dice(seed, 2)
{
    // The rules must be written before openbox is told to read them again.
    desktop.write(".config/openbox/rc.xml", windowManagerRules);
    desktop.run("openbox", {"--reconfigure"});
    for (const char* program : {"xdg-open", "canberra-gtk-play"})
        desktop.write(QString("bin/") + program, "#!/bin/sh\n");
}

void RestlessUser::forget()
{
    // Leaves m_seen alone, because act() still names its first control after a move that forgot.
    m_memories.clear();
}

void RestlessUser::look()
{
    // A look takes as long as several moves, the longer the more there is to see, so the user goes by memory between.
    constexpr int controlsPerMove = 40;
    // A window that gets the focus for the first time has an empty memory, and so is really looked
    // at.
    Memory& memory = m_memories[m_desktop.run("xdotool", {"getwindowfocus"})];
    if (memory.controls.isEmpty() || memory.movesLeft-- <= 0) {
        memory.controls = m_controls.inFront();
        // With 100 controls this is 2 + 100 / 40 = 4: the next four looks at this window come from
        // memory, and the fifth reads the screen.
        memory.movesLeft = 2 + memory.controls.size() / controlsPerMove;
    }
    m_seen = memory.controls;
}

QString RestlessUser::act()
{
    // With no window there is no first control, which the moves further down rely on.
    if (m_seen.isEmpty())
        return m_dice.oneIn(2) ? switchWindow() : useTray();
    // Checked ahead of the random moves, since those would click in the panel.
    if (sees("Look in:"))
        return answerFilePanel();
    const bool atPrompt = m_seen.first().name == u"Authenticate";
    // Now and then even a user who knows the password falls through to the random moves, so that
    // prompts are also closed or misused.
    if (atPrompt && knowsPassword && !m_dice.oneIn(4))
        return enterPassword();

    struct Move {
        double weight;
        QString (RestlessUser::*make)();
    };
    const bool atMain = m_seen.first().name == u"zelk";
    // Weights count relative to their sum. In the main window that is 98, of which closing has 1;
    // elsewhere it is 100.5, of which closing has 16, so that dialogs go away and the main window
    // mostly stays. A weight of 0 rules out opening an entry where there is no list of them.
    const Move moves[] = {
        {atMain ? 8. : 0., &RestlessUser::openEntry},
        {55, &RestlessUser::useControl},
        {6, &RestlessUser::clickAnywhere},
        {4, &RestlessUser::openContextMenu},
        {5, &RestlessUser::scroll},
        {8, &RestlessUser::pressKeys},
        {atMain ? 5. : 0.5, &RestlessUser::useShortcut},
        {atMain ? 1. : 16., &RestlessUser::close},
        {1, &RestlessUser::resize},
        {2, &RestlessUser::switchWindow},
        {1.5, &RestlessUser::useTray},
        {1.5, &RestlessUser::useNotification},
    };
    // The window is named as it was last seen, though the move may have closed it.
    return std::invoke(m_dice.weighted(moves).make, this) + " in " + label(m_seen.first());
}

QString RestlessUser::useControl()
{
    static const QStringList passive{"label", "frame", "dialog", "filler", "panel", "image", "separator", "menu bar"};
    struct Choice {
        double weight;
        Control control;
    };
    QList<Choice> choices;
    for (const Control& control : m_seen) {
        // A control that is scrolled out of sight still has a position, and a click there would
        // hit something else.
        const bool inView = m_seen.first().area.contains(control.area.center());
        const double appeal = control.name.startsWith("Quit") ? 0.1 : 1;
        // The more often a control was clicked, the less it weighs: 1 when new, 0.25 after three
        // clicks. One whose name starts with “Quit” starts at 0.1, so that a run isn't cut short
        // too often.
        if (control.enabled && inView && !passive.contains(control.role))
            choices.append({appeal / (1 + m_clicks.value(identity(control))), control});
    }
    if (choices.isEmpty())
        return close();

    const Control control = m_dice.weighted(choices).control;
    ++m_clicks[identity(control)];
    // The last number is the mouse button, the one before it the number of clicks, so "2 1" is a
    // double click with the left button.
    xdotool(moveTo(control.area.center()) + "click --delay 1 --repeat " + (m_dice.oneIn(8) ? "2 1" : "1 1"));
    if (control.role.endsWith("text")) {
        // Selecting what is there makes the new text replace it. Without that, the text lands
        // somewhere in the old contents.
        if (!m_dice.oneIn(4))
            xdotool("key ctrl+a");
        m_desktop.type(textFor(control));
        if (m_dice.oneIn(3))
            m_desktop.press("Return");
    } else if (control.role.contains("menu") || control.role == u"combo box") {
        chooseFromMenu();
    } else if (m_dice.oneIn(3)) {
        // Otherwise the next move may go by what was there before this click, and meet something
        // else.
        forget();
    }
    return "uses " + label(control);
}

QString RestlessUser::openEntry()
{
    QList<Control> rows = m_seen;
    rows.removeIf([](const Control& control) { return control.role != u"list item"; });
    if (rows.isEmpty())
        return useControl();
    const Control row = m_dice.pick(rows);
    // The click selects the row, and half the time ctrl+e follows at once in the same run of
    // xdotool.
    xdotool(moveTo(row.area.center()) + "click --delay 1 1" + (m_dice.oneIn(2) ? " key ctrl+e" : ""));
    forget();
    return "opens " + label(row);
}

QString RestlessUser::textFor(const Control& field)
{
    static const std::pair<QString, QString> fitting[] = {{"PIN", "135790"}, {"number", "4242424242424242"},
        {"MM", "1239"}, {"CVC", "123"}, {"otpauth", "otpauth://totp/a?secret=" + secretMark}, {"site", typedDomain}};
    // Mostly a text that fits, so that forms can get past their checks; otherwise, or where no
    // word matches, one of the odd texts at the end.
    if (!m_dice.oneIn(4)) {
        if (field.window.startsWith("New site"))
            return typedDomain;
        if (knowsPassword && field.name.contains("password", Qt::CaseInsensitive) && m_dice.oneIn(2))
            return Desktop::password;
        // The first word found in the name wins, whatever its case: “Card number” gets the 16
        // digits.
        for (const auto& [word, text] : fitting) {
            if (field.name.contains(word, Qt::CaseInsensitive))
                return text;
        }
    }
    // Three of the nine are secretMark, which the test later searches for in the application's
    // output, log and settings.
    return m_dice.pick({secretMark, secretMark, secretMark, "git", " ", "é𝒳", "<b>&%1", "a.example, b", "135790"});
}

QString RestlessUser::clickAnywhere()
{
    // A second position between press and release turns the click into a drag.
    xdotool(moveTo(somewhere()) + "mousedown 1 " + (m_dice.oneIn(3) ? moveTo(somewhere()) : "") + "mouseup 1");
    return "clicks anywhere";
}

QString RestlessUser::openContextMenu()
{
    const Control control = m_dice.pick(m_seen);
    xdotool(moveTo(control.area.center()) + "click --delay 1 3");
    chooseFromMenu();
    return "opens the menu of " + label(control);
}

// Steps down one to seven items and takes the one it reaches, without knowing what the menu holds.
void RestlessUser::chooseFromMenu()
{
    // One that stays open meets whatever the service does next.
    if (!m_dice.oneIn(5))
        xdotool("key" + QString(" Down").repeated(1 + m_dice.below(7)) + " Return");
    forget();
}

QString RestlessUser::scroll()
{
    // X reports the wheel as buttons: 4 is up and 5 is down.
    xdotool(moveTo(somewhere()) + "click --delay 1 --repeat 8 " + (m_dice.oneIn(3) ? "4" : "5"));
    return "scrolls";
}

QString RestlessUser::pressKeys()
{
    QString keys;
    // Presses at least one key, then goes on until the dice end it. Keys listed more than once
    // come up more often.
    do {
        keys += ' '
            + m_dice.pick({"Tab", "Tab", "Tab", "shift+Tab", "space", "Return", "Return", "Escape", "Up", "Down",
                "Down", "Left", "Right", "Home", "End", "Next", "BackSpace", "ctrl+v", "ctrl+z", "Menu"});
    } while (!m_dice.oneIn(3));
    xdotool("key" + keys);
    return "presses" + keys;
}

QString RestlessUser::useShortcut()
{
    const QString key = m_dice.pick({"n", "n", "comma", "i", "i", "0", "e", "e", "f", "Return", "q"});
    // The shortcut may open another view, so what was remembered is dropped.
    forget();
    xdotool("key ctrl+" + key);
    return "presses ctrl+" + key;
}

QString RestlessUser::close()
{
    const QString key = m_dice.pick({"alt+F4", "ctrl+w", "Escape"});
    xdotool("key " + key);
    return "closes with " + key;
}

QString RestlessUser::resize()
{
    forget();
    xdotool("getactivewindow windowsize " + m_dice.pick({"1 1", "900 600", "1200 800"}));
    return "resizes";
}

QString RestlessUser::switchWindow()
{
    const QStringList windows =
        m_desktop.run("xdotool", {"search", "--onlyvisible", "--class", "zelk"}).split('\n', Qt::SkipEmptyParts);
    // With no visible window there is nothing to pick from, and the move does nothing.
    if (!windows.isEmpty())
        xdotool("windowactivate " + m_dice.pick(windows));
    return "switches windows";
}

QString RestlessUser::useTray()
{
    m_desktop.clickTrayIcon();
    return "clicks the tray icon";
}

QString RestlessUser::useNotification()
{
    // The script stands in for the menu in which dunst offers a notification's actions: it prints
    // the first, second or third line that it is given, or nothing if there are fewer. It must be
    // in place before the menu is asked for.
    m_desktop.write("bin/choose-action", "#!/bin/sh\nsed -n " + QByteArray::number(1 + m_dice.below(3)) + "p\n");
    m_desktop.run("dunstctl", {"context"});
    m_desktop.run("dunstctl", {"close-all"});
    return "answers a notification";
}

/// The panel reaches the whole machine, so nothing is clicked in it.
QString RestlessUser::answerFilePanel()
{
    // Written anew each time, so that the file is there whatever became of the last one.
    const QString file = m_desktop.write("logins.csv", exportedLogins);
    if (m_dice.oneIn(4)) {
        xdotool("key Escape");
        return "cancels the file panel";
    }
    enter(file);
    return "chooses a file";
}

QString RestlessUser::enterPassword()
{
    enter(Desktop::password);
    return "enters the password";
}

void RestlessUser::enter(const QString& text)
{
    // Selects what the field holds, so that the text replaces it and isn't added to it.
    m_desktop.press("ctrl+a");
    m_desktop.type(text);
    m_desktop.press("Return");
}

QPoint RestlessUser::somewhere()
{
    // Needs a window in m_seen. An empty area counts as 1 by 1, so the dice are never asked for a
    // number below 0 or less.
    const QRect window = m_seen.first().area;
    const int x = m_dice.below(std::max(window.width(), 1));
    return window.topLeft() + QPoint(x, m_dice.below(std::max(window.height(), 1)));
}

bool RestlessUser::sees(const QString& name) const
{
    return std::ranges::count(m_seen, name, &Control::name) > 0;
}

void RestlessUser::xdotool(const QString& commands)
{
    // Splits at every single space, so two in a row would pass an empty argument, and text with
    // spaces can't be typed this way. That goes through Desktop::type().
    m_desktop.run("xdotool", commands.split(' '));
}

}  // namespace zelk
