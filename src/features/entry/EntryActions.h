// What an entry's menu and its page both offer, so that it behaves the same everywhere.
#pragma once

#include "core/Task.h"
#include "model/Entry.h"

namespace zelk::EntryActions {

/// The password, to be copied, after a prompt. None when the user declines or the service gives nothing.
Task<std::optional<QString>> password(Entry entry);
/// The same for another secret field, which the prompt names with `words`: "the card number".
Task<std::optional<QString>> secret(Entry entry, QString field, QString words);

/// Asks for the user's consent and, given it, turns bypass on.
Task<> turnOnBypass(Entry entry);
/// A failure needs no message: the list and the page go on showing the bypass.
Task<> turnOffBypass(QString id);
/// Asks first. The main window leaves the entry's page only once the entry is really gone.
Task<> confirmDelete(Entry entry);

}  // namespace zelk::EntryActions
