#include "system/QR.h"

#include "core/ZelkError.h"
#include "platform/Platform.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

namespace zelk::QR {
namespace {

constexpr qint64 mostPixels = 64'000'000;  // more than a phone's camera gives

/// Grey, with what is transparent shown over white; `inverted` gives the negative, where it is shown over black.
QImage flattened(QImage image, bool inverted)
{
    if (image.hasAlphaChannel()) {
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(1);
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
        painter.fillRect(image.rect(), inverted ? Qt::black : Qt::white);
    }
    // By hand, because Qt's own conversion goes through a colour space and takes longer than the search.
    image.convertTo(QImage::Format_RGB32);
    QImage grey(image.size(), QImage::Format_Grayscale8);
    const int width = grey.width();
    const uchar flip = inverted ? 0xff : 0;
    for (int y = 0; y < grey.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::transform(row, row + width, grey.scanLine(y), [flip](QRgb pixel) { return uchar(qGray(pixel) ^ flip); });
    }
    return grey;
}

QStringList search(const QImage& image, bool inverted)
{
    const QImage grey = flattened(image, inverted);
    if (grey.isNull())
        return {};
    const ZXing::ImageView view(
        grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
    const auto hints = ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode).setTryRotate(false);

    QStringList payloads;
    try {
        for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
            if (result.isValid() && result.contentType() != ZXing::ContentType::Binary)
                payloads.append(QString::fromStdString(result.text()));
        }
    } catch (const std::exception&) {
        return {};
    }
    return payloads;
}

std::optional<QStringList> decodeDevice(QIODevice&& device)
{
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > mostPixels)
        return std::nullopt;
    const QImage image = reader.read();
    return image.isNull() ? std::nullopt : std::optional(decode(image));
}

ZelkError notPermitted()
{
    return {"permission",
        "zelk needs Screen Recording permission to read a QR code from the screen. allow zelk in "
        "System Settings > Privacy & Security > Screen Recording, then try again"};
}

Task<QList<QImage>> captureScreens()
{
    Screens& screens = Platform::shared().screens();
    if (!screens.permitted())
        throw notPermitted();
    // A refusal that no setting of the desktop can lift says so itself.
    co_return co_await screens.capture();
}

}  // namespace

QStringList decode(const QImage& image)
{
    if (image.isNull())
        return {};
    auto lightOnDark = std::async(std::launch::async, search, image, true);
    const QStringList darkOnLight = search(image, false);
    return darkOnLight + lightOnDark.get();
}

Task<QStringList> decodeData(QByteArray data)
{
    return inBackground([data]() mutable {
        QBuffer buffer(&data);
        buffer.open(QBuffer::ReadOnly);
        // These bytes come from an agent, and a drawing can pull in any picture on this computer.
        if (QImageReader::imageFormat(&buffer).startsWith("svg"))
            return QStringList();
        return decodeDevice(std::move(buffer)).value_or(QStringList());
    });
}

Task<std::optional<QStringList>> decodeFile(QString path)
{
    return inBackground([path] { return decodeDevice(QFile(path)); });
}

Task<QStringList> scanScreen()
{
    QStringList payloads;
    for (const QImage& picture : co_await captureScreens())
        payloads += co_await inBackground([picture] { return decode(picture); });
    co_return payloads;
}

}  // namespace zelk::QR
