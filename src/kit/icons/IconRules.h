// What may be asked of the disk and the web for an icon, and how the answers are read. All of it is outside input.
#pragma once

#include <QColor>
#include <QImage>
#include <QUrl>

#include <optional>

namespace zelk::IconRules {

/// How much of a home page is searched for icons.
inline constexpr qsizetype pageBytes = 300'000;
inline constexpr qsizetype largestFile = 2 * 1024 * 1024;

/// Whether the text is a host name and nothing more, so that it can name a file and stand in an address.
bool isHostName(const QString& text);
/// Whether the address may be requested: HTTPS, to a dotted host name that is not this machine.
bool mayRequest(const QUrl& url);
/// The host, then its last two labels when it has more.
QStringList candidates(const QString& host);

/// The icons that a home page's link tags name, best first.
QList<QUrl> declared(const QByteArray& page, const QUrl& base);

/// The largest picture of a PNG, ICO, JPEG or GIF file, at no more than the size that we draw.
/// Null when the file is none of these, is absurdly large, or is narrower than `minimumWidth`.
QImage decode(const QByteArray& file, int minimumWidth = 1);

/// A soft version of the hue that most of the icon has; none for a colourless icon.
std::optional<QColor> dominant(const QImage& icon);

}  // namespace zelk::IconRules
