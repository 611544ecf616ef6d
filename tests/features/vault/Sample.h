// A small vault with an entry for each rule of the sidebar, and the main window over it.
#pragma once

#include "features/vault/MainView.h"
#include "support/ShellWorld.h"
#include "support/Ui.h"

#include <QJsonDocument>

namespace zelk {

// Tests rely on the ids, their order and the odd spellings here. "git" has both a login and a
// code, "chat" only a code, and "Écho" tries out accents in search. Issuer, account, app and
// command each hold a word that a search looks for.
inline QJsonArray sampleEntries()
{
    return QJsonDocument::fromJson(R"([
        {"id": "git", "name": "Forge", "username": "ada", "sites": ["forge.example", "other.example"], "policy": "auto",
         "has_password": true, "totp": {"issuer": "Smithy"}},
        {"id": "bank", "name": "Savings", "username": "ADA-BANK", "policy": "auto", "apps": ["org.example.teller"]},
        {"id": "chat", "name": "Écho", "library": true, "totp": {"account": "lovelace"}},
        {"id": "card", "name": "Visa", "kind": "card", "card": {"brand": "Visa", "last4": "4242", "expiry": "08/27"}},
        {"id": "mac", "name": "This Mac", "kind": "mac", "has_password": true},
        {"id": "iban", "name": "iban", "kind": "value", "value": "Bank 12", "commands": ["pay {{iban}}"]}
    ])")
        .array();
}

// Takes bare JSON members, without braces, and adds them to a fixed id and name. The comma is
// added only when there are members, since JSON allows none at the end. An entry that doesn't
// decode throws in value().
inline Entry entryFrom(const QByteArray& members)
{
    const QByteArray object = R"({"id": "e", "name": "It")" + (members.isEmpty() ? "" : ", " + members) + "}";
    return Entry::decode(QJsonDocument::fromJson(object).object()).value();
}

struct VaultTest : ShellTest {
    void openSample()
    {
        // The reply is set before the vault opens, so that the code is there as soon as it is
        // asked for.
        service.reply("codes", QJsonObject{{"git", QJsonObject{{"code", "123456"}}}});
        openVault(sampleEntries());
    }

    static Ui showMain() { return Ui::show(MainView(), QSize(1040, 760)); }

    // A reference to the platform's own pasteboard, so it shows each copy as it happens.
    FakePasteboard& pasteboard = platform.pasteboard();
};

}  // namespace zelk
