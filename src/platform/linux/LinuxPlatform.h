// The platform on a Linux desktop. A facility that is missing falls back; none delays the launch.
#pragma once

#include "platform/OwnerAuthenticator.h"
#include "platform/Platform.h"

namespace zelk {

/// Make it after the `QApplication`, and before the application's own palette replaces the desktop's.
class LinuxPlatform final : public Platform {
public:
    LinuxPlatform();
    ~LinuxPlatform() override;

    Account& account() override;
    OwnerAuthenticator& authenticator() override;
    Camera& camera() override;
    FileChooser& fileChooser() override;
    Keyboard& keyboard() override;
    Keyring& keyring() override;
    LoginItem& loginItem() override;
    NotificationCenter& notifications() override;
    Pasteboard& pasteboard() override;
    Screens& screens() override;
    Session& session() override;
    UpdateFeed& updateFeed() override;
    Workspace& workspace() override;

private:
    struct Facilities;
    std::unique_ptr<Facilities> m_facilities;
};

}  // namespace zelk
