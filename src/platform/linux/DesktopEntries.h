// The installed applications, found by their identifier or by one of their windows.
#pragma once

#include "platform/Workspace.h"
#include "platform/linux/DesktopEntry.h"

#include <QDateTime>

namespace zelk {

class DesktopEntries {
public:
    /// Takes a desktop entry's id, a window class, or the bundle identifier of an application that we know.
    std::optional<DesktopEntry> find(const QString& id);
    /// The application behind a window with these names. The first stands in when none is installed.
    std::optional<Application> ownerOf(const QStringList& windowNames);
    /// The application whose entry starts this program, by its path with every link followed; none when no entry does.
    std::optional<Application> starting(const QString& program);

private:
    void refresh();

    QList<std::pair<QString, QDateTime>> m_folders;
    QHash<QString, DesktopEntry> m_byName;  // in lower case
    QHash<QString, DesktopEntry> m_byProgram;
};

}  // namespace zelk
