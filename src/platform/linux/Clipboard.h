// The pasteboard, as the desktop's clipboard selection.
#pragma once

#include "platform/Pasteboard.h"

#include <QMimeData>
#include <QPointer>

namespace zelk {

class Clipboard final : public Pasteboard {
public:
    void write(const QString& text, bool concealed) override;
    qint64 changeCount() override;
    void clear() override;

private:
    bool ours() const;

    QPointer<QMimeData> m_written;
    qint64 m_writes = 0;
};

}  // namespace zelk
