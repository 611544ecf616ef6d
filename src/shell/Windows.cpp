#include "shell/Windows.h"

#include "core/Environment.h"
#include "kit/controls/Notice.h"
#include "platform/Platform.h"
#include "shell/FittedWindow.h"
#include "shell/Placement.h"
#include "shell/UnsavedChanges.h"
#include "system/Presence.h"

#include <QApplication>
#include <QDir>

#include <cmath>

namespace zelk {
namespace {

/// A title can hold outside text of any length, in which Qt would take "[*]" for its own mark.
QString verbatimTitle(const QString& title)
{
    constexpr int longest = 200;
    return title.left(longest).simplified().replace("[*]", "[*][*]");
}

/// In development, every window is saved as a picture shortly after it opens.
void scheduleSnapshot(QWidget* window, const QString& id)
{
    const std::optional<QString> folder = Environment::value("ZELK_SNAPSHOT_DIR");
    if (!folder)
        return;
    bool isNumber = false;
    const double seconds = Environment::value("ZELK_SNAPSHOT_DELAY").value_or("").toDouble(&isNumber);
    const QString path = Windows::snapshotFile(*folder, id);
    Clock::after(window, isNumber && !std::isnan(seconds) ? Clock::seconds(seconds) : 1s,
        [window, path] { Windows::snapshot(window, path); });
}

}  // namespace

Windows::~Windows()
{
    closeAll();
}

bool Windows::show(WindowOptions options, const std::function<WindowContent()>& content)
{
    const QString id = options.id;
    if (QWidget* open = window(id)) {
        bringForward(open);
        return false;
    }

    std::optional<QDateTime> deadline;
    if (options.closesIn)
        deadline = Clock::now().addMSecs(options.closesIn->count());
    // A dialog belongs over the window of ours that the user was working in, if any.
    QWidget* const parent = QApplication::activeWindow();
    const QString title = verbatimTitle(options.title);
    const bool titled = options.ownTitleBar && !deadline && !Platform::shared().workspace().framesWindows();
    auto* window = new FittedWindow(untracked(content), deadline, options.floating, titled ? title : QString());
    window->setWindowTitle(title);
    window->onCloseRequest = [this, id] { requestClose(id); };
    centreOnScreen(window);
    Presence::adopt(window, id);

    Timer closer;
    if (options.closesIn && !options.ask)
        closer = Clock::after(window, *options.closesIn, [this, id] { expire(id); });
    m_open.insert(id, {.window = window, .options = std::move(options), .closer = closer});
    m_identifiers = m_open.keys();
    // One that counts stands on its own, in the middle, where the desktop places every window itself.
    Platform::shared().workspace().showAsDialog(
        window, parent && parent->objectName() != u"menubar" && !Presence::counts(id) ? parent : nullptr);
    bringForward(window);
    scheduleSnapshot(window, id);
    return true;
}

void Windows::close(const QString& id)
{
    if (!m_open.contains(id))
        return;
    Open closed = m_open.take(id);
    m_identifiers = m_open.keys();
    closed.closer.cancel();
    closed.window->onCloseRequest = [] {};
    retire(closed.window);
    if (closed.options.onClose)
        closed.options.onClose();
}

void Windows::expire(const QString& id)
{
    QWidget* const expired = window(id);
    const QString words = expired->windowTitle() + " closed: its time ran out.";
    close(id);
    // A listener would hear nothing of a window that vanished, so another of ours says it, if one is open.
    const auto hears = [expired](const QWidget* other) {
        return other && other != expired && other->isVisible() && other->windowType() != Qt::Popup
            && other->windowType() != Qt::ToolTip;
    };
    QWidget* heard = QApplication::activeWindow();
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (!hears(heard))
            heard = other;
    }
    if (hears(heard))
        announceIn(heard, words);
}

void Windows::requestClose(const QString& id)
{
    const auto open = m_open.constFind(id);
    if (open == m_open.cend() || open->asking)
        return;
    if (open->isDirty())
        askBeforeClosing(id);
    else
        close(id);
}

Task<> Windows::askBeforeClosing(QString id)
{
    const QPointer<QWidget> asked = window(id);
    m_open[id].asking = true;
    const UnsavedChanges answer = co_await askAboutUnsavedChanges(
        "are you sure you want to leave without saving? what you typed here will be lost.", asked);
    // The deadline may have closed the window meanwhile, or the application may have ended.
    if (!asked || !asked->isVisible())
        co_return;
    m_open[id].asking = false;
    if (answer == UnsavedChanges::discard)
        close(id);
    else if (const auto save = m_open[id].options.closeGuard->save; save && answer == UnsavedChanges::save)
        save();
}

void Windows::askDone(const QString& ask)
{
    for (const Open& open : QMap(m_open)) {
        if (open.options.ask == ask)
            close(open.options.id);
    }
}

void Windows::closeExpiring()
{
    for (const QString& id : m_open.keys()) {
        Open& open = m_open[id];
        // Its deadline was the service's, and at it the typing would be lost without a word.
        if (open.isDirty()) {
            open.closer.cancel();
            open.window->stopCountdown();
        } else if (open.options.closesIn)
            close(id);
    }
}

void Windows::closeAll()
{
    while (!m_open.isEmpty())
        close(QString(m_open.firstKey()));
}

QWidget* Windows::window(const QString& id) const
{
    return m_open.value(id).window;
}

void Windows::snapshot(QWidget* window, const QString& path)
{
    window->grab().save(path, "PNG");
}

QString Windows::snapshotFile(const QString& folder, QString name)
{
    return QDir(folder).filePath(name.replace(u'/', u'_').replace(QChar::Null, u'_') + ".png");
}

}  // namespace zelk
