#include "platform/linux/LinuxScreens.h"

#include "core/ZelkError.h"
#include "platform/linux/Bus.h"
#include "platform/linux/X11.h"

#include <QDBusArgument>
#include <QFileInfo>
#include <QScreen>
#include <QStandardPaths>

namespace zelk {
namespace {

[[noreturn]] void fail()
{
    throw ZelkError("screen", "couldn't take a picture of the screen");
}

QImage::Format formatOf(int depth)
{
    switch (depth) {
    case 16:
        return QImage::Format_RGB16;
    case 24:
    case 32:
        return QImage::Format_RGB32;
    case 30:
        return QImage::Format_RGB30;
    default:
        fail();
    }
}

// On a connection of its own, so that the windows do not wait behind tens of megabytes.
QList<QImage> grab(const QList<QRect>& areas)
{
    const X11::OwnConnection server = X11::connectAgain();
    if (!server)
        fail();
    const xcb_screen_t* desktop = xcb_setup_roots_iterator(xcb_get_setup(server.get())).data;

    QList<QImage> pictures;
    for (const QRect& wanted : areas) {
        const QRect area = wanted & QRect(0, 0, desktop->width_in_pixels, desktop->height_in_pixels);
        const auto request = xcb_get_image(server.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, desktop->root, int16_t(area.x()),
            int16_t(area.y()), uint16_t(area.width()), uint16_t(area.height()), ~0u);
        const auto reply = X11::owned(xcb_get_image_reply(server.get(), request, nullptr));
        if (!reply || area.isEmpty())
            fail();
        const QImage lent(xcb_get_image_data(reply.get()), area.width(), area.height(),
            xcb_get_image_data_length(reply.get()) / area.height(), formatOf(reply->depth));
        pictures.append(lent.convertToFormat(QImage::Format_RGB888));
    }
    return pictures;
}

Task<QList<QImage>> captureFromServer()
{
    // Qt scales a screen's size, but not its position.
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append({screen->geometry().topLeft(), screen->size() * screen->devicePixelRatio()});
    return inBackground([areas] { return grab(areas); });
}

/// Wayland leaves pictures of the screen to the desktop's portal, and without one no app may take them.
Task<bool> hasPortal()
{
    const BusObject bus{
        QDBusConnection::sessionBus(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus"};
    const BusReply owned = co_await bus.call("NameHasOwner", {portal("Screenshot").service});
    co_return owned && owned->value(0).toBool();
}

/// Whether the user once refused pictures of the screen to apps outside a sandbox, which the portal knows by the empty
/// id, and it now refuses them without asking. GNOME's portal keeps the user's answer in the portals' permission store.
Task<bool> refusalIsKept()
{
    const BusObject store{QDBusConnection::sessionBus(), "org.freedesktop.impl.portal.PermissionStore",
        "/org/freedesktop/impl/portal/PermissionStore", "org.freedesktop.impl.portal.PermissionStore"};
    const BusReply entry = co_await store.call("Lookup", {QString("screenshot"), QString("screenshot")});
    if (!entry)
        co_return false;
    const auto apps = qdbus_cast<QMap<QString, QStringList>>(entry->value(0));
    co_return apps.value(QString()).value(0) == u"no";
}

const QString keptRefusal =
    "the desktop refused zelk a picture of the screen: the user chose Deny when it asked \"Allow Applications to Take "
    "Screenshots?\", and it keeps that answer, so it refuses again without asking. the user can make the desktop ask "
    "again the next time by running this command, then try again: gdbus "
    "call --session --dest org.freedesktop.impl.portal.PermissionStore --object-path "
    "/org/freedesktop/impl/portal/PermissionStore --method "
    "org.freedesktop.impl.portal.PermissionStore.DeletePermission screenshot screenshot ''";

/// The portal answers "cancelled" when the user says no, and "ended otherwise" both when its back end fails and when
/// GNOME's refuses what the user refused before. KDE's, which asks no one for a picture, only fails.
Task<ZelkError> refusal(uint response)
{
    const bool kde = qgetenv("XDG_CURRENT_DESKTOP").split(':').contains("KDE");
    if (response == 1 && !kde)
        co_return ZelkError{"permission",
            "the user didn't allow zelk to take a picture of the screen when the desktop asked. the user can allow it "
            "the next time, then try again"};
    if (!kde) {
        if (co_await refusalIsKept())
            co_return ZelkError{"permission", keptRefusal};
        co_return ZelkError{"screen", "the desktop's screenshot portal failed without taking a picture"};
    }
    QString message = "KDE's screenshot portal failed without asking the user";
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!QFileInfo(pictures).isDir())
        message += ": it saves its pictures in " + pictures + ", which doesn't exist";
    co_return ZelkError{"screen", message};
}

/// The portal's picture may show secrets, so it does not stay on the disk.
QList<QImage> takeFile(const QString& path)
{
    const QImage picture(path);
    if (picture.isNull())
        fail();
    QFile::remove(path);
    return {picture};
}

Task<QList<QImage>> captureThroughPortal()
{
    const std::optional<PortalAnswer> answer =
        co_await askPortal(portal("Screenshot"), "Screenshot", {""}, {{"interactive", false}});
    if (!answer) {
        if (!co_await hasPortal()) {
            throw ZelkError("permission",
                "zelk can't take a picture of the screen here: this Wayland desktop has no screenshot portal, and no "
                "setting changes that. the user can save the QR code as a picture and import that, or show it to the "
                "camera");
        }
        fail();
    }
    if (answer->response != 0)
        throw co_await refusal(answer->response);
    const QString path = QUrl(answer->results.value("uri").toString()).toLocalFile();
    co_return co_await inBackground([path] { return takeFile(path); });
}

}  // namespace

Task<QList<QImage>> LinuxScreens::capture()
{
    return X11::isSession() ? captureFromServer() : captureThroughPortal();
}

}  // namespace zelk
