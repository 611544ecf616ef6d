// The application's item in the desktop's tray: a mark with a tooltip, and a click that opens its panel.
#pragma once

#include <QIcon>
#include <QPoint>
#include <QRect>

#include <functional>

namespace zelk {

class TrayItem {
public:
    /// A line of the menu that some trays show of their own: a command, a line that only tells when it has no
    /// action, and a separator when it has no title either.
    struct MenuItem {
        QString title;
        std::function<void()> action;

        bool isSeparator() const { return title.isEmpty() && !action; }
    };

    struct Look {
        QIcon icon;
        /// The tooltip's line under the application's name.
        QString status;
        /// Whether the vault waits for the user, which some trays mark.
        bool needsAttention = false;
        QList<MenuItem> menu;
    };

    virtual ~TrayItem() = default;

    virtual void show(const Look& look) = 0;
    /// Where the item is on screen, as the tray tells; empty where it does not.
    virtual QRect geometry() const = 0;

    /// A click on the item, at the point on screen that the tray gives, or a null point where it gives none.
    std::function<void(QPoint)> onActivate;
};

}  // namespace zelk
