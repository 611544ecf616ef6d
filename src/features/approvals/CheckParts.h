// The parts of a dialog that show its `ApprovalCheck`, which must outlive them.
#pragma once

#include "features/approvals/ApprovalCheck.h"
#include "kit/layout/View.h"

namespace zelk {

/// The PIN's field while the check wants one, and the line of its last failure.
View checkRows(ApprovalCheck& check, bool focusesPIN);
/// `ready` is what the dialog itself requires.
View checkButton(const ApprovalCheck& check, Value<bool> ready = true);

}  // namespace zelk
