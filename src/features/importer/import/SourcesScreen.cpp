/*
 * Shows the first screen of the import, where a file is dropped or chosen, the screen is scanned
 * or the camera is opened. Each way in only calls the shared Import or sets a property on it; the
 * screen changes once candidates have been found.
 */
#include "features/importer/import/Screens.h"
#include "kit/Kit.h"

#include <QMimeData>
#include <QPainter>
#include <QUrl>

namespace zelk {
namespace {

// Both arguments are taken by value, so the coroutine owns them while the file panel is open. A
// cancelled panel yields no path, and nothing happens.
Task<> loadWhenChosen(std::shared_ptr<Import> state, ChosenPath chosen)
{
    if (const std::optional<QString> path = co_await chosen)
        co_await state->load(*path);
}

View chooseButton(const std::shared_ptr<Import>& state)
{
    const FilePanel panel{
        .title = "Choose a File to Import",
        .message = "pick a password manager export (.csv), an authenticator export (.csv, .json, .txt, .2fas), or a "
                   "screenshot of a QR code",
    };
    // The button needs a name because its own click handler passes it on to chooseFile().
    View button = SoftButton("Choose file…", "doc");
    return button.onClick([=] { loadWhenChosen(state, chooseFile(panel, button)); });
}

/// Only the first item of a drag counts. Empty unless that is a file.
QString draggedFile(const QMimeData& data)
{
    // value(0) gives an empty URL for a drag without any, and toLocalFile() gives an empty string
    // for a URL that is not a file, such as a web link. The drop test below relies on both.
    return data.urls().value(0).toLocalFile();
}

void paintDashes(QPainter& painter, const QRectF& bounds, Color color)
{
    constexpr double width = 1.5;
    // Qt measures dashes in pen widths, hence the division: 5 / 1.5 is about 3.33 widths, which is
    // 5 units drawn, followed by a gap of 4.
    QPen pen(color.resolved(), width, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern({5 / width, 4 / width});
    // A stroke lies half on each side of its path. Moving the path in by 0.75 keeps the whole line
    // inside the bounds, and a radius of 11.25 gives its outer edge a radius of 12.
    painter.strokePath(roundedPath(bounds - QMarginsF(1, 1, 1, 1) * width / 2, 12 - width / 2), pen);
}

View dropZone(const std::shared_ptr<Import>& state)
{
    return vstack({.spacing = 10, .margins = {0, 20}, .align = Align::center},
        symbol("square.and.arrow.down").font(Font::title2).ink(Ink::secondary),
        text("drop an export file here").ink(Ink::secondary),
        hstack({.spacing = 8}, chooseButton(state),
            SoftButton("Scan screen", "qrcode.viewfinder").onClick([=] { state->scanScreen(); }),
            SoftButton("Camera", "camera").onClick([=] { state->camera = true; })))
        .fillWidth(Align::center)
        .backdrop([=](QPainter& painter, const QRectF& bounds) {
            paintDashes(painter, bounds, state->dropping() ? Ink::primary : Ink::quaternary);
        })
        .onDrop([](const QMimeData& data) { return !draggedFile(data).isEmpty(); },
            [=](const QMimeData& data) { state->load(draggedFile(data)); }, [=](bool over) { state->dropping = over; });
}

}  // namespace

View sourcesScreen(const std::shared_ptr<Import>& state)
{
    return vstack({.spacing = 12}, dropZone(state),
        vstack({.spacing = 3}, text("works with").font(Font::caption.semibold()).ink(Ink::secondary),
            text(
                "logins: Apple Passwords, Chrome, Firefox, 1Password, Bitwarden, KeePassXC (CSV export). codes: Google Authenticator (Transfer accounts QR), 2FAS, Aegis, Ente Auth, Raivo, any otpauth:// QR or list. use an unencrypted export, and delete it after.")
                .font(Font::caption)
                .ink(Ink::tertiary)));
}

}  // namespace zelk
