// The registry of the windows that come and go: import, first run and the service's dialogs, one for an identifier.
#pragma once

#include "core/Clock.h"
#include "shell/CloseGuard.h"
#include "shell/WindowContent.h"

#include <QMap>

namespace zelk {

class FittedWindow;

struct WindowOptions {
    /// Also the window's object name.
    QString id;
    QString title;
    bool floating = false;
    /// Where the desktop draws no frame, the window draws its title and a close button in its top strip, in place of
    /// the toolkit's frame, whose buttons would offer what the window can't do. Not with `closesIn`.
    bool ownTitleBar = false;
    /// Shows a countdown, at whose end the window closes without asking its guard.
    std::optional<Duration> closesIn;
    /// The service's ask that the window answers. It then outlasts its countdown, and waits for `askDone`.
    std::optional<QString> ask;
    /// Consulted when the user closes the window.
    std::shared_ptr<CloseGuard> closeGuard;
    /// Runs once, when the window has closed for whatever reason.
    std::function<void()> onClose;
};

class Windows : public Shared<Windows> {
public:
    Windows() = default;
    ~Windows();

    /// Opens a window with what `content` builds. When the identifier is open already, only brings that window
    /// forward, uses nothing else of the call, and gives false.
    bool show(WindowOptions options, const std::function<WindowContent()>& content);

    /// Closes a window without asking its guard.
    void close(const QString& id);
    /// Closes a window as its close button would: the guard may keep it open.
    void requestClose(const QString& id);
    /// The ask was settled elsewhere: its window, if it has one, closes.
    void askDone(const QString& ask);
    /// The service has gone: the windows that count down to its expiry close, but for those with unsaved typing,
    /// which stay until the user closes them.
    void closeExpiring();
    void closeAll();

    /// Null unless it is open.
    QWidget* window(const QString& id) const;
    /// Of the open windows, sorted. Followed, like a property.
    QStringList identifiers() const { return m_identifiers(); }

    /// Writes a picture of any window as a PNG file. Failure is silent.
    static void snapshot(QWidget* window, const QString& path);
    /// The file for a picture of this name. A name can hold outside text, which cannot lead out of the folder.
    static QString snapshotFile(const QString& folder, QString name);

private:
    struct Open {
        FittedWindow* window = nullptr;
        WindowOptions options;
        Timer closer;
        bool asking = false;  // about unsaved changes

        bool isDirty() const { return options.closeGuard && options.closeGuard->isDirty(); }
    };

    Task<> askBeforeClosing(QString id);
    /// Closes a window whose deadline has come.
    void expire(const QString& id);

    QMap<QString, Open> m_open;
    Property<QStringList> m_identifiers;
};

}  // namespace zelk
