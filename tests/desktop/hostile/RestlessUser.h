// Someone who clicks, types and closes at random, and prefers the controls that they have tried least.
#pragma once

#include "desktop/fixture/Controls.h"
#include "desktop/hostile/Dice.h"

namespace zelk {

class RestlessUser {
public:
    RestlessUser(Desktop& desktop, Controls& controls, quint32 seed);

    /// Looks at the window in front.
    void look();
    /// Makes the next look a real one.
    void forget();
    /// Does one thing to what was last seen, and says what.
    QString act();

    /// How often each control was clicked, by its role and name.
    const QMap<QString, int>& clicks() const { return m_clicks; }

    bool knowsPassword = false;

private:
    struct Memory {
        QList<Control> controls;
        qsizetype movesLeft = 0;
    };

    QString useControl();
    QString openEntry();
    QString clickAnywhere();
    QString openContextMenu();
    QString scroll();
    QString pressKeys();
    QString useShortcut();
    QString close();
    QString resize();
    QString switchWindow();
    QString useTray();
    QString useNotification();
    QString answerFilePanel();
    QString enterPassword();

    QString textFor(const Control& field);
    void enter(const QString& text);
    void chooseFromMenu();
    QPoint somewhere();
    bool sees(const QString& name) const;
    void xdotool(const QString& commands);

    Desktop& m_desktop;
    Controls& m_controls;
    Dice m_dice;
    QMap<QString, Memory> m_memories;  // by X window
    QList<Control> m_seen;  // the window, then what is in it
    QMap<QString, int> m_clicks;
};

}  // namespace zelk
