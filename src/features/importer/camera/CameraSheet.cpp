/*
 * Shows the live camera picture in a sheet with a hint, a count of codes and a Done button. The
 * sheet's views share the scanner, which starts when the picture is shown and stops when it is
 * hidden or destroyed.
 */
#include "features/importer/camera/CameraSheet.h"

#include "kit/Kit.h"

#include <QPainter>

namespace zelk {
namespace {

constexpr double cornerRadius = 12;

/// The picture fills the view; what overflows is cropped.
void paintPicture(QPainter& painter, const QRectF& bounds, const QImage& picture)
{
    if (picture.isNull()) {
        fillRounded(painter, bounds, cornerRadius, Tint::black);
    } else {
        // The larger ratio is taken, so neither side falls short. A 640 by 480 frame in 420 by 300
        // gives 0.656 and 0.625; at 0.656 it is 420 by 315, and centring crops 7.5 at top and
        // bottom.
        const double scale = std::max(bounds.width() / picture.width(), bounds.height() / picture.height());
        const QPointF corner = bounds.center() - QPointF(picture.width(), picture.height()) * scale / 2;
        QBrush brush(picture);  // a clip would leave the corners jagged
        brush.setTransform(QTransform::fromTranslate(corner.x(), corner.y()).scale(scale, scale));
        painter.fillPath(roundedPath(bounds, cornerRadius), brush);
    }
    strokeRounded(painter, bounds, cornerRadius, Tint::white.opacity(0.15));
}

View livePicture(const std::shared_ptr<CameraScanner>& scanner)
{
    View view =
        canvas([=](QPainter& painter, const QRectF& bounds) { paintPicture(painter, bounds, scanner->picture()); })
            .size(420, 300)
            .onShow([=] { scanner->start(); })
            .onHide([=] { scanner->stop(); });
    // A view that goes with its window is not always hidden first.
    QObject::connect(view, &QObject::destroyed, [=] { scanner->stop(); });
    // Being hidden and then destroyed stops the scanner twice, which does no harm: the second call
    // finds the session already gone.
    return view;
}

}  // namespace

View CameraSheet(const QString& hint, CameraScanner::Found found, Action done)
{
    const auto scanner = std::make_shared<CameraScanner>(std::move(found));
    return vstack({.spacing = 12, .margins = 18, .align = Align::center}, livePicture(scanner),
        text(hint).font(Font::callout).ink(Ink::secondary).textAlign(Align::center),
        hstack(text([=] { return scanner->counter(); }).font(Font::caption).ink(Ink::tertiary), spacer(),
            PrimaryButton("Done").isDefault().onClick(std::move(done))))
        .width(456);
}

}  // namespace zelk
