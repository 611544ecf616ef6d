// The view with which a form asks how a login's second factor works and where its codes come from. It stores nothing.
#pragma once

#include "kit/layout/View.h"

namespace zelk {

/// `hints` are words that name the login and rank the imported codes; `agent` is who will ask for a delivered code.
/// `kind` is "app", "delivered" or "none". `otp` gets a key or link exactly as it was typed or scanned, `fromID` the
/// imported code whose secret the login is to share; setting either clears the other.
View TwoFAPicker(Value<QStringList> hints, const QString& agent, Binding<QString> kind, Binding<QString> otp,
    Binding<std::optional<QString>> fromID);

}  // namespace zelk
