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
    bool ours() const;
    void offerEmptied();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<QMimeData> m_written;
    qint64 m_writes = 0;
    bool m_concealed = false;
    /// What a concealed offer holds, wiped once it is off offer.
    QString m_secret;
    /// Whether our offer was emptied in place and waits to be offered anew.
    bool m_emptied = false;
};

}  // namespace zelk
