/*
 * Writes timed texts to the pasteboard and puts the application's outside pieces in place: the
 * extension copy, the link to the service program, and the registrations that the service performs
 * itself. `install` runs those steps in turn, and a step that fails doesn't stop the next. Most
 * failures are dropped silently; `setLaunchAtLogin` is the exception and returns a text to show.
 */
#include "system/Setup.h"

#include "core/Environment.h"
#include "engine/Engine.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QProcess>

#include <filesystem>

namespace zelk::Setup {
namespace {

// What can't be opened reads as empty, which is also how `tree` records a folder.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
}

/// Everything under a folder by its relative path; a folder's own path ends in a slash.
QMap<QString, QByteArray> tree(const QDir& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator each(
        folder.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (each.hasNext()) {
        const QFileInfo item = each.nextFileInfo();
        // The slash tells an empty file "a" from a folder "a/", which would otherwise compare
        // equal, as both have empty contents.
        files.insert(folder.relativeFilePath(item.filePath()) + (item.isDir() ? "/" : ""), contents(item.filePath()));
    }
    return files;
}

void runService(const QStringList& arguments)
{
    const std::optional<QString> program = Engine::binaryURL();
    if (!program)
        return;
    // The service runs detached: it outlives this local object, and its exit code is not
    // collected.
    QProcess process;
    process.setProgram(*program);
    process.setArguments(arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.startDetached();
}

}  // namespace

void copy(const QString& text, bool concealed, std::optional<Duration> clearAfter)
{
    Pasteboard& pasteboard = Platform::shared().pasteboard();
    pasteboard.write(text, concealed);
    if (!clearAfter)
        return;
    // The count is captured right after our own write and so identifies it. If it was 12 then and
    // another copy has made it 13 when the timer fires, the pasteboard is left alone.
    Clock::after(Clock::lifetime(), *clearAfter, [&pasteboard, ours = pasteboard.changeCount()] {
        if (pasteboard.changeCount() == ours)
            pasteboard.clear();
    });
}

void copyExtension(const QString& resourceDir)
{
    const QDir source(resourceDir + "/extension");
    const QDir destination(Environment::supportDir() + "/extension");
    // Without a bundled extension an earlier copy stays as it is, and identical trees are not
    // written again.
    if (!source.exists() || (destination.exists() && tree(source) == tree(destination)))
        return;
    std::error_code ignored;
    // The old copy goes first: files dropped from the bundle would otherwise linger, and a copy
    // without an overwrite option fails on files that already exist.
    std::filesystem::remove_all(destination.filesystemPath(), ignored);
    try {
        // Needed before the copy, which creates the destination folder itself but not a missing
        // parent.
        Environment::makeSupportDir();
    } catch (const ZelkError&) {
        return;  // the main window says what is wrong with the folder
    }
    std::filesystem::copy(
        source.filesystemPath(), destination.filesystemPath(), std::filesystem::copy_options::recursive, ignored);
}

void registerBrowserHelper()
{
    // Tested here as well as in `install`, since this step can also be called by itself.
    if (!Environment::devHome())
        runService({"install-browser"});
}

void linkCLI()
{
    const std::optional<QString> program = Engine::binaryURL();
    const QFileInfo link(QDir::home().filePath(".local/bin/zelk"));
    // `ZELK_BIN` may name the link itself, which must not be made to point at itself.
    if (!program || link.symLinkTarget() == *program || (link.exists() && link == QFileInfo(*program)))
        return;
    // `QFile::link` doesn't replace an existing name, so an old link has to go first. A dangling
    // link still counts as a link here, though `exists` is false for it.
    if (link.isSymLink())
        QFile::remove(link.filePath());
    QFile::link(*program, link.filePath());  // fails where the folder is missing or something else has the name
}

void refreshSkills()
{
    runService({"connect", "--refresh"});
}

void install()
{
    if (Environment::devHome())
        return;
    copyExtension(QCoreApplication::applicationDirPath());
    registerBrowserHelper();
    linkCLI();
    refreshSkills();
}

bool claudePluginInstalled()
{
    const std::optional<Json> record =
        Json::parse(contents(QDir::home().filePath(".claude/plugins/installed_plugins.json")));
    // When parsing gives no record, an empty one stands in, whose plugin list has no keys, so the
    // answer is no.
    const QStringList plugins = record.value_or(Json()).value("plugins").toObject().keys();
    return std::ranges::any_of(plugins, [](const QString& plugin) { return plugin.startsWith(u"zelk@"); });
}

std::optional<QString> setLaunchAtLogin(bool on)
{
    LoginItem& item = Platform::shared().loginItem();
    try {
        item.setRegistered(on);
    } catch (const ZelkError& error) {
        return "couldn't change it: " + error.message;
    }
    // Registering can succeed and still await the user's approval. Only then does the settings
    // pane open and a text come back without an error.
    if (!on || item.status() != LoginItem::Status::requiresApproval)
        return std::nullopt;
    Platform::shared().workspace().openSettings(Workspace::SettingsPane::loginItems);
    return "macOS wants you to allow zelk in System Settings → General → Login Items.";
}

}  // namespace zelk::Setup
