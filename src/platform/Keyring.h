// The user's login keyring. It may be slow or ask to be unlocked, so both operations are awaited.
#pragma once

#include "core/Task.h"

#include <QByteArray>
#include <QString>

namespace zelk {

class Keyring {
public:
    /// `service` and `account` find the item; the label is what the user sees of it.
    struct Item {
        QString service;
        QString account;
        QString label;
        QString description;
    };

    virtual ~Keyring() = default;

    /// None when the keyring has no such item. Fails with `ZelkError` "keychain" when it could not be asked.
    virtual Task<std::optional<QByteArray>> read(Item item) = 0;
    /// Replaces the secret in place, so a failure (`ZelkError` "keychain") leaves the old one.
    virtual Task<> write(Item item, QByteArray secret) = 0;
};

}  // namespace zelk
