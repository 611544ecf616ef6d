// The service's names for an entry's fields, and which of them are secrets.
#pragma once

#include "model/Kind.h"

#include <QStringList>

namespace zelk {

/// A field that is only ever fetched behind a prompt.
struct SecretField {
    QLatin1StringView key;
    QLatin1StringView words;  // how prompts and help texts name it
};

namespace Fields {

using Key = QLatin1StringView;

inline constexpr SecretField password{Key("password"), Key("the password")};
inline constexpr SecretField number{Key("number"), Key("the card number")};
inline constexpr SecretField cvc{Key("cvc"), Key("the CVC")};
inline constexpr SecretField apiKey{Key("key"), Key("the key")};
inline constexpr SecretField value{Key("value"), Key("the value")};
inline constexpr SecretField note{Key("notes"), Key("the note")};

inline constexpr Key expiry("expiry");
inline constexpr Key cardholder("cardholder");
inline constexpr Key postalCode("postal_code");
inline constexpr Key env("env");
/// The remarks on a key or a value. Only a secure note keeps a secret under this name.
inline constexpr Key notes("notes");

/// The typed fields that keep their stored text when they are left empty.
inline constexpr std::array secretFields{number.key, cvc.key, apiKey.key, note.key, value.key};

/// The fields that are fetched without a prompt when a page opens or an edit begins.
inline QStringList plainFields(Kind kind)
{
    switch (kind) {
    case Kind::card:
        return {cardholder, postalCode};
    case Kind::key:
        return {env, notes};
    case Kind::value:
        return {notes};
    default:
        return {};
    }
}

}  // namespace Fields
}  // namespace zelk
