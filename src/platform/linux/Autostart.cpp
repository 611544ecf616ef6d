#include "platform/linux/Autostart.h"

#include "core/Environment.h"
#include "core/ZelkError.h"
#include "platform/Platform.h"
#include "platform/linux/DesktopEntry.h"

#include <QSaveFile>
#include <QStandardPaths>

namespace zelk {
namespace {

/// A development run keeps its entry in its own support folder, where no desktop starts it, as it does its preferences.
QString entryPath()
{
    const QString folder = Environment::devHome()
        ? Environment::supportDir()
        : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder + "/autostart/" + applicationId + ".desktop";
}

}  // namespace

LoginItem::Status Autostart::status()
{
    // Desktops switch an entry off in one of two ways, and one that starts a copy elsewhere is not ours.
    const auto entry = DesktopEntry::read(entryPath());
    const bool enabled = entry && entry->value("Hidden") != "true"
        && entry->value("X-GNOME-Autostart-enabled") != "false"
        && entry->command().contains(QCoreApplication::applicationFilePath());
    return enabled ? Status::enabled : Status::notRegistered;
}

void Autostart::setRegistered(bool registered)
{
    if (!registered) {
        if (QFile file(entryPath()); file.exists() && !file.remove())
            throw ZelkError("login_item", file.errorString());
        return;
    }

    const QString text = "[Desktop Entry]\nType=Application\nName=zelk\nIcon=" + QString(applicationId)
        + "\nExec=" + DesktopEntry::execValue(QCoreApplication::applicationFilePath()) + '\n';
    QDir().mkpath(QFileInfo(entryPath()).absolutePath());
    QSaveFile file(entryPath());
    if (!file.open(QFile::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw ZelkError("login_item", file.errorString());
}

}  // namespace zelk
