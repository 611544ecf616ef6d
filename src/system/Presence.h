// Which windows stand for the application in the task bar, and the one way to bring the main window forward.
#pragma once

#include "core/Shared.h"

#include <QString>

#include <functional>

class QWidget;

namespace zelk {

class Presence : public Shared<Presence> {
public:
    Presence() = default;

    /// Opens the main window, or raises it. `app/` sets it.
    std::function<void()> openMain = [] {};
    static void showMain() { shared().openMain(); }

    /// Hears of each window that is adopted. `app/` gives it the application's shortcuts.
    std::function<void(QWidget* window, const QString& identifier)> onAdopt = [](QWidget*, const QString&) {};

    /// Gives a window that is not yet shown its identifier, and keeps it out of the task bar unless it counts or the
    /// desktop can't keep it above the others.
    static void adopt(QWidget* window, const QString& identifier);
    /// The main window, Settings, the import window and the first-run window count.
    static bool counts(const QString& identifier);
};

}  // namespace zelk
