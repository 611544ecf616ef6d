// Typing on Wayland, through the desktop portal's remote desktop with a keyboard, once the user allows it.
#pragma once

#include "platform/Keyboard.h"
#include "platform/linux/DesktopEntries.h"
#include "platform/linux/WaylandKeymap.h"

#include <QObject>

namespace zelk {

/// The portal can't keep the user's answer past the session, so the session is kept while the application runs,
/// unless the desktop ends it.
class PortalKeyboard final : public QObject, public Keyboard {
public:
    explicit PortalKeyboard(DesktopEntries& entries);
    ~PortalKeyboard() override;

    bool permitted() override { return !m_session.isEmpty(); }
    Task<bool> permit() override;
    QString refusal() override { return m_refusal; }
    Task<std::optional<FrontWindow>> front() override;
    QString frontUnknown() override { return m_frontUnknown; }
    QString cannotType(const QString& text) override;
    Task<bool> type(QString character, quint64 window) override;

private:
    Task<bool> startSession();
    void endSession();

    DesktopEntries& m_entries;
    QString m_session;
    QString m_refusal;
    QString m_frontUnknown;
    std::unique_ptr<QObject> m_listening;
    std::unique_ptr<WaylandKeymap> m_keymap;  // opened when first needed
};

}  // namespace zelk
