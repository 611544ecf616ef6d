/*
 * Builds the mark from letter outlines and renders it, or a stored drawing, into icons of several
 * pixel sizes. The letters pass through append, which reads an outline and maps each point to its
 * place, and then join a path that the caller owns. Drawing is done in a square of 16 points
 * whatever the pixel size.
 */
#include "kit/icons/ZelkMark.h"

#include "kit/icons/Artwork.h"

#include <QRegularExpression>

namespace zelk::ZelkMark {
namespace {

// In glyph units, with the baseline at y = 0.
constexpr auto letterE = "M552-222V-268Q552-388 484-458Q416-528 302-528Q186-528 117-454Q48-380 48-258Q48-134 119-61"
                         "Q190 12 310 12Q394 12 453-24Q512-60 540-122L432-160Q416-128 386-111Q356-94 312-94"
                         "Q250-94 213-128Q176-162 171-222Z"
                         "M174-316H430Q424-366 391-394Q358-422 302-422Q248-422 215-394Q182-366 174-316Z";
constexpr auto letterK = "M41 0V-698H165V-304L362-516H516L306-296L529 0H378L220-214L165-158V0Z";

constexpr std::pair<const char*, QPointF> cells[] = {
    {letterE, {0, 0}}, {letterK, {600, 0}}, {letterK, {0, 760}}, {letterE, {600, 760}}};
// The bounds of all four cells together: the right edge is 600 + 552 = 1152 and the bottom is 760
// + 12 = 772. It must be worked out again if an outline or an offset changes.
constexpr QRectF gridBox(41, -698, 1111, 1470);

constexpr qreal side = 16;

QPainterPath menuBarShape(bool active)
{
    // Half a point is left free on each side, so the square is 15 wide; the letters are 12 high
    // inside it when active, else 15.
    const QRectF square(0.5, 0.5, side - 1, side - 1);
    QPainterPath path;  // fills even-odd, which makes holes of letters inside the square
    if (active)
        path.addRoundedRect(square, 0.225 * square.width(), 0.225 * square.width());
    letters((active ? 0.8 : 1) * square.height(), square.center(), path);
    return path;
}

/// An icon of one drawing, `side` points square, at each of the sizes in pixels.
QIcon iconAt(std::initializer_list<int> sizes, const std::function<void(QPainter&)>& draw)
{
    QIcon icon;
    for (const int size : sizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        // A pixmap of 32 pixels gets a ratio of 2, so the same drawing fills every size.
        pixmap.setDevicePixelRatio(size / side);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
        painter.end();
        // Back to 1, so that the icon files the pixmap under its size in pixels. The painter has
        // to be finished by then.
        pixmap.setDevicePixelRatio(1);
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

QIcon menuBar(bool active, bool faded, const QColor& ink)
{
    QIcon icon = iconAt({16, 22, 24, 32, 48, 64}, [&, shape = menuBarShape(active)](QPainter& painter) {
        painter.setOpacity(faded ? 0.4 : 1);
        painter.fillPath(shape, ink);
    });
    icon.setIsMask(true);
    return icon;
}

QIcon applicationIcon()
{
    return iconAt({16, 32, 48, 64, 128, 256}, [](QPainter& painter) {
        if (const auto artwork = Artwork::named("zelk"))
            artwork->paint(painter, {0, 0, side, side});
    });
}

void letters(qreal height, QPointF center, QPainterPath& path)
{
    const qreal scale = height / gridBox.height();
    // Moves the middle of the grid onto the given centre. The path is added to, not cleared.
    for (const auto& [glyph, offset] : cells)
        append(glyph, path, [&](QPointF point) { return center + scale * (offset + point - gridBox.center()); });
}

void append(const QString& outline, QPainterPath& path, const std::function<QPointF(QPointF)>& map)
{
    // A minus sign starts a new number even without a space: "M552-222V-268" splits into M, 552,
    // -222, V and -268.
    static const QRegularExpression token(R"(\p{L}|-[^\p{L} -]*|[^\p{L} -]+)");
    static const QHash<QChar, qsizetype> numbersNeeded{{u'M', 2}, {u'L', 2}, {u'H', 1}, {u'V', 1}, {u'Q', 4}};

    // The command stays in force until the next letter, so further numbers repeat it; after M they
    // draw lines.
    QChar command = u'M';
    QList<qreal> numbers;
    QPointF point;
    for (const QRegularExpressionMatch& match : token.globalMatch(outline)) {
        const QString text = match.captured();
        if (numbers.isEmpty() && text.front().isLetter()) {
            command = text.front();
            if (command == u'Z')
                path.closeSubpath();
            continue;
        }
        // Only the absolute commands in the table are understood. Anything else ends the reading
        // and leaves the path as far as it got.
        if (!numbersNeeded.contains(command))
            return;
        numbers.append(text.toDouble());
        if (numbers.size() < numbersNeeded[command])
            continue;

        // The point is kept in outline units, as H and V give one coordinate and take the other
        // from it: after M174-316, H430 leads to (430, -316). For Q the end point is the second
        // pair.
        if (command != u'V')
            point.setX(numbers[command == u'Q' ? 2 : 0]);
        if (command != u'H')
            point.setY(numbers.last());

        if (command == u'Q') {
            path.quadTo(map({numbers[0], numbers[1]}), map(point));
        } else if (command == u'M') {
            path.moveTo(map(point));
            command = u'L';
        } else {
            path.lineTo(map(point));
        }
        numbers.clear();
    }
}

}  // namespace zelk::ZelkMark
