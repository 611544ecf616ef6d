#include "platform/linux/Clipboard.h"

#include <QClipboard>

namespace zelk {

namespace {

QMimeData* offer(const QString& text, bool concealed)
{
    auto* data = new QMimeData;
    data->setText(text);
    if (concealed) {
        data->setData("org.nspasteboard.ConcealedType", {});
        data->setData("x-kde-passwordManagerHint", "secret");
    }
    return data;
}

}  // namespace

void Clipboard::write(const QString& text, bool concealed)
{
    m_written = offer(text, concealed);
    ++m_writes;
    QGuiApplication::clipboard()->setMimeData(m_written);
}

bool Clipboard::ours() const
{
    return m_written && QGuiApplication::clipboard()->mimeData() == m_written;
}

qint64 Clipboard::changeCount()
{
    // Qt's change signal also comes when nothing changed, so what counts is whether our data is still on offer.
    return 2 * m_writes + (ours() ? 0 : 1);
}

void Clipboard::clear()
{
    // A selection that is only given up is served again by a clipboard manager (mutter's own, Klipper) from the copy
    // it took, so an empty text takes the secret's place. It stays concealed, so that history tools skip it as well.
    if (ours())
        write({}, true);
}

}  // namespace zelk
