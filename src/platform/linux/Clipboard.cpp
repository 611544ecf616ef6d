#include "platform/linux/Clipboard.h"

#include "core/Memory.h"
#include "platform/linux/WaylandRegistry.h"

#include <QClipboard>

namespace zelk {

/// What we offer on the clipboard. A compositor that keeps a copy of the clipboard for when its owner is gone (mutter
/// does) reads the offer while it handles it, before any app could have asked for it; of a secret that read gets
/// nothing, so the copy never holds it, while every paste from then on gets the text.
class Clipboard::Offer final : public QMimeData {
public:
    bool withheld = false;

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override
    {
        return withheld ? QVariant() : QMimeData::retrieveData(format, type);
    }
};

void Clipboard::fill(const QString& text, bool concealed)
{
    forget();
    m_text = concealed ? own(text) : text;
    // Qt on Wayland would otherwise add the UTF-8 text itself, in a copy that it never wipes.
    m_utf8 = m_text.toUtf8();
    m_written->clear();
    m_written->setText(m_text);
    m_written->setData("text/plain;charset=utf-8", m_utf8);
    if (concealed) {
        m_written->setData("org.nspasteboard.ConcealedType", {});
        m_written->setData("x-kde-passwordManagerHint", "secret");
    }
    m_concealed = concealed;
}

void Clipboard::forget()
{
    if (m_concealed) {
        wipe(m_text);
        wipe(m_utf8);
    }
    m_text.clear();
    m_utf8.clear();
}

void Clipboard::write(const QString& text, bool concealed)
{
    m_written = new Offer;
    fill(text, concealed);
    ++m_writes;
    QGuiApplication::clipboard()->setMimeData(m_written);
    if (concealed) {
        // The compositor's own read of the offer, if it makes one, comes before its answer to what was asked after it.
        m_written->withheld = true;
        WaylandRegistry::afterAnswers([offer = m_written] {
            if (offer)
                offer->withheld = false;
        });
    }
}

bool Clipboard::ours() const
{
    return m_written && QGuiApplication::clipboard()->mimeData() == m_written;
}

qint64 Clipboard::changeCount()
{
    // Qt's change signal also comes when nothing changed, so what counts is whether our data is still on offer.
    if (!ours())
        forget();
    return 2 * m_writes + (ours() ? 0 : 1);
}

void Clipboard::clear()
{
    if (!ours())
        return;
    // A clipboard manager (Klipper, or an X11 one) may have kept a copy of what we offered, and serves it once the
    // offer is given up, so the empty text is offered anew. A Wayland compositor takes a new offer only from the window
    // with the keyboard, and refusing it drops ours: there whoever pastes from our offer from now on gets an empty
    // text. It stays concealed either way, so that history tools skip it.
    if (!QGuiApplication::platformName().startsWith(u"wayland"))
        return write({}, true);
    fill({}, true);
    ++m_writes;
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
    // Qt on X11 hands our offer to the clipboard manager as it closes. A compositor takes the new offer only as long as
    // one of our windows has the keyboard, so this comes before they close.
    if (!ours() || !m_concealed)
        return;
    write({}, true);
    // The compositor learns of the new offer before the connection closes under the old one.
    WaylandRegistry::roundtrip();
}

}  // namespace zelk
