/*
 * Builds an entry's context menu: what can be copied, its site, the bypass, editing and deleting.
 * The menu's actions run long after this code has returned, so they capture the entry, its id or
 * the text by value. Secret fields are fetched through `EntryActions` once their item is chosen,
 * whereas plain ones are copied straight from the captured text.
 */
#include "features/vault/EntryMenu.h"

#include "engine/Engine.h"
#include "features/entry/EntryActions.h"
#include "features/entry/Fields.h"
#include "platform/Platform.h"
#include "shell/UIState.h"
#include "system/Setup.h"

namespace zelk {
namespace {

// The parameters are values because the coroutine outlives the click while it waits for the
// secret. When none comes back, the pasteboard stays as it is.
Task<> copySecret(Entry entry, SecretField field)
{
    if (const std::optional<QString> secret = co_await EntryActions::secret(entry, field.key, field.words))
        Setup::copy(*secret, true, Setup::secretLifetime);
}

/// The code may run out while the menu is open, so it is read when the item is chosen.
void copyCode(const QString& id)
{
    if (const QHash<QString, Code>& codes = Engine::shared().codes(); codes.contains(id))
        Setup::copy(codes.value(id).code, false, Setup::codeLifetime);
}

// The two helpers hold `items` by reference, which is sound only because they are called before
// this function returns.
MenuItems copyItems(const Entry& entry)
{
    MenuItems items;
    const auto addPlain = [&](const char* title, const QString& text) {
        items.append({title, [text] { Setup::copy(text); }});
    };
    const auto addSecret = [&](const char* title, SecretField field) {
        items.append({title, [entry, field] { copySecret(entry, field); }});
    };

    // Decides only whether the item is offered; `copyCode` looks the code up again.
    if (entry.totp && Engine::shared().codes().contains(entry.id))
        items.append({"Copy 2FA Code", [id = entry.id] { copyCode(id); }});
    if (entry.username && !entry.username->isEmpty())
        addPlain("Copy Username", *entry.username);
    if (entry.hasPassword)
        addSecret("Copy Password", Fields::password);

    // Adds the field peculiar to the kind, after the username and password that any kind may have.
    // There is no default case, so a compiler can warn when a new kind is not handled.
    switch (entry.knownKind()) {
    case Kind::card:
        addSecret("Copy Card Number", Fields::number);
        break;
    case Kind::key:
        addSecret("Copy Key", Fields::apiKey);
        break;
    case Kind::note:
        addSecret("Copy Note", Fields::note);
        break;
    case Kind::value:
        // A value that the entry carries openly is copied as plain text; otherwise it has to be
        // fetched as a secret.
        if (entry.value)
            addPlain("Copy Value", *entry.value);
        else
            addSecret("Copy Value", Fields::value);
        break;
    case Kind::login:
    case Kind::mac:
        break;
    }
    return items;
}

}  // namespace

MenuItems EntryMenu(const Entry& entry)
{
    MenuItems items = copyItems(entry);

    const QString site = entry.sites.value(0);
    // Without a site the string is empty, the URL has no host, and the item is left out. With
    // "example.com" it reads "Open example.com".
    if (const QUrl url("https://" + site); url.isValid() && !url.host().isEmpty())
        items.append({"Open " + site, [url] { Platform::shared().workspace().open(url); }});

    // Library entries and values get no bypass item.
    if (!entry.library && entry.knownKind() != Kind::value) {
        if (entry.bypassed())
            items.append({"Turn Off Bypass", [id = entry.id] { EntryActions::turnOffBypass(id); }});
        else
            items.append({"Turn On Bypass…", [entry] { EntryActions::turnOnBypass(entry); }});
    }

    items.append(MenuItem::separator());
    items.append({"Edit", [entry] {
                      // Editing an entry that went meanwhile would begin an edit that no page can end.
                      if (Engine::shared().entry(entry.id))
                          UIState::shared().startEdit(entry);
                  }});
    items.append({"Delete…", [entry] { EntryActions::confirmDelete(entry); }});
    return items;
}

}  // namespace zelk
