// Typing through the X server's XTEST extension.
#pragma once

#include "platform/Keyboard.h"
#include "platform/linux/DesktopEntries.h"

#include <QTimer>

namespace zelk {

/// A character that the layout lacks is typed on an unused key, borrowed for a moment.
class XTestKeyboard final : public QObject, public Keyboard {
public:
    explicit XTestKeyboard(DesktopEntries& entries);
    ~XTestKeyboard() override;

    bool permitted() override;
    QString refusal() override;
    Task<std::optional<FrontWindow>> front() override;
    Task<bool> type(QString character, quint64 window) override;

private:
    enum class Attempt { typed, refused, noFreeKey };
    Attempt press(uint32_t symbol, quint64 window);
    void returnKeys();

    DesktopEntries& m_entries;
    QSet<uint8_t> m_borrowed;
    QTimer m_returnTimer;
};

}  // namespace zelk
