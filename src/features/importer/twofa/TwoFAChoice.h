// How a login's second factor works, as the picker fills it in for the form that will save it.
#pragma once

#include "core/Observe.h"

namespace zelk {

struct TwoFAChoice {
    /// "app", "delivered" or "none". Anything else is shown as "app".
    Property<QString> kind{"app"};
    /// A secret key or an otpauth link, exactly as it was typed or scanned.
    Property<QString> otp;
    /// The imported code whose secret the login is to share.
    Property<std::optional<QString>> fromID;
};

}  // namespace zelk
