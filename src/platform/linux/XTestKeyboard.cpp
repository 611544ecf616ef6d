#include "platform/linux/XTestKeyboard.h"

#include "platform/linux/X11.h"
#include "platform/linux/XKeymap.h"

namespace zelk {
namespace {

using namespace std::chrono_literals;

// These wait for another process, not for anything of ours, so they run on real time.
constexpr auto lookUpTime = 1s;
constexpr auto borrowTime = 5s;

QList<xkb_keysym_t> symbolsOf(const QString& character)
{
    if (character == "\n" || character == "\r\n")
        return {XKB_KEY_Return};
    QList<xkb_keysym_t> symbols;
    for (const char32_t point : character.toUcs4()) {
        if (const xkb_keysym_t symbol = xkb_utf32_to_keysym(point); symbol != XKB_KEY_NoSymbol && point != 0)
            symbols.append(symbol);
    }
    return symbols;
}

OneShot<> until(QDeadlineTimer deadline)
{
    const OneShot<> reached;
    QTimer::singleShot(int(deadline.remainingTime()) + 1, Qt::PreciseTimer, [reached] { reached.resolve(); });
    return reached;
}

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

std::optional<FrontWindow> XTestKeyboard::front()
{
    const xcb_window_t window = X11::isSession() ? X11::focusedWindow() : 0;
    if (window == 0)
        return std::nullopt;
    const auto owner = m_entries.ownerOf(X11::ownerNames(window));
    return owner ? std::optional(FrontWindow{window, *owner}) : std::nullopt;
}

Task<bool> XTestKeyboard::type(QString character, quint64 window)
{
    if (!permitted())
        co_return false;
    const QPointer<XTestKeyboard> alive(this);
    for (const xkb_keysym_t symbol : symbolsOf(character)) {
        Attempt attempt = press(symbol, window);
        while (attempt == Attempt::noFreeKey && !m_borrowed.isEmpty()) {
            co_await until(m_borrowed.first().inUse);
            attempt = alive ? press(symbol, window) : Attempt::refused;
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
    if (window == 0 || X11::focusedWindow() != window)
        return Attempt::refused;

    const XKeymap keymap;
    std::optional<XKeymap::Key> key = keymap.find(symbol);
    bool borrowed = key && m_borrowed.removeIf([&](const BorrowedKey& ours) { return ours.code == key->code; }) > 0;
    if (!key) {
        const auto code = borrowKey(keymap);
        if (!code)
            return Attempt::noFreeKey;
        XKeymap::bind(*code, symbol);
        key = {*code};
        borrowed = true;
    }
    keymap.strike(*key);
    if (borrowed) {
        m_borrowed.append({key->code, QDeadlineTimer(lookUpTime)});
        m_returnTimer.start();
    }
    return Attempt::typed;
}

std::optional<uint8_t> XTestKeyboard::borrowKey(const XKeymap& keymap)
{
    if (const auto unused = keymap.unusedKey())
        return unused;
    if (!m_borrowed.isEmpty() && m_borrowed.first().inUse.hasExpired())
        return m_borrowed.takeFirst().code;
    return std::nullopt;
}

// Also keeps the letters of a password from staying in the keymap, which any client can read.
void XTestKeyboard::returnKeys()
{
    for (const BorrowedKey& key : std::exchange(m_borrowed, {}))
        XKeymap::bind(key.code, XKB_KEY_NoSymbol);
}

}  // namespace zelk
