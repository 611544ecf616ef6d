// The workspace of a free desktop: desktop entries, the file manager's interface and the settings portal.
#pragma once

#include "platform/linux/DesktopEntries.h"

namespace zelk {

// Being a QObject lets it stand as the receiver of the portal's replies and signals, which can
// arrive long after the constructor has returned.
class LinuxWorkspace final : public QObject, public Workspace {
public:
    explicit LinuxWorkspace(DesktopEntries& entries);

    std::optional<Application> application(const QString& id) override;
    QIcon icon(const QString& id) override;
    QList<Application> runningApplications() override;
    bool launch(const QString& id) override;
    void open(const QUrl& url) override;
    void openWith(const QUrl& url, const QString& id) override;
    void openSettings(SettingsPane pane) override;
    void reveal(const QString& path) override;
    bool moveToTrash(const QString& path) override;
    void playAlertSound() override;
    void keepOutOfTaskBar(QWidget* window) override;
    bool keepsAbove() const override;
    bool placesWindows() const override;
    void place(QWidget* window, QPoint topLeft) override;
    std::unique_ptr<TrayItem> addTrayItem() override;
    void showAsDialog(QWidget* window, QWidget* parent) override;
    bool framesWindows() const override;
    bool hasDarkTray() const override;

private:
    // Run once, by the constructor. The callbacks that it leaves behind go on changing
    // `prefersDark` as the portal reports.
    void followAppearance();

    // Borrowed, so the entries must outlive this object: lookups by id and by window owner go
    // through them.
    DesktopEntries& m_entries;
};

}  // namespace zelk
