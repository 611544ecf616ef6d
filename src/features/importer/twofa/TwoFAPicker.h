// The view with which a form asks how a login's second factor works and where its codes come from.
#pragma once

#include "features/importer/twofa/TwoFASources.h"

class QWidget;

namespace zelk {

/// Fills in `choice` and stores nothing. `hints` rank the imported codes; `agent` is who will ask for a delivered one.
QWidget* TwoFAPicker(TwoFASources::Hints hints, const QString& agent, std::shared_ptr<TwoFAChoice> choice);

}  // namespace zelk
