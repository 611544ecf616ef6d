// A desktop made of plain fields, which a test sets and inspects: `platform.keyring().secret = "KEY"`.
#pragma once

#include "core/ZelkError.h"
#include "platform/Platform.h"

#include <QPointer>
#include <QWidget>

namespace zelk {

/// Open unless a test holds it, to see what happens while something is slow.
class Gate {
public:
    void hold() { m_held = true; }
    void release();
    OneShot<> pass();

private:
    bool m_held = false;
    QList<OneShot<>> m_waiting;
};

struct FakeAccount final : Account {
    Task<bool> check(QString given) override;

    QString password = "open sesame";
    QStringList checked;
    Gate gate;
};

struct FakePrompt final : Prompt {
    using Prompt::end;
    using Prompt::Prompt;
};

struct FakeAuthenticator final : Authenticator {
    bool canEvaluate(Prompt::Policy policy) override;
    std::shared_ptr<Prompt> show(Prompt::Policy policy, const QString& reason) override;

    /// The prompts that have not ended, oldest first.
    QList<std::shared_ptr<FakePrompt>> onScreen() const;
    /// Ends the oldest prompt on screen; the test fails when there is none.
    void finish(Prompt::Outcome outcome);
    /// Of every prompt shown so far.
    QStringList reasons() const;

    bool available = true;
    bool hasBiometrics = true;
    /// How each prompt ends at once. With none it stays up until `finish`.
    std::optional<Prompt::Outcome> answer = Prompt::Outcome::accepted;
    QList<std::shared_ptr<FakePrompt>> prompts;
};

struct FakeCamera final : Camera {
    Task<bool> requestAccess() override;
    std::unique_ptr<QObject> start(Sink newSink) override;

    bool running() const { return !session.isNull(); }
    /// Holds a picture up for so many frames, or until the camera stops.
    void show(const QImage& picture, int frames = 5);

    bool allowed = true;
    int starts = 0;
    QPointer<QObject> session;
    Sink sink;
    Gate gate;
};

/// With no answer the desktop has no chooser of its own, and the application's panel shows.
struct FakeFileChooser final : FileChooser {
    Task<std::optional<FileAnswer>> choose(FileQuestion question) override;

    std::optional<FileAnswer> answer;
    QList<FileQuestion> questions;
    Gate gate;
};

struct FakeKeyboard final : Keyboard {
    bool permitted() override { return allowed; }
    Task<std::optional<FrontWindow>> front() override { co_return inFront; }
    QString cannotType(const QString&) override { return lacking; }
    Task<bool> type(QString character, quint64 window) override;

    bool allowed = true;
    /// Why the layout can't type a text.
    QString lacking;
    std::optional<FrontWindow> inFront;
    QStringList typed;
};

struct FakeKeyring final : Keyring {
    Task<std::optional<QByteArray>> read(Item item) override;
    Task<> write(Item item, QByteArray newSecret) override;

    std::optional<QByteArray> secret;
    /// The messages with which reading and writing fail.
    std::optional<QString> readError;
    std::optional<QString> writeError;
    Item lastItem;
    int reads = 0;
    int writes = 0;
    Gate gate;
};

struct FakeLoginItem final : LoginItem {
    Status status() override { return current; }
    void setRegistered(bool registered) override;

    Status current = Status::notRegistered;
    bool needsApproval = false;
    std::optional<QString> error;
};

struct FakeNotificationCenter final : NotificationCenter {
    Task<bool> reachable() override { co_return present; }
    void post(Notification notification) override;
    void close(const QString& id) override { shown.remove(id); }

    /// The user chooses an action of a shown notification; the test fails when it offers no such action.
    void act(const QString& id, const QString& action = Notification::clicked);

    bool present = true;
    QList<Notification> posted;
    QMap<QString, Notification> shown;
};

struct FakePasteboard final : Pasteboard {
    /// Also stands for a copy made in another application.
    void write(const QString& newText, bool conceal = false) override;
    qint64 changeCount() override { return changes; }
    void clear() override;
    void clearSelection() override { selection.reset(); }
    void leave() override { left = true; }

    std::optional<QString> text;
    /// What this application offers as the primary selection.
    std::optional<QString> selection;
    bool concealed = false;
    qint64 changes = 0;
    bool left = false;
};

struct FakeScreens final : Screens {
    bool permitted() override { return allowed; }
    Task<QList<QImage>> capture() override;

    bool allowed = true;
    QList<QImage> pictures;
    std::optional<ZelkError> error;
    Gate gate;
};

struct FakeSession final : Session {
    Task<std::optional<Duration>> idleTime() override { co_return idle; }
    bool claimInstance() override { return !anotherRuns; }

    std::optional<Duration> idle = Duration(0);
    bool anotherRuns = false;
};

struct FakeUpdateFeed final : UpdateFeed {
    bool exists() override { return named; }
    Task<Release> latest() override;

    bool named = false;
    /// With none, a check fails.
    std::optional<Release> release;
    int checks = 0;
};

struct FakeTrayItem final : TrayItem {
    explicit FakeTrayItem(FakeTrayItem*& current);
    ~FakeTrayItem() override;
    void show(const Look& shown) override { look = shown; }
    QRect geometry() const override { return {}; }

    FakeTrayItem*& current;
    Look look;
};

struct FakeWorkspace final : Workspace {
    std::optional<Application> application(const QString& id) override;
    QIcon icon(const QString& id) override { return icons.value(id); }
    QList<Application> runningApplications() override { return running; }
    bool launch(const QString& id) override;
    void open(const QUrl& url) override { opened.append(url); }
    void openWith(const QUrl& url, const QString& id) override;
    void openSettings(SettingsPane pane) override { openedSettings.append(pane); }
    void reveal(const QString& path) override { revealed.append(path); }
    bool moveToTrash(const QString& path) override;
    void playAlertSound() override { ++sounds; }
    void keepOutOfTaskBar(QWidget* window) override { outOfTaskBar.append(window); }
    bool keepsAbove() const override { return keepsWindowsAbove; }
    std::unique_ptr<TrayItem> addTrayItem() override { return std::make_unique<FakeTrayItem>(trayItem); }

    QList<Application> installed;
    QMap<QString, QIcon> icons;
    QList<Application> running;
    bool trashWorks = true;
    bool keepsWindowsAbove = true;

    QStringList launched;
    QList<QUrl> opened;
    QList<std::pair<QUrl, QString>> openedWith;
    QList<SettingsPane> openedSettings;
    QStringList revealed;
    QStringList trashed;
    int sounds = 0;
    QList<QPointer<QWidget>> outOfTaskBar;
    /// The item in the tray, while there is one.
    FakeTrayItem* trayItem = nullptr;
};

class FakePlatform final : public Platform {
public:
    FakeAccount& account() override { return m_account; }
    FakeAuthenticator& authenticator() override { return m_authenticator; }
    FakeCamera& camera() override { return m_camera; }
    FakeFileChooser& fileChooser() override { return m_fileChooser; }
    FakeKeyboard& keyboard() override { return m_keyboard; }
    FakeKeyring& keyring() override { return m_keyring; }
    FakeLoginItem& loginItem() override { return m_loginItem; }
    FakeNotificationCenter& notifications() override { return m_notifications; }
    FakePasteboard& pasteboard() override { return m_pasteboard; }
    FakeScreens& screens() override { return m_screens; }
    FakeSession& session() override { return m_session; }
    FakeUpdateFeed& updateFeed() override { return m_updateFeed; }
    FakeWorkspace& workspace() override { return m_workspace; }

private:
    FakeAccount m_account;
    FakeAuthenticator m_authenticator;
    FakeCamera m_camera;
    FakeFileChooser m_fileChooser;
    FakeKeyboard m_keyboard;
    FakeKeyring m_keyring;
    FakeLoginItem m_loginItem;
    FakeNotificationCenter m_notifications;
    FakePasteboard m_pasteboard;
    FakeScreens m_screens;
    FakeSession m_session;
    FakeUpdateFeed m_updateFeed;
    FakeWorkspace m_workspace;
};

}  // namespace zelk
