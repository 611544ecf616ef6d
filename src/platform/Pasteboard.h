// The general pasteboard.
#pragma once

#include <QString>

namespace zelk {

class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    /// A concealed text is marked so that history tools neither record nor show it.
    virtual void write(const QString& text, bool concealed) = 0;
    /// Stays the same after a `write` until somebody, here or in another application, copies or clears.
    virtual qint64 changeCount() = 0;
    virtual void clear() = 0;
    /// Takes back the primary selection, which a middle click pastes anywhere, when it is this application's.
    virtual void clearSelection() = 0;
    /// As the application ends: a secret of ours still on offer, or once on offer, is replaced by an empty text, since
    /// whoever keeps the clipboard for the desktop takes what an owner leaves behind.
    virtual void leave() = 0;
};

}  // namespace zelk
