#include "platform/linux/Clipboard.h"

#include <QClipboard>

namespace zelk {

void Clipboard::write(const QString& text, bool concealed)
{
    m_written = new QMimeData;
    m_written->setText(text);
    if (concealed) {
        m_written->setData("org.nspasteboard.ConcealedType", {});
        m_written->setData("x-kde-passwordManagerHint", "secret");
    }
    ++m_writes;
    QGuiApplication::clipboard()->setMimeData(m_written);
}

qint64 Clipboard::changeCount()
{
    // Qt's change signal also comes when nothing changed, so what counts is whether our data is still on offer.
    const bool replaced = !m_written || QGuiApplication::clipboard()->mimeData() != m_written;
    return 2 * m_writes + (replaced ? 1 : 0);
}

void Clipboard::clear()
{
    QGuiApplication::clipboard()->clear();
}

}  // namespace zelk
