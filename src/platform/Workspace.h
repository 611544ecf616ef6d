// The desktop around us: other applications, files, settings, sound and appearance.
#pragma once

#include "core/Observe.h"
#include "platform/TrayItem.h"

#include <QIcon>
#include <QList>
#include <QUrl>

#include <memory>

class QWidget;

namespace zelk {

struct Application {
    /// Its bundle identifier: here, the desktop entry's id or the window class.
    QString id;
    /// Never empty: the id stands in.
    QString name;
    bool operator==(const Application&) const = default;
};

class Workspace {
public:
    enum class SettingsPane { notifications, accessibility, screenRecording, loginItems };

    virtual ~Workspace() = default;

    /// The installed application with this identifier, as of now.
    virtual std::optional<Application> application(const QString& id) = 0;
    /// Null when the application is not installed or has no icon.
    virtual QIcon icon(const QString& id) = 0;
    /// The applications that have an ordinary window, one item for each running copy.
    virtual QList<Application> runningApplications() = 0;

    /// False when the application is not installed.
    virtual bool launch(const QString& id) = 0;
    /// Opens the address in the user's default application for it.
    virtual void open(const QUrl& url) = 0;
    /// Does nothing when the application is not installed.
    virtual void openWith(const QUrl& url, const QString& id) = 0;
    virtual void openSettings(SettingsPane pane) = 0;

    /// Shows the file or folder, selected, in the file manager.
    virtual void reveal(const QString& path) = 0;
    virtual bool moveToTrash(const QString& path) = 0;

    /// The short sound with which a request's dialog arrives.
    virtual void playAlertSound() = 0;
    /// Leaves a window out of the task bar and the window switcher. Call it before the window is first shown.
    virtual void keepOutOfTaskBar(QWidget* window) = 0;
    /// Whether the desktop keeps a window that asks for it above the others. Where it doesn't, such a window could
    /// drop behind another for good, and must stay in the task bar and the window switcher to be found again.
    virtual bool keepsAbove() const { return true; }
    /// Whether a window of ours can say where it goes, which most Wayland desktops decide for themselves.
    virtual bool placesWindows() const { return true; }
    /// Puts a window's top left corner at a point of the screen, where the desktop lets it say so.
    virtual void place(QWidget* window, QPoint topLeft);
    /// Shows a dialog so that the desktop places it as one: over `parent` where there is one, else in the middle of
    /// the screen in use. Where a window places itself, it is in place already and is only shown.
    virtual void showAsDialog(QWidget* window, QWidget* parent);

    /// Whether the desktop draws our windows' frames, with their titles and buttons. Where it doesn't, a window that
    /// can't be minimised or resized draws its own title and close button.
    virtual bool framesWindows() const { return true; }

    /// Puts the application's item in the tray, as long as it lives. A desktop may have no tray to show it.
    virtual std::unique_ptr<TrayItem> addTrayItem() = 0;
    /// Whether the tray's icons stand on a dark bar. Followed, like a property.
    virtual bool hasDarkTray() const { return prefersDark(); }

    /// The desktop's choice between light and dark.
    Property<bool> prefersDark;
};

}  // namespace zelk
