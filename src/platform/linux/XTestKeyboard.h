// Typing through the X server's XTEST extension.
#pragma once

#include "platform/Keyboard.h"
#include "platform/linux/DesktopEntries.h"

#include <QDeadlineTimer>
#include <QTimer>

namespace zelk {

class XKeymap;

/// A character that the layout lacks is typed on an unused key, borrowed for a moment.
class XTestKeyboard final : public QObject, public Keyboard {
public:
    explicit XTestKeyboard(DesktopEntries& entries);
    ~XTestKeyboard() override;

    bool permitted() override;
    std::optional<FrontWindow> front() override;
    Task<bool> type(QString character, quint64 window) override;

private:
    struct BorrowedKey {
        uint8_t code;
        /// Until then the receiver may still be looking up what the key meant.
        QDeadlineTimer inUse;
    };

    enum class Attempt { typed, refused, noFreeKey };
    Attempt press(uint32_t symbol, quint64 window);
    std::optional<uint8_t> borrowKey(const XKeymap& keymap);
    void returnKeys();

    DesktopEntries& m_entries;
    QList<BorrowedKey> m_borrowed;  // the longest unused first
    QTimer m_returnTimer;
};

}  // namespace zelk
