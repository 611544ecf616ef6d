// The pasteboard, as the desktop's clipboard selection.
#pragma once

#include "platform/Pasteboard.h"

#include <QMimeData>
#include <QPointer>

namespace zelk {

class Clipboard final : public QObject, public Pasteboard {
public:
    void write(const QString& text, bool concealed) override;
    qint64 changeCount() override;
    void clear() override;
    void clearSelection() override;
    void leave() override;

private:
    class Offer;

    bool ours() const;
    /// Puts the text in our offer, in place of what it held.
    void fill(const QString& text, bool concealed);
    /// Wipes what a concealed offer held.
    void forget();

    QPointer<Offer> m_written;
    qint64 m_writes = 0;
    bool m_concealed = false;
    /// What the offer holds, in copies of our own that are wiped once a secret is off offer.
    QString m_text;
    QByteArray m_utf8;
};

}  // namespace zelk
