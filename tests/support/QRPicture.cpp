/*
 * Makes a picture of a payload's QR code by piping it through the qrencode program and reading
 * back the PNG.
 */
#include "support/QRPicture.h"

#include <QProcess>

namespace zelk {

QImage qrPicture(const QByteArray& payload, const QStringList& options)
{
    QProcess qrencode;
    qrencode.start("qrencode", QStringList{"--type=PNG32", "--output=-", "--size=4"} + options);
    qrencode.write(payload);
    // Ends qrencode's input; without this it would go on waiting for more and not finish.
    qrencode.closeWriteChannel();
    if (!qrencode.waitForFinished() || qrencode.exitCode() != 0)
        qFatal("qrencode failed: %s", qrencode.readAllStandardError().constData());
    return QImage::fromData(qrencode.readAllStandardOutput());
}

}  // namespace zelk
