#include "platform/linux/PortalFileChooser.h"

#include "platform/linux/Bus.h"
#include "platform/linux/WaylandForeign.h"
#include "platform/linux/X11.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDir>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QUrl>
#include <QUuid>
#include <QWindow>

namespace zelk {
namespace {

/// A file type as the portal takes it: a name and the MIME types that it stands for.
struct PortalFilter {
    QString name;
    QStringList types;
};

QDBusArgument& operator<<(QDBusArgument& argument, const PortalFilter& filter)
{
    constexpr uint byType = 1;
    QList<std::pair<uint, QString>> rules;
    for (const QString& type : filter.types)
        rules.append({byType, type});
    argument.beginStructure();
    argument << filter.name << rules;
    argument.endStructure();
    return argument;
}

/// Only sent, but the bus's type system wants both ways.
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalFilter&)
{
    return argument;  // NOLINT(bugprone-return-const-ref-from-parameter): as the bus streams
}

/// The portal's chooser is placed over this window, and kept in front of it.
QString parentOf(quint64 window)
{
    return window && X11::isSession() ? "x11:" + QString::number(window, 16) : QString();
}

QVariantMap optionsFor(const FileQuestion& question)
{
    // Its accepting button takes an underscore as the mark of a shortcut.
    QVariantMap options{{"modal", true}, {"accept_label", QString(question.prompt).replace('_', "__")}};
    if (question.prompt.isEmpty())
        options.remove("accept_label");
    if (question.kind == FileQuestion::Kind::folder)
        options["directory"] = true;
    // Without a folder, the chooser opens in the portal's own, which is "/" for a portal started outside a session.
    const bool given = !question.folder.isEmpty() && QFileInfo(question.folder).isDir();
    options["current_folder"] = QFile::encodeName(given ? question.folder : QDir::homePath()).append('\0');
    if (question.kind == FileQuestion::Kind::saving)
        options["current_name"] = question.fileName;
    if (!question.type.isEmpty()) {
        const PortalFilter filter{QMimeDatabase().mimeTypeForName(question.type).comment(), {question.type}};
        options["filters"] = QVariant::fromValue(QList<PortalFilter>{filter});
        options["current_filter"] = QVariant::fromValue(filter);
    }
    return options;
}

/// The reply comes from another program, so only a file on this machine, named in full, counts.
FileAnswer pathIn(const QVariantMap& results)
{
    const QUrl chosen(results.value("uris").toStringList().value(0), QUrl::StrictMode);
    if (!chosen.isValid() || chosen.scheme() != u"file" || !chosen.host().isEmpty())
        return std::nullopt;
    const QString path = chosen.toLocalFile();
    return QDir::isAbsolutePath(path) ? std::optional(QDir::cleanPath(path)) : std::nullopt;
}

}  // namespace

PortalFileChooser::PortalFileChooser()
{
    qDBusRegisterMetaType<std::pair<uint, QString>>();
    qDBusRegisterMetaType<QList<std::pair<uint, QString>>>();
    qDBusRegisterMetaType<PortalFilter>();
    qDBusRegisterMetaType<QList<PortalFilter>>();
}

Task<std::optional<FileAnswer>> PortalFileChooser::choose(FileQuestion question)
{
    // The portal has no place for a message, and a title bar has no room for a sentence.
    const QString title = question.title.isEmpty() ? question.message : question.title;
    const QString method = question.kind == FileQuestion::Kind::saving ? "SaveFile" : "OpenFile";
    // On Wayland the handle lasts while the chooser is up, so that it stays attached.
    const QWindowList windows = QGuiApplication::allWindows();
    const auto window = std::ranges::find(windows, question.window, &QWindow::winId);
    const ExportedWindow exported(question.window && window != windows.end() && !X11::isSession() ? *window : nullptr);
    const QString parent = X11::isSession() ? parentOf(question.window) : exported.parent();
    const BusObject chooser = portal("FileChooser");
    const QString token = "zelk" + QUuid::createUuid().toString(QUuid::Id128);
    // Before the close, which resumes the earlier question at once.
    if (const QString earlier = std::exchange(m_open, token); !earlier.isEmpty())
        closePortalRequest(chooser, earlier);
    QVariantMap options = optionsFor(question);
    options["handle_token"] = token;
    const std::optional<PortalAnswer> answer = co_await askPortal(chooser, method, {parent, title}, options);
    if (m_open != token)
        co_return FileAnswer();  // closed for a later question
    m_open.clear();
    if (!answer)
        co_return std::nullopt;
    co_return FileAnswer(answer->response == 0 ? pathIn(answer->results) : std::nullopt);
}

}  // namespace zelk
