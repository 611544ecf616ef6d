// All that the application needs of a desktop, one small interface for each facility.
#pragma once

#include "core/Shared.h"
#include "platform/Account.h"
#include "platform/Authenticator.h"
#include "platform/Camera.h"
#include "platform/FileChooser.h"
#include "platform/Keyboard.h"
#include "platform/Keyring.h"
#include "platform/LoginItem.h"
#include "platform/NotificationCenter.h"
#include "platform/Pasteboard.h"
#include "platform/Screens.h"
#include "platform/Session.h"
#include "platform/UpdateFeed.h"
#include "platform/Workspace.h"

namespace zelk {

/// What the desktop knows us by: in the keyring, on notifications and as the login item.
inline constexpr QLatin1StringView applicationId("zelk");

class Platform : public Shared<Platform> {
public:
    virtual ~Platform() = default;

    virtual Account& account() = 0;
    virtual Authenticator& authenticator() = 0;
    virtual Camera& camera() = 0;
    virtual FileChooser& fileChooser() = 0;
    virtual Keyboard& keyboard() = 0;
    virtual Keyring& keyring() = 0;
    virtual LoginItem& loginItem() = 0;
    virtual NotificationCenter& notifications() = 0;
    virtual Pasteboard& pasteboard() = 0;
    virtual Screens& screens() = 0;
    virtual Session& session() = 0;
    virtual UpdateFeed& updateFeed() = 0;
    virtual Workspace& workspace() = 0;
};

}  // namespace zelk
