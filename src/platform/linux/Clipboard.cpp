#include "platform/linux/Clipboard.h"

#include "core/Memory.h"
#include "platform/linux/WaylandRegistry.h"

#include <QClipboard>

namespace zelk {
namespace {

void fill(QMimeData& data, const QString& text, bool concealed)
{
    data.clear();
    data.setText(text);
    if (concealed) {
        data.setData("org.nspasteboard.ConcealedType", {});
        data.setData("x-kde-passwordManagerHint", "secret");
    }
}

}  // namespace

void Clipboard::write(const QString& text, bool concealed)
{
    wipe(m_secret);
    // A copy of our own, which no one else still needs once it is wiped.
    if (concealed)
        m_secret = own(text);
    m_written = new QMimeData;
    fill(*m_written, concealed ? m_secret : text, concealed);
    ++m_writes;
    m_concealed = concealed;
    m_emptied = false;
    QGuiApplication::clipboard()->setMimeData(m_written);
}

bool Clipboard::ours() const
{
    return m_written && QGuiApplication::clipboard()->mimeData() == m_written;
}

qint64 Clipboard::changeCount()
{
    // Qt's change signal also comes when nothing changed, so what counts is whether our data is still on offer.
    if (!ours())
        wipe(m_secret);
    return 2 * m_writes + (ours() ? 0 : 1);
}

void Clipboard::clear()
{
    if (!ours())
        return;
    // Whoever pastes from our offer from now on gets an empty text. It stays concealed, so that history tools skip it.
    fill(*m_written, {}, true);
    wipe(m_secret);
    ++m_writes;
    // A clipboard manager (mutter's own, Klipper) took a copy of the secret when it was offered, and serves that once
    // the offer is given up; a new offer of the empty text has it take a copy of that instead. A Wayland compositor
    // takes a new offer only from the window with the keyboard and an input newer than the last offer's, and refusing
    // it drops ours, so there the new offer waits for the user's next click or key in one of our windows.
    if (!QGuiApplication::platformName().startsWith(u"wayland"))
        return write({}, true);
    m_emptied = true;
    qApp->installEventFilter(this);
}

void Clipboard::clearSelection()
{
    // A compositor may refuse a new offer from a window without the keyboard, but once the old one is withdrawn no
    // one can paste it.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && clipboard->ownsSelection())
        clipboard->clear(QClipboard::Selection);
}

void Clipboard::leave()
{
    // Qt on X11 hands our offer to the clipboard manager as it closes, and GNOME serves the copy that it took of our
    // last offer once we are gone, also of one emptied in place since. A compositor takes the new offer only as long as
    // one of our windows has the keyboard, so this comes before they close.
    if (!ours() || !(m_concealed || m_emptied))
        return;
    qApp->removeEventFilter(this);
    write({}, true);
    // The compositor learns of the new offer before the connection closes under the old one.
    WaylandRegistry::roundtrip();
    wipe(m_secret);
}

void Clipboard::offerEmptied()
{
    if (!m_emptied || (ours() && !QGuiApplication::focusWindow()))
        return;
    qApp->removeEventFilter(this);
    if (ours())
        write({}, true);
    m_emptied = false;
}

bool Clipboard::eventFilter(QObject*, QEvent* event)
{
    constexpr QEvent::Type inputs[] = {QEvent::MouseButtonPress, QEvent::KeyPress, QEvent::TouchBegin};
    // Once the event has been delivered, and Qt has taken in its serial.
    if (event->spontaneous() && std::ranges::find(inputs, event->type()) != std::end(inputs))
        QMetaObject::invokeMethod(this, &Clipboard::offerEmptied, Qt::QueuedConnection);
    return false;
}

}  // namespace zelk
