#include "platform/linux/XTestKeyboard.h"

#include "platform/Platform.h"
#include "platform/linux/Keysyms.h"
#include "platform/linux/X11.h"
#include "platform/linux/XKeymap.h"

#include <QWidget>

namespace zelk {
namespace {

// Time for another process to look up what a borrowed key meant, so it is real time.
constexpr std::chrono::seconds borrowTime(10);

}  // namespace

XTestKeyboard::XTestKeyboard(DesktopEntries& entries)
    : m_entries(entries)
{
    m_returnTimer.setSingleShot(true);
    m_returnTimer.setInterval(borrowTime);
    m_returnTimer.callOnTimeout(this, &XTestKeyboard::returnKeys);
}

XTestKeyboard::~XTestKeyboard()
{
    returnKeys();
}

bool XTestKeyboard::permitted()
{
    return X11::isSession() && XKeymap::supported();
}

QString XTestKeyboard::refusal()
{
    if (permitted())
        return {};
    if (!X11::isSession()) {
        return "zelk can't type here: there is no X server to type through. the user can copy the value and paste it "
               "instead";
    }
    return "zelk can't type here: this X server has no XTEST or XKB extension. the user can copy the value and paste it "
           "instead";
}

Task<std::optional<FrontWindow>> XTestKeyboard::front()
{
    const xcb_window_t window = X11::isSession() ? X11::focusedWindow() : 0;
    if (window == 0)
        co_return std::nullopt;
    if (QWidget::find(window))  // whichever desktop entry claims our window class
        co_return FrontWindow{window, {applicationId, applicationId}};
    const auto owner = m_entries.ownerOf(X11::ownerNames(window));
    co_return owner ? std::optional(FrontWindow{window, *owner}) : std::nullopt;
}

Task<bool> XTestKeyboard::type(QString character, quint64 window)
{
    if (!permitted())
        co_return false;
    const QPointer<XTestKeyboard> alive(this);
    for (const xkb_keysym_t symbol : keysymsOf(character)) {
        Attempt attempt = press(symbol, window);
        // An application looks a key up only when it gets to it. Until then the key must keep its meaning.
        if (attempt == Attempt::noFreeKey) {
            m_returnTimer.stop();
            const bool caughtUp = co_await X11::caughtUp(xcb_window_t(window));
            if (!alive)
                co_return false;
            returnKeys();
            if (!caughtUp)
                co_return false;
            attempt = press(symbol, window);
        }
        if (attempt != Attempt::typed)
            co_return false;
    }
    co_return true;
}

XTestKeyboard::Attempt XTestKeyboard::press(xkb_keysym_t symbol, quint64 window)
{
    // With the server to ourselves, the focus cannot move between the check and the key.
    xcb_grab_server(X11::connection());
    const auto ungrab = qScopeGuard([] {
        xcb_ungrab_server(X11::connection());
        xcb_flush(X11::connection());
    });
    if (window == 0 || X11::focusedWindow() != window || X11::keysAreDiverted(xcb_window_t(window)))
        return Attempt::refused;

    const XKeymap keymap;
    std::optional<XKeymap::Key> key = keymap.find(symbol);
    if (!key) {
        const auto code = keymap.unusedKey();
        if (!code)
            return Attempt::noFreeKey;
        XKeymap::bind(*code, symbol);
        m_borrowed.insert(*code);
        key = {*code};
    }
    keymap.strike(*key);
    if (m_borrowed.contains(key->code))
        m_returnTimer.start();
    return Attempt::typed;
}

// Also keeps the letters of a password from staying in the keymap, which any client can read.
void XTestKeyboard::returnKeys()
{
    for (const uint8_t code : std::exchange(m_borrowed, {}))
        XKeymap::bind(code, XKB_KEY_NoSymbol);
}

}  // namespace zelk
