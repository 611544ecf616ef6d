/*
 * Decides which hosts and addresses may be asked for an icon, and turns the bytes that come back
 * into addresses, images and a tint. The checks on text come first: a host name is tested, widened
 * to its candidates, and each address is tested before it is requested. A page then yields a
 * ranked list of icon addresses, and a file yields an image only after its signature and its
 * stated size have passed. The functions keep no state between calls.
 */
#include "kit/icons/IconRules.h"

#include <QBuffer>
#include <QHostAddress>
#include <QImageReader>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QtEndian>

#include <complex>
#include <numbers>

namespace zelk::IconRules {
namespace {

constexpr int largestSide = 2048;
constexpr int keptSide = 256;
constexpr int mostFrames = 32;

QString attr(const QString& name, const QString& tag)
{
    // The name goes into the pattern as it is, so it must hold no special characters. The first
    // match counts, and a missing or unquoted value gives an empty string.
    const QRegularExpression form(name + R"(\s*=\s*["']([^"']+)["'])", QRegularExpression::CaseInsensitiveOption);
    return form.match(tag).captured(1);
}

QString pageText(const QByteArray& page)
{
    // The decoder converts only when its result becomes a string, so the error flag means
    // something only after the next line.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(page);
    return utf8.hasError() ? QString::fromLatin1(page) : text;
}

/// An ICO file's directory can claim any size for the PNG pictures in it, so their own headers are asked.
bool holdsHugePng(const QByteArray& file)
{
    const QByteArrayView header("IHDR");
    // Width and height are the two big-endian numbers right after the four letters, at offsets 4
    // and 8, so 12 bytes must be left. The search runs on to the end because one file can hold
    // several pictures.
    for (qsizetype at = file.indexOf(header); at >= 0 && at + 12 <= file.size(); at = file.indexOf(header, at + 1)) {
        const auto side = [&](int offset) { return qFromBigEndian<quint32>(file.constData() + at + offset); };
        if (std::max(side(4), side(8)) > largestSide)
            return true;
    }
    return false;
}

void turnToWidestFrame(QImageReader& reader)
{
    // Pairs compare by width first: frames of 16, 32 and 32 pixels give {32, 2}, the last one.
    std::pair widest{0, 0};  // its width and its number; of equal widths the later has more colours
    for (int frame = 0; frame < std::min(reader.imageCount(), mostFrames) && reader.jumpToImage(frame); ++frame)
        widest = std::max(widest, {reader.size().width(), frame});
    // The loop leaves the reader at the last frame it visited, so it has to be turned back.
    reader.jumpToImage(widest.second);
}

/// Named by its first bytes, so that no other decoder sees it: an SVG file, for one, can refer to local files.
QByteArray formatOf(const QByteArray& file)
{
    // The length is given for the ICO signature because a view made from the bare literal would
    // end at its first zero byte.
    static constexpr std::pair<QByteArrayView, const char*> signatures[] = {
        {"\x89PNG", "png"}, {{"\0\0\1\0", 4}, "ico"}, {"\xff\xd8\xff", "jpeg"}, {"GIF8", "gif"}};
    for (const auto& [signature, format] : signatures) {
        if (file.startsWith(signature))
            return format;
    }
    return {};
}

// Sums over pixels of similar hue. Hue is a circle, so it is added up as vectors: the plain mean
// of 0.98 and 0.02 would be 0.5, the opposite colour, while the vectors point to 0.
struct HueBin {
    double weight = 0;
    std::complex<double> direction;
    double saturation = 0;

    HueBin operator+(const HueBin& other) const
    {
        return {weight + other.weight, direction + other.direction, saturation + other.saturation};
    }
};

}  // namespace

bool isHostName(const QString& text)
{
    // (?1) repeats the label's pattern after each dot, so an empty text, a doubled dot and a
    // trailing dot all fail. \z is used because $ would also accept a final line break.
    static const QRegularExpression form(R"(\A([\p{L}\p{N}\p{M}_-]{1,63})(?:\.(?1))*\z)");
    return text.size() <= 253 && form.match(text).hasMatch();
}

bool mayRequest(const QUrl& url)
{
    // QUrl has by now turned other spellings of an address, such as 0x7f.1, into the dotted one.
    const QString host = url.host(QUrl::FullyEncoded);
    const bool thisMachine = host.startsWith(u"127.") || host == u"0.0.0.0" || host.endsWith(u".localhost");
    // Plain "localhost" fails for want of a dot, and an IPv6 address fails on its colons.
    return url.isValid() && url.scheme() == u"https" && isHostName(host) && host.contains(u'.') && !thisMachine;
}

QStringList candidates(const QString& host)
{
    // The end of a numeric address would be read as another address: 1.1 is 1.0.0.1.
    const QStringList labels = host.split(u'.', Qt::SkipEmptyParts);
    if (labels.size() < 3 || !QHostAddress(host).isNull())
        return {host};
    return {host, labels.last(2).join(u'.')};
}

QList<QUrl> declared(const QByteArray& page, const QUrl& base)
{
    static const QRegularExpression linkTag(R"(<link\b[^>]*>)", QRegularExpression::CaseInsensitiveOption);

    std::multimap<qint64, QUrl, std::greater<>> byScore;  // equal scores keep their order
    const QString text = pageText(page.left(pageBytes));
    for (const QRegularExpressionMatch& match : linkTag.globalMatch(text)) {
        const QString tag = match.captured();
        const QString rel = attr("rel", tag).toLower();
        if (!rel.contains(u"icon") || rel.contains(u"mask"))
            continue;
        const QString href = attr("href", tag);
        const QUrl url(href);
        if (!url.isValid() || href.endsWith(u".svg", Qt::CaseInsensitive))
            continue;
        // "180x180" counts as 180, and a missing size or "any" as 0. A touch icon of 180 scores
        // 1180 and so comes before a plain icon of 512.
        const qint64 size = attr("sizes", tag).toLower().split(u'x', Qt::SkipEmptyParts).value(0).toInt();
        byScore.emplace(size + (rel.contains(u"apple-touch") ? 1000 : 0), base.resolved(url));
    }

    QList<QUrl> urls;
    for (const auto& [score, url] : byScore)
        urls.append(url);
    return urls;
}

QImage decode(const QByteArray& file, int minimumWidth)
{
    const QByteArray format = formatOf(file);
    if (format.isEmpty() || (format == "ico" && holdsHugePng(file)))
        return {};

    QBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer, format);
    // Without this the reader could fall back on another format when the named one does not fit.
    reader.setAutoDetectImageFormat(false);
    if (format == "ico")
        turnToWidestFrame(reader);
    // Reads the size from the header, so a huge picture is turned away before memory is taken for
    // its pixels.
    if (const QSize size = reader.size(); size.isEmpty() || std::max(size.width(), size.height()) > largestSide)
        return {};

    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A failed read gives a null image of width 0, which the default minimum of 1 rejects too.
    if (image.width() < minimumWidth)
        return {};
    // Only shrinks: 512 by 512 becomes 256 by 256, and 180 by 180 stays as it is.
    return image.scaled(image.size().boundedTo({keptSide, keptSide}), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

std::optional<QColor> dominant(const QImage& icon)
{
    constexpr int side = 48;
    constexpr int binCount = 24;
    constexpr double turn = 2 * std::numbers::pi;
    if (icon.isNull())
        return std::nullopt;

    const QImage sample = icon.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    std::array<HueBin, binCount> bins;
    int opaque = 0;
    for (int index = 0; index < side * side; ++index) {
        const QColor pixel = sample.pixelColor(index % side, index / side).toHsv();
        if (pixel.alphaF() <= 0.5)
            continue;
        ++opaque;
        const double hue = pixel.hueF();
        const double saturation = pixel.saturationF();
        if (saturation <= 0.3 || pixel.valueF() <= 0.15)
            continue;
        const double weight = saturation * pixel.valueF();
        // A hue of exactly 1 would give index 24, one past the end. Grey pixels, whose hue is
        // negative, were skipped above for their low saturation.
        HueBin& bin = bins[std::min(int(hue * binCount), binCount - 1)];
        bin = bin + HueBin{weight, std::polar(weight, turn * hue), saturation * weight};
    }

    HueBin best;
    for (int centre = 0; centre < binCount; ++centre) {
        // Three neighbouring bins are taken together, round the end of the circle, so that reds
        // split between bins 23 and 0 count as one hue.
        const HueBin window = bins[(centre + binCount - 1) % binCount] + bins[centre] + bins[(centre + 1) % binCount];
        if (window.weight > best.weight)
            best = window;
    }
    // With no opaque pixel the weight is 0, so the first test returns before the division. When
    // all 2304 pixels are opaque, the second asks for a weight of at least 23.04.
    if (best.weight < 3 || best.weight / opaque < 0.01)
        return std::nullopt;

    // The angle comes as -0.5 to 0.5 of a turn; adding 1 and taking the remainder makes -0.1 into
    // 0.9 and leaves 0.2 as 0.2.
    const double hue = std::fmod(std::arg(best.direction) / turn + 1, 1);
    return QColor::fromHsvF(float(hue), float(std::min(best.saturation / best.weight, 0.55)), 0.85F).toRgb();
}

}  // namespace zelk::IconRules
