/*
 * Answers questions about the desktop and acts on it: starts programs, shows files, places windows
 * and tells light from dark. Ids are looked up in the shared `DesktopEntries`, and commands go
 * through `start`, whose false result sends `openByDefault`, `openSettings` and `playAlertSound`
 * on to their next choice. Several window methods branch on `X11::connection()` and otherwise turn
 * to the Wayland helpers, which work on a native window handle. The constructor sets `prefersDark`
 * from the theme, the settings portal then updates it, and `hasDarkTray` reads it where Plasma
 * gives no colour.
 */
#include "platform/linux/LinuxWorkspace.h"

#include "platform/linux/Bus.h"
#include "platform/linux/LinuxTrayItem.h"
#include "platform/linux/WaylandDialogs.h"
#include "platform/linux/WaylandPlacement.h"
#include "platform/linux/X11.h"

#include <QDBusVariant>
#include <QDesktopServices>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QWindow>

namespace zelk {
namespace {

// One desktop's settings program. `desktop` is compared with whole names from XDG_CURRENT_DESKTOP,
// and a null pane means that the program starts without an argument.
struct SettingsProgram {
    const char* desktop;
    const char* program;
    std::array<const char*, 4> panes;  // in the order of `SettingsPane`
};

// A row with empty braces has four null panes, so its program starts the same way whichever pane
// is asked for.
constexpr SettingsProgram settingsPrograms[] = {
    {"GNOME", "gnome-control-center", {"notifications", "universal-access", "applications", "applications"}},
    {"KDE", "systemsettings", {"kcm_notifications", "kcm_access", nullptr, "kcm_autostart"}},
    {"X-Cinnamon", "cinnamon-settings", {"notifications", "accessibility", "privacy", "startup"}},
    {"XFCE", "xfce4-settings-manager", {}},
    {"MATE", "mate-control-center", {}},
    {"LXQt", "lxqt-config", {}},
};

/// False when there is no such program.
bool start(const QStringList& command)
{
    // An empty command gives an empty name here, which finds no program.
    const QString program = QStandardPaths::findExecutable(command.value(0));
    if (program.isEmpty())
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(command.mid(1));
    // A detached child would otherwise inherit this process's standard streams. The result tells
    // that the program started, not that it did its work.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

void openByDefault(const QUrl& url)
{
    // Qt's own way is for an `xdg-open` that is missing or doesn't start; an error that it exits
    // with later goes unseen.
    if (!start({"xdg-open", url.toString(QUrl::FullyEncoded)}))
        QDesktopServices::openUrl(url);
}

// Asks the file manager to show the file and, where the call fails, opens the folder around it:
// for /home/a/b.txt, /home/a. The file is taken by value because the coroutine still needs it
// after the wait.
Task<> showInFileManager(QFileInfo file)
{
    const BusObject manager{QDBusConnection::sessionBus(), "org.freedesktop.FileManager1",
        "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1"};
    const QStringList items{QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded)};
    if (!co_await manager.call("ShowItems", {items, ""}))
        openByDefault(QUrl::fromLocalFile(file.absolutePath()));
}

// The order gives the portal's numbers: 0 for no preference, 1 for dark, 2 for light.
enum class ColorScheme : uint { noPreference, dark, light };

ColorScheme schemeOf(QVariant value)
{
    // The portal's `Read` can answer with a variant inside a variant, so this unwraps until a
    // plain value is left. A missing value converts to 0, which is `noPreference`.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return ColorScheme(value.toUInt());
}

/// The colour of the text on Plasma's panels: its Plasma theme's own, or, for a theme that has none, as Breeze's, the
/// colour scheme's. None where neither says.
std::optional<QColor> plasmaPanelText()
{
    // Null when the file isn't found, so a result has to be tested before it is read.
    const auto read = [](QStandardPaths::StandardLocation where, const QString& file) {
        const QString path = QStandardPaths::locate(where, file);
        return path.isEmpty() ? nullptr : std::make_shared<QSettings>(path, QSettings::IniFormat);
    };
    const auto plasma = read(QStandardPaths::GenericConfigLocation, "plasmarc");
    const QString theme = plasma ? plasma->value("Theme/name", "default").toString() : "default";
    // The theme's own file comes first, so kdeglobals counts where the theme gives no usable
    // colour. QSettings splits a value at its commas: 252,252,252 becomes three strings, and a
    // list of another length is passed over.
    for (const auto& colours : {read(QStandardPaths::GenericDataLocation, "plasma/desktoptheme/" + theme + "/colors"),
             read(QStandardPaths::GenericConfigLocation, "kdeglobals")}) {
        const QStringList rgb =
            colours ? colours->value("Colors:Window/ForegroundNormal").toStringList() : QStringList();
        if (rgb.size() == 3)
            return QColor(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt());
    }
    return std::nullopt;
}

}  // namespace

LinuxWorkspace::LinuxWorkspace(DesktopEntries& entries)
    : m_entries(entries)
{
    followAppearance();
}

void LinuxWorkspace::followAppearance()
{
    // The desktop's theme answers until the portal does, and where there is no portal.
    prefersDark = QGuiApplication::palette().window().color().lightness() < 128
        || qEnvironmentVariable("GTK_THEME").contains("dark", Qt::CaseInsensitive);

    const QVariantList setting{"org.freedesktop.appearance", "color-scheme"};
    const BusObject settings = portal("Settings");
    // The answer comes later, on the bus. No preference, or an empty reply, leaves the theme's
    // answer in place.
    settings.ask(this, "Read", setting, [this](const QVariantList& reply) {
        if (const ColorScheme scheme = schemeOf(reply.value(0)); scheme != ColorScheme::noPreference)
            prefersDark = scheme == ColorScheme::dark;
    });
    settings.listen(this, "SettingChanged", [this, setting](const QVariantList& change) {
        // The signal carries the namespace, the key and the value, and comes for other settings
        // too, so the first two must match.
        if (change.mid(0, 2) == setting)
            prefersDark = schemeOf(change.value(2)) == ColorScheme::dark;
    });
}

std::optional<Application> LinuxWorkspace::application(const QString& id)
{
    const auto entry = m_entries.find(id);
    return entry ? std::optional(Application{id, entry->name()}) : std::nullopt;
}

QIcon LinuxWorkspace::icon(const QString& id)
{
    const auto entry = m_entries.find(id);
    const QString name = entry ? entry->value("Icon") : QString();
    // An entry names its icon by absolute path or by theme name. Either way, a name that leads to
    // nothing gives a null icon.
    if (name.startsWith('/'))
        return QFile::exists(name) ? QIcon(name) : QIcon();
    return QIcon::hasThemeIcon(name) ? QIcon::fromTheme(name) : QIcon();
}

// Empty without an X11 connection. Each window with a known owner adds an item, so an application
// that owns two listed windows appears twice.
QList<Application> LinuxWorkspace::runningApplications()
{
    QList<Application> running;
    if (!X11::connection())
        return running;
    for (const xcb_window_t window : X11::listedWindows()) {
        if (const auto owner = m_entries.ownerOf(X11::ownerNames(window)))
            running.append(*owner);
    }
    return running;
}

// False for an unknown id as well as for a program that can't be found or started.
bool LinuxWorkspace::launch(const QString& id)
{
    const auto entry = m_entries.find(id);
    return entry && start(entry->command());
}

void LinuxWorkspace::open(const QUrl& url)
{
    // A URL without a scheme, such as notes.txt, and a local file that doesn't exist are silently
    // ignored. Other URLs go on unchecked.
    if (!url.scheme().isEmpty() && (!url.isLocalFile() || QFile::exists(url.toLocalFile())))
        openByDefault(url);
}

void LinuxWorkspace::openWith(const QUrl& url, const QString& id)
{
    if (const auto entry = m_entries.find(id))
        start(entry->command(url));
}

void LinuxWorkspace::openSettings(SettingsPane pane)
{
    // The variable can hold several names: ubuntu:GNOME becomes two, and the second matches the
    // GNOME row.
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(':');
    std::vector programs(std::begin(settingsPrograms), std::end(settingsPrograms));
    // The running desktop's own programs move to the front. The others stay as fallbacks, in no
    // promised order, since `partition` isn't stable.
    std::ranges::partition(programs, [&](const auto& settings) { return desktops.contains(settings.desktop); });
    for (const SettingsProgram& settings : programs) {
        QStringList command{settings.program};
        if (const char* argument = settings.panes.at(size_t(pane)))
            command.append(argument);
        if (start(command))
            return;
    }
}

void LinuxWorkspace::reveal(const QString& path)
{
    showInFileManager(QFileInfo(path));
}

bool LinuxWorkspace::moveToTrash(const QString& path)
{
    // Qt makes the trash, but not the folder that it lies in.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    return QFile::moveToTrash(path);
}

void LinuxWorkspace::playAlertSound()
{
    // A player counts as soon as it starts, whether or not a sound is heard. The beep is left for
    // a missing sound file or for when no player starts.
    if (start({"canberra-gtk-play", "--id=message"}))
        return;
    const QString sound =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation, "sounds/freedesktop/stereo/message.oga");
    if (sound.isEmpty() || !(start({"pw-play", sound}) || start({"paplay", sound})))
        QApplication::beep();
}

void LinuxWorkspace::keepOutOfTaskBar(QWidget* window)
{
    if (X11::connection()) {
        X11::keepOutOfTaskBar(window);
        return;
    }
    // Most Wayland desktops leave a window no say in this; KDE's lets it say so.
    window->winId();
    // `winId` creates the native window as a side effect; until then `windowHandle` can be null.
    WaylandPlacement::keepOutOfTaskBar(window->windowHandle());
}

bool LinuxWorkspace::keepsAbove() const
{
    // No Wayland compositor takes the wish from a window of ours: KWin and mutter let the window that was clicked
    // cover it.
    return X11::connection() && X11::keepsAbove();
}

bool LinuxWorkspace::placesWindows() const
{
    return X11::connection() || WaylandPlacement::available();
}

void LinuxWorkspace::place(QWidget* window, QPoint topLeft)
{
    window->move(topLeft);
    // On X11 `move` is enough. Elsewhere the position also goes to the compositor through the
    // helper, which needs the native window that `winId` creates.
    if (!X11::connection()) {
        window->winId();
        WaylandPlacement::place(window->windowHandle(), topLeft);
    }
}

std::unique_ptr<TrayItem> LinuxWorkspace::addTrayItem()
{
    return std::make_unique<LinuxTrayItem>();
}

void LinuxWorkspace::showAsDialog(QWidget* window, QWidget* parent)
{
    // X11 lets a window place itself, which it has done; on Wayland only the compositor places it.
    if (X11::connection()) {
        window->show();
        return;
    }
    if (parent) {
        // Creates the native window early, so that its transient parent is set before it is shown.
        window->winId();
        window->windowHandle()->setTransientParent(parent->windowHandle());
    }
    window->show();
    WaylandDialogs::markAsDialog(window->windowHandle());
}

bool LinuxWorkspace::framesWindows() const
{
    return WaylandDialogs::framedByCompositor();
}

bool LinuxWorkspace::hasDarkTray() const
{
    // Plasma's panels take their colours from its theme, which need not be the apps' own, as Breeze Twilight's.
    const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    if (desktop.split(':').contains("KDE")) {
        // Light text means a dark panel: a lightness of 252 is at least 128, so the answer is
        // true. Without a colour, the general rule below decides.
        if (const std::optional<QColor> text = plasmaPanelText())
            return text->lightness() >= 128;
    }
    // No other tray tells its colour. These desktops have a dark bar in their light appearance too.
    static const QRegularExpression alwaysDark("GNOME|Unity|Cinnamon|Pantheon|Budgie|XFCE");
    // The pattern matches anywhere in the variable, so both X-Cinnamon and ubuntu:GNOME count as
    // dark. On other desktops `prefersDark` decides alone.
    return prefersDark() || desktop.contains(alwaysDark);
}

}  // namespace zelk
