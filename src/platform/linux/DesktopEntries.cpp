/*
 * Finds the installed application behind a bundle identifier, a window's name or a program's path,
 * from the desktop entries in the standard application folders. Lookups go through two indexes,
 * one by name and one by program, which refresh rebuilds when the folders or their dates differ
 * from the last time. find and starting call it first, and ownerOf gets there through find.
 */
#include "platform/linux/DesktopEntries.h"

#include <QStandardPaths>

namespace zelk {
namespace {

/// A bundle identifier, and a desktop entry that goes with it. Flatpak's entries often bear the identifier itself.
constexpr std::pair<std::string_view, const char*> knownEntries[] = {
    {"com.google.Chrome", "google-chrome"},
    {"com.google.Chrome.beta", "google-chrome-beta"},
    {"com.google.Chrome.dev", "google-chrome-unstable"},
    {"com.google.Chrome.dev", "com.google.ChromeDev"},
    {"com.google.Chrome.canary", "google-chrome-canary"},
    {"com.brave.Browser", "brave-browser"},
    {"com.brave.Browser", "brave_brave"},
    {"com.brave.Browser.beta", "brave-browser-beta"},
    {"com.brave.Browser.nightly", "brave-browser-nightly"},
    {"com.microsoft.edgemac", "microsoft-edge"},
    {"com.microsoft.edgemac", "com.microsoft.Edge"},
    {"com.microsoft.edgemac.Beta", "microsoft-edge-beta"},
    {"com.microsoft.edgemac.Dev", "microsoft-edge-dev"},
    {"com.microsoft.edgemac.Dev", "com.microsoft.EdgeDev"},
    {"com.microsoft.edgemac.Canary", "microsoft-edge-canary"},
    {"com.vivaldi.Vivaldi", "vivaldi-stable"},
    {"com.operasoftware.Opera", "opera"},
    {"com.operasoftware.Opera", "opera_opera"},
    {"com.operasoftware.Opera", "com.opera.Opera"},
    {"com.operasoftware.OperaGX", "opera-gx"},
    {"com.operasoftware.OperaDeveloper", "opera-developer"},
    {"net.imput.helium", "helium"},
    {"ru.yandex.desktop.yandex-browser", "yandex-browser"},
    {"ru.yandex.desktop.yandex-browser", "ru.yandex.Browser"},
    {"com.naver.Whale", "naver-whale"},
    {"io.tailscale.ipn.macsys", "tailscale-systray"},
};

// An entry may outlast its program, so one whose TryExec is not found doesn't count; one without
// TryExec passes. "Hidden" marks an entry as deleted.
bool isInstalled(const DesktopEntry& entry)
{
    const QString needed = entry.value("TryExec");
    return entry.value("Type") == "Application" && entry.value("Hidden") != "true"
        && (needed.isEmpty() || !QStandardPaths::findExecutable(needed).isEmpty());
}

}  // namespace

std::optional<DesktopEntry> DesktopEntries::find(const QString& id)
{
    refresh();
    // Tried in order: the table's entries for the identifier, then the identifier itself.
    // "com.microsoft.edgemac" looks for "microsoft-edge", then "com.microsoft.Edge", then its own
    // name.
    QStringList names;
    for (const auto& [bundle, entry] : knownEntries) {
        if (id == QLatin1StringView(bundle.data(), qsizetype(bundle.size())))
            names.append(entry);
    }
    names.append(id);
    for (const QString& name : names) {
        // The keys are in lower case, so the case of a window's class doesn't matter.
        if (const auto found = m_byName.constFind(name.toLower()); found != m_byName.constEnd())
            return *found;
    }
    return std::nullopt;
}

std::optional<Application> DesktopEntries::ownerOf(const QStringList& windowNames)
{
    for (const QString& name : windowNames) {
        if (const auto entry = find(name))
            return Application{entry->id, entry->name()};
    }
    // A window without a desktop entry still gets an owner, with its first name as both identifier
    // and title. Only an empty list gives none.
    return windowNames.isEmpty() ? std::nullopt : std::optional(Application{windowNames.first(), windowNames.first()});
}

// The path must be canonical, as the keys are: one that leads through a symbolic link finds
// nothing.
std::optional<Application> DesktopEntries::starting(const QString& program)
{
    refresh();
    const auto entry = m_byProgram.constFind(program);
    return entry != m_byProgram.constEnd() && !program.isEmpty() ? std::optional(Application{entry->id, entry->name()})
                                                                 : std::nullopt;
}

// Installing or removing an application changes its folder's date, so the entries are read again only then.
void DesktopEntries::refresh()
{
    QList<std::pair<QString, QDateTime>> folders;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        folders.append({folder, QFileInfo(folder).lastModified()});
    // The new dates are stored even as they are compared, so the next call measures against this
    // one.
    if (std::exchange(m_folders, folders) == folders)
        return;

    QSet<QString> seen;  // the user's own entry hides the system's
    QList<DesktopEntry> entries;
    for (const auto& [folder, date] : folders) {
        for (const QString& file : QDir(folder).entryList({"*.desktop"}, QDir::Files)) {
            if (seen.contains(file))
                continue;
            // Marked before the entry is read, so that a user's copy with Hidden=true takes the
            // system's entry away too.
            seen.insert(file);
            if (const auto entry = DesktopEntry::read(folder + '/' + file); entry && isInstalled(*entry))
                entries.prepend(*entry);
        }
    }

    m_byName.clear();
    // Window classes go in before the identifiers, so an entry's own identifier beats another
    // entry that claims the same word as its StartupWMClass.
    for (const DesktopEntry& entry : entries) {
        if (const QString windowClass = entry.value("StartupWMClass"); !windowClass.isEmpty())
            m_byName.insert(windowClass.toLower(), entry);
    }
    for (const DesktopEntry& entry : entries)
        m_byName.insert(entry.id.toLower(), entry);

    m_byProgram.clear();
    for (const DesktopEntry& entry : entries) {
        // The command's first word may be a bare name or a link; it is looked up and resolved to
        // the real file. Entries that start through one program share a key, and the first one
        // read keeps it.
        const QString program = QStandardPaths::findExecutable(entry.command().value(0));
        if (!program.isEmpty())
            m_byProgram.insert(QFileInfo(program).canonicalFilePath(), entry);
    }
}

}  // namespace zelk
