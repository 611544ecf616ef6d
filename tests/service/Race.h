// The real service saving a change every 10 ms while another KeePass application adds one entry after another to the
// same file, and zelk is locked, unlocked and killed meanwhile: what each side saved must all be there at the end.
#pragma once

#include "service/ServiceProcess.h"
#include "service/kdbx/Database.h"
#include "support/Sandbox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

namespace zelk::service {

/// What adds one entry after another to the file while zelk saves.
enum class Other { keepassxc, pykeepass };

struct Race {
    struct Rules {
        Other other = Other::pykeepass;
        qint64 span = 60'000;  // in milliseconds
        /// Between one kill, lock or save of the other and the next kill, at random.
        qint64 killEvery = 0, lockEvery = 0;
        /// Of the other's saves, those after which zelk is killed within 10 ms.
        double killAfterSave = 0;
    };

    explicit Race(const Rules& rules)
    {
        constexpr qint64 between = 10;
        const QString password = "ABCDE-FGHJK-LMNPQ-RSTUV-WXYZ2";
        const QJsonObject unlockArgs{{"password", password}, {"create", true}};
        QRandomGenerator& random = *QRandomGenerator::global();
        Sandbox sandbox;
        const QString path = sandbox.path("vault.kdbx");
        std::optional<ServiceProcess> service;
        const auto start = [&] {
            service.emplace(sandbox.path());
            service->call("unlock", unlockArgs);
        };
        start();
        const auto kill = [&] {
            service->kill();
            start();
            ++kills;
        };

        QProcess other;
        const QTemporaryDir home;  // for keepassxc-cli's own settings
        other.setEnvironment({"HOME=" + home.path(), "LANG=C.UTF-8"});
        QString adding;
        const auto addAnother = [&] {
            adding = "KeePassXC " + QString::number(theirs.size() + theirsFailed);
            other.start("keepassxc-cli", {"add", "--quiet", path, adding});
            other.write(password.toUtf8() + '\n');
            other.closeWriteChannel();
        };
        QElapsedTimer clock;
        clock.start();
        qint64 killAt = std::numeric_limits<qint64>::max();
        const auto saved = [&](const QString& name) {
            theirs.append(name);
            if (random.generateDouble() < rules.killAfterSave)
                killAt = std::min(killAt, clock.elapsed() + random.bounded(between + 1));
        };
        // pykeepass runs once, for the whole race, and reports each save on a line.
        const auto readReports = [&] {
            while (other.canReadLine()) {
                const QString line = QString::fromUtf8(other.readLine()).trimmed();
                line.startsWith("saved ") ? saved(line.mid(6)) : void(++theirsFailed);
            }
        };
        if (rules.other == Other::keepassxc) {
            addAnother();
        } else {
            other.start("/usr/bin/python3", {"-c", pykeepassLoop, path, QString::number(rules.span / 1000)});
            other.write(password.toUtf8() + '\n');
            other.closeWriteChannel();
        }
        const auto randomly = [&](qint64 every) {
            return every > 0 ? clock.elapsed() + random.bounded(2 * every) : std::numeric_limits<qint64>::max();
        };
        qint64 randomKill = randomly(rules.killEvery);
        qint64 lockAt = randomly(rules.lockEvery);

        for (qint64 next = 0; clock.elapsed() < rules.span || other.state() != QProcess::NotRunning;) {
            if (rules.other == Other::pykeepass) {
                other.waitForReadyRead(0);
                readReports();
            } else if (other.state() == QProcess::NotRunning || other.waitForFinished(0)) {
                other.exitCode() == 0 ? saved(adding) : void(++theirsFailed);
                if (clock.elapsed() < rules.span)
                    addAnother();
            }
            if (clock.elapsed() >= std::min(killAt, randomKill)) {
                kill();
                killAt = std::numeric_limits<qint64>::max();
                randomKill = randomly(rules.killEvery);
            }
            if (clock.elapsed() >= lockAt) {
                service->call("lock");
                QThread::msleep(random.bounded(200));
                service->call("unlock", unlockArgs);
                ++locks;
                lockAt = randomly(rules.lockEvery);
            }
            QThread::msleep(std::clamp<qint64>(next - clock.elapsed(), 0, between));
            if (clock.elapsed() >= rules.span)
                continue;
            next = clock.elapsed() + between;
            const QString name = "zelk " + QString::number(ours.size() + oursFailed);
            const Json reply = service->call("upsert", {{"patch", QJsonObject{{"name", name}}}});
            reply.flag("ok", false) ? void(ours.append(name)) : void(++oursFailed);
        }
        other.waitForFinished();
        readReports();
        // Right after the other's last save, before zelk has looked at it.
        kill();

        // Both what zelk serves and the file itself, as the other application reads it next.
        QSet<QString> served;
        for (const Json& entry : service->call("entries").objects("result"))
            served.insert(entry.text("name", {}));
        kdbx::Key key(password);
        const kdbx::Database file = kdbx::Database::open(contentsOf(path), key);
        QSet<QString> inFile;
        for (const kdbx::Record& record : file.records())
            inFile.insert(record.string("Title"));
        for (const auto& [made, lost] : {std::pair(&ours, &oursLost), std::pair(&theirs, &theirsLost)}) {
            for (const QString& name : *made) {
                if (!served.contains(name) || !inFile.contains(name)) {
                    ++*lost;
                    missing.append(name
                        + (served.contains(name)        ? " (served)"
                                : inFile.contains(name) ? " (in the file)"
                                                        : ""));
                }
            }
        }
        backups = int(QDir(sandbox.path("backups")).entryList(QDir::Files).size());
    }

    /// Opens, adds to and saves the vault in a loop, and says which entries it saved.
    static constexpr const char* pykeepassLoop = R"(import sys, time
from pykeepass import PyKeePass
path, seconds, password = sys.argv[1], float(sys.argv[2]), input()
end, count = time.monotonic() + seconds, 0
while time.monotonic() < end:
    name, count = f"pykeepass {count}", count + 1
    try:
        vault = PyKeePass(path, password=password)
        vault.add_entry(vault.root_group, name, "", "")
        vault.save()
        print("saved", name, flush=True)
    except Exception:
        print("failed", flush=True))";

    QStringList ours, theirs;
    int oursFailed = 0, theirsFailed = 0;
    int oursLost = 0, theirsLost = 0;
    int kills = 0, locks = 0, backups = 0;
    /// What was lost, and where it still is.
    QStringList missing;
};

}  // namespace zelk::service
