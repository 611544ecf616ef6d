// The one store that every window reads, and the way to the service that fills it.
#pragma once

#include "core/Clock.h"
#include "core/Observe.h"
#include "core/ZelkError.h"
#include "model/Activity.h"
#include "model/Backup.h"
#include "model/EngineState.h"
#include "model/Entry.h"
#include "model/RemoteStatus.h"

#include <QHash>

#include <variant>

namespace zelk {

class ServiceLink;

class Engine : public QObject, public Shared<Engine> {
public:
    /// What the engine needs of the folders that know windows, prompts and notices. `app/` fills them in.
    struct Handlers {
        /// Answers a request of the service with its result, or fails with its `ZelkError`.
        std::function<Task<QJsonObject>(QString op, Json args)> serve;
        /// One queued local-authentication prompt.
        std::function<Task<bool>(QString reason)> approve;

        std::function<void(const Json& data)> used = [](const Json&) {};
        std::function<void(const Json& data)> ask = [](const Json&) {};
        std::function<void(const Json& data)> remoteNotice = [](const Json&) {};
        std::function<void(const QString& ask)> askDone = [](const QString&) {};

        std::function<void()> showOnboarding = [] {};
        /// Whether the window registry has a window open. Followed, like a property.
        std::function<bool()> hasOpenWindow = [] { return false; };
    };

    Engine() = default;
    ~Engine() override;

    Handlers handlers;

    // The store.

    Property<EngineState> state;
    Property<QList<Entry>> entries;
    Property<QHash<QString, Code>> codes;  // by entry id
    Property<QList<Activity>> activity;  // newest first
    Property<QList<Trashed>> trash;
    Property<QStringList> browsers;
    Property<std::optional<RemoteStatus>> remote;
    Property<bool> firstRun;  // an unlock of this run created the vault
    Property<qint64> unseen;  // activity since the Activity page was last shown
    Property<QHash<QString, Activity>> live;  // what agents are using right now, by lower-cased entry name
    /// Of the service's processes, since launch. A request of the service belongs to the one that ran when it came.
    Property<qint64> exits;

    std::optional<Entry> entry(const QString& id) const;
    /// The first entry of this name, whatever its case.
    std::optional<Entry> entryNamed(const QString& name) const;

    /// Whether the main window is on screen. While it or a registered window is, the codes are kept current.
    void setPanelVisible(bool visible);

    /// Reloads entries, codes and trash. Like every reload, it is silent about failure.
    Task<> refresh();
    Task<> loadActivity();
    Task<> refreshCodes();

    // The service.

    /// The service executable: `ZELK_BIN`, else `zelk` beside this program.
    static std::optional<QString> binaryURL();

    /// Starts the service and unlocks, unless it runs.
    void start();
    /// Starts afresh after a failure.
    void retry();
    /// Ends the service for good. Every waiting call fails.
    void stop();

    /// Sends one request and gives its result. Fails with a `ZelkError`, as the operations below do.
    Task<QJsonValue> call(QString op, QJsonObject args = {});
    /// A call whose failure does not matter: it gives an undefined value.
    Task<QJsonValue> callQuietly(QString op, QJsonObject args = {});

    // Unlocking.

    /// Unlocks a locked vault behind a prompt. True when the vault is ready afterwards.
    Task<bool> unlock(QString reason);
    /// Opens the vault with a typed key and keeps the key. The outcome is `state`.
    Task<> unlockWithRecoveryKey(QString typed);
    Task<> lock();

    // Operations. None reloads the store: the service's "changed" event does.

    Task<std::optional<Entry>> upsert(QJsonObject patch);
    /// None when the field is not set or the call fails. Asking the user first is the caller's business.
    Task<std::optional<QString>> secret(QString id, QString field);
    Task<> bypassOn(QString id, QJsonObject consent);
    Task<> bypassOff(QString id);
    /// Moves an entry to the trash.
    Task<> deleteEntry(QString id);
    Task<> restore(QString id);
    Task<> purge(QString id);
    Task<> emptyTrash();
    /// Empty when the call fails.
    Task<QList<Backup>> backups();
    Task<> restoreBackup(QString name);
    Task<std::variant<Json, ZelkError>> parseOTP(QString text);

    /// Never fails.
    Task<> loadRemote();
    Task<> setRemotePIN(QString pin);
    Task<> remoteOff();
    Task<> forgetDevice(QString id);

private:
    void exited(int status);

    void apply(const QString& event, const Json& data);
    void record(const Activity& record);
    Task<> refreshAfterChange();
    /// The result of a call, or an undefined value when it failed or the vault was locked meanwhile.
    Task<QJsonValue> fetchUnlessLocked(QString op);
    void scheduleTick();
    void tick();

    Task<> unlockAtLaunch();
    /// True when the service accepted the key.
    Task<bool> open(QString key, bool create);

    Task<> changeRemote(QString op, QJsonObject args);

    ServiceLink* m_link = nullptr;  // while a service runs
    qint64 m_nextID = 1;
    int m_restarts = 0;  // exits since the last successful unlock
    Timer m_restart;
    Timer m_ticker;
    Timer m_release;

    Property<bool> m_panelVisible;
    qint64 m_codesAskedAt = 0;  // in seconds since the epoch
    qint64 m_locks = 0;
    bool m_refreshing = false;
    bool m_changedMeanwhile = false;
    bool m_findingKey = false;
};

}  // namespace zelk
