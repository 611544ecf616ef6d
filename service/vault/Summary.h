// An entry as the application's lists get it: everything about it but its secrets.
#pragma once

#include "service/vault/Entry.h"

namespace zelk::service {

/// Keys that hold their default (false, or nothing) are left out.
QJsonObject summaryOf(const Entry& entry);
/// The "issuer" and the "account" of a code, those that it has.
QJsonObject namesOf(const Totp& totp);

/// Sets the key, unless the text is empty.
void insertText(QJsonObject& object, const char* key, const QString& text);

}  // namespace zelk::service
