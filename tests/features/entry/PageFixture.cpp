/*
 * Builds the world the page tests run in: a fake service that lists eight entries, gives out their
 * secrets and answers "codes", and a pane that follows the route. show(), edit() and create() go
 * through ui, wait for it and then settle, so a test can look at the page right after. patches()
 * reads back what the saves sent.
 */
#include "features/entry/PageFixture.h"

#include "features/entry/EntryPage.h"
#include "kit/layout/Dynamic.h"
#include "kit/layout/Stacks.h"

namespace zelk {

PageWorld::PageWorld()
    : listed(R"([
        {"id": "login", "name": "Postbox", "policy": "auto", "username": "ada@example.com", "has_password": true,
            "sites": ["postbox.example", "mail.example"], "totp": {"issuer": "Postbox", "account": "ada"},
            "modified": "2026-06-16T09:00:00Z"},
        {"id": "card", "name": "Company card", "kind": "card", "fields": ["number", "cvc", "expiry"],
            "card": {"brand": "Visa", "last4": "4242", "expiry": "08/28"}},
        {"id": "key", "name": "Deploy key", "kind": "key", "policy": "auto", "scripts": true, "fields": ["key"]},
        {"id": "note", "name": "Safe", "kind": "note"},
        {"id": "value", "name": "db", "kind": "value", "secret": true, "fields": ["value"],
            "commands": ["psql -h {{host}} -W {{db}}"]},
        {"id": "plain", "name": "host", "kind": "value", "value": "db.internal", "fields": ["value"]},
        {"id": "mac", "name": "Mac password", "kind": "mac", "has_password": true},
        {"id": "code", "name": "Bank", "library": true, "totp": {}}])"_jsonArray)
    , secrets(R"({"login.password": "hunter2", "card.number": "4242424242424242", "card.cvc": "737",
        "card.cardholder": "Ada Lovelace", "key.key": "sk-secret", "key.env": "DEPLOY_KEY", "key.notes": "for the CI",
        "note.notes": "left 12\nright 40", "value.value": "s3cret", "mac.password": "open sesame"})"_json)
{
    // Looked up at the time of the call, so a test can change secrets midway and the next fetch
    // sees it. A field that isn't there gives an undefined value.
    service.on("secret",
        [this](const Json& args) { return secrets.value(args.text("id", {}) + u'.' + args.text("field", {})); });
    service.reply("codes", R"({"login": {"code": "492817"}, "code": {"code": "100200"}})"_json);
    openVault(listed);

    // An engine that isn't ready gives an empty route, for which the pane shows nothing: this is
    // how the page goes away when the service exits.
    const auto routed = [this] {
        const bool open = engine.state() == EngineState::ready;
        return open ? ui.route() : Route();
    };
    const auto pane = [this](const Route& route) -> View {
        if (route == Route::newEntry)
            return newEntryPage(ui.newKind());
        return route == Route::entry ? entryPage(route.id) : nullptr;
    };
    page = Ui::show(vstack(switchOn(routed, pane)).fill(), QSize(730, 760));
}

PageWorld::~PageWorld()
{
    // The pane's closures use ui and engine, so the page goes while both are alive; flushEvents()
    // then handles what is still queued.
    page.reset();
    flushEvents();
}

void PageWorld::show(const QString& id)
{
    // A failed ASSERT leaves show() alone, and the test goes on.
    ASSERT_TRUE(await(ui.go({Route::entry, id})));
    settle();
}

void PageWorld::edit(const QString& id)
{
    await(ui.startEdit(engine.entry(id)));
    settle();
}

void PageWorld::create(Kind kind)
{
    await(ui.startEdit(std::nullopt, kind));
    settle();
}

void PageWorld::click(const QString& name, int index)
{
    page->click(name, index);
    settle();
}

void PageWorld::settle()
{
    // The service first, as its answers are what the page then draws.
    service.settle();
    Ui::settle();
}

void PageWorld::storesNewAs(const QString& name)
{
    service.on("upsert", [this, name](const Json&) {
        listed.append(QJsonObject{{"id", "new"}, {"name", name}});
        // Listed before the upsert is answered, so a reload that follows the save finds the entry.
        service.reply("entries", listed);
        return listed.last();
    });
}

void PageWorld::modify(const QString& id, const QJsonObject& changes)
{
    for (QJsonValueRef value : listed) {
        QJsonObject entry = value.toObject();
        if (entry["id"] != id)
            continue;
        for (const QString& key : changes.keys())
            entry[key] = changes[key];
        // toObject() made a copy; assigning through the reference puts it back into listed.
        value = entry;
    }
    changeEntries(listed);
    settle();
}

QList<QJsonObject> PageWorld::patches() const
{
    QList<QJsonObject> sent;
    for (const QJsonObject& args : service.argsOf("upsert"))
        sent.append(args["patch"].toObject());
    return sent;
}

}  // namespace zelk
