// A daemon inside the test, over a folder of its own and a clock that the test advances.
#pragma once

#include "service/daemon/Daemon.h"
#include "support/FakeClock.h"
#include "support/Printing.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>

namespace zelk::service {

inline const QString recoveryKey = "ABCDE-FGHJK-LMNPQ-RSTUV-WXYZ2";

/// Talks to a daemon through the bytes of the wire, as the application does.
class Client {
public:
    explicit Client(const QString& folder);

    /// The result. A failure fails the test.
    QJsonValue call(const QString& op, const QJsonObject& args = {});
    /// The error, or one with the code "none".
    ZelkError refusal(const QString& op, const QJsonObject& args = {});

    QJsonValue unlock() { return call("unlock", {{"password", recoveryKey}, {"create", true}}); }
    /// Gives the entry's id.
    QString upsert(const QJsonObject& patch) { return call("upsert", {{"patch", patch}})["id"].toString(); }
    /// Without its "id" and "modified".
    QJsonObject entry(const QString& id);
    QString idOf(const QString& name);
    QString secret(const QString& id, const QString& field);
    /// One key of each object in the list that an operation gives.
    QStringList column(const QString& op, const char* key = "name");

    /// The names of the events since this was last asked.
    QStringList takeEvents() { return std::exchange(m_events, {}); }

private:
    Json reply(const QString& op, const QJsonObject& args);

    Json m_reply;
    QStringList m_events;
    Daemon m_daemon;
};

class ServiceFixture : public testing::Test {
protected:
    ServiceFixture() { restart(); }

    /// A new daemon on the same folder, unlocked.
    void restart();
    QString vaultPath() const { return sandbox.path("vault.kdbx"); }
    /// Every file of the folder, with its contents.
    QMap<QString, QByteArray> files() const;

    Sandbox sandbox;
    FakeClock clock;
    std::optional<Client> service;
};

}  // namespace zelk::service
