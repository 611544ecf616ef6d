/*
 * Exercises LinuxWorkspace against a private desktop, where small shell scripts take the place of
 * the programs it starts and StandIn objects take the place of D-Bus services. A script leaves its
 * arguments in a file, which said() waits for, reads and removes, so each launch has to be checked
 * before the next one is made. The remaining tests look at real windows and at the colour scheme
 * reported by the portal.
 */
#include "desktop/fixture/StandIn.h"
#include "platform/linux/LinuxWorkspace.h"
#include "support/Printing.h"
#include "support/Sandbox.h"
#include "support/Waiting.h"

#include <QDBusVariant>

namespace zelk {
namespace {

/// A program that writes its arguments, one a line, to the file "said".
constexpr auto recorder = "#!/bin/sh\nprintf '%s\\n' \"$@\" > ~/saying && mv ~/saying ~/said\n";

// The recorder fills another file and then renames it, so once "said" exists its content is whole.
// Removing it afterwards makes the next call wait for the next program instead of reading old
// arguments.
QByteArray said(Desktop& desktop)
{
    EXPECT_TRUE(eventually([&] { return QFile::exists(desktop.path("said")); }));
    const QByteArray arguments = contentsOf(desktop.path("said"));
    QFile::remove(desktop.path("said"));
    return arguments;
}

DESKTOP_TEST(Workspace, FindsAndOpensApplications)
{
    qputenv("XDG_DATA_DIRS", desktop.path("system").toUtf8());
    DesktopEntries entries;
    LinuxWorkspace workspace(entries);
    EXPECT_EQ(workspace.application("com.google.Chrome"), std::nullopt);
    EXPECT_FALSE(workspace.launch("com.google.Chrome"));

    QImage icon(48, 48, QImage::Format_RGB32);
    icon.fill(Qt::red);
    icon.save(desktop.path("icon.png"));
    desktop.write("bin/the browser", recorder);
    // Written after the workspace was made, so the lookup has to notice new files. It also has to
    // match com.google.Chrome to a file called google-chrome, and to keep the Name and Exec of the
    // first group although the action below repeats both keys.
    desktop.write("system/applications/google-chrome.desktop",
        "[Desktop Entry]\nType=Application\nName=Chrome\nName[de]=Chrom\nExec=\"the browser\" %i %U --last\nIcon="
            + desktop.path("icon.png").toUtf8() + "\n[Desktop Action new]\nName=New Window\nExec=false\n");
    EXPECT_EQ(workspace.application("com.google.Chrome"), (Application{"com.google.Chrome", "Chrome"}));
    EXPECT_EQ(workspace.icon("google-chrome").pixmap(48).toImage().pixelColor(9, 9), QColor(Qt::red));
    EXPECT_TRUE(workspace.icon("missing").isNull());

    workspace.openWith(QUrl("https://example.com/a b;$(id)"), "com.google.Chrome");
    // The address arrives as one argument: its space is encoded, while the semicolon and $(id)
    // come through as plain text because no shell reads them. The %i leaves no argument behind.
    EXPECT_EQ(said(desktop), "https://example.com/a%20b;$(id)\n--last\n");
    EXPECT_TRUE(workspace.launch("com.google.Chrome"));
    // Without an address %U disappears altogether instead of becoming an empty argument, which
    // would show here as an empty line.
    EXPECT_EQ(said(desktop), "--last\n");

    // An entry in the user's own folder takes precedence over the system's entry of the same name,
    // so Hidden=true there removes the application.
    desktop.write(".local/share/applications/google-chrome.desktop", "[Desktop Entry]\nHidden=true\n");
    EXPECT_EQ(workspace.application("com.google.Chrome"), std::nullopt);
}

DESKTOP_TEST(Workspace, ReachesFilesSettingsAndSound)
{
    DesktopEntries entries;
    LinuxWorkspace workspace(entries);
    for (const char* program : {"xdg-open", "gnome-control-center", "systemsettings", "canberra-gtk-play"})
        desktop.write(QString("bin/") + program, recorder);
    const QString file = desktop.write("my files/export.csv", "secret");
    const QByteArray folder = "file://" + desktop.path("my%20files").toUtf8();

    workspace.reveal(file);
    EXPECT_EQ(said(desktop), folder + '\n');
    StandIn manager(desktop, "org.freedesktop.FileManager1");
    manager.replies["ShowItems"] = {};
    workspace.reveal(file);
    ASSERT_TRUE(eventually([&] { return manager.calls.contains("ShowItems"); }));
    EXPECT_EQ(manager.calls["ShowItems"].arguments()[0].toStringList(), QStringList{folder + "/export.csv"});

    EXPECT_TRUE(workspace.moveToTrash(file));
    EXPECT_EQ(contentsOf(desktop.path(".local/share/Trash/files/export.csv")), "secret");
    // The first move took the file away, so there is nothing left to move and the answer is false.
    EXPECT_FALSE(workspace.moveToTrash(file));

    qputenv("XDG_CURRENT_DESKTOP", "KDE");
    workspace.openSettings(Workspace::SettingsPane::notifications);
    EXPECT_EQ(said(desktop), "kcm_notifications\n");
    workspace.playAlertSound();
    EXPECT_EQ(said(desktop), "--id=message\n");
}

DESKTOP_TEST(Workspace, ListsOnlyOrdinaryWindows)
{
    DesktopEntries entries;
    LinuxWorkspace workspace(entries);
    desktop.start("desktop_notepad");
    QWidget dialog;
    dialog.setWindowTitle("Dialog");
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    workspace.keepOutOfTaskBar(&dialog);

    // The dialog is kept out of the task bar by one call before it is first shown. The second
    // round proves that this outlasts hiding, after which a window manager treats the window as
    // new.
    for (int showing = 0; showing < 2; ++showing) {
        dialog.show();
        EXPECT_FALSE(desktop.inTaskBar("Dialog"));
        EXPECT_TRUE(desktop.inTaskBar("Notepad"));
        EXPECT_EQ(workspace.runningApplications(), (QList<Application>{{"desktop_notepad", "desktop_notepad"}}));
        dialog.hide();
        ASSERT_TRUE(eventually([&] { return !desktop.windowTitles().contains("Dialog"); }));
    }
}

DESKTOP_TEST(Workspace, FollowsTheDesktopsAppearance)
{
    const auto wrapped = [](const QVariant& value) { return QVariant::fromValue(QDBusVariant(value)); };
    StandIn portal(desktop, "org.freedesktop.portal.Desktop");
    // The portal's Read answers with a variant inside a variant, hence the double wrapping,
    // whereas the change signal further down wraps its value once. The value 1 asks for dark, 0
    // states no preference.
    portal.replies["Read"] = {wrapped(wrapped(1u))};
    DesktopEntries entries;
    LinuxWorkspace workspace(entries);
    // The portal's answer has not been processed this soon after construction, so light is the
    // starting value and dark follows when the reply arrives.
    EXPECT_FALSE(workspace.prefersDark());
    EXPECT_TRUE(eventually([&] { return workspace.prefersDark(); }));

    portal.signal("/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings.SettingChanged",
        {"org.freedesktop.appearance", "color-scheme", wrapped(0u)});
    EXPECT_TRUE(eventually([&] { return !workspace.prefersDark(); }));
}

}  // namespace
}  // namespace zelk
