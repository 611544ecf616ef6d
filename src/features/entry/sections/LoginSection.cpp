// The rows of a login, and those of the Mac password.
#include "engine/Engine.h"
#include "features/entry/EntryAccess.h"
#include "features/entry/sections/Rows.h"
#include "kit/icons/Icons.h"
#include "kit/icons/Picture.h"
#include "kit/sites/SiteField.h"
#include "platform/Platform.h"

#include <map>

namespace zelk::Sections {
namespace {

QString usernameOf(const Entry& entry)
{
    return entry.username.value_or(QString());
}

// Has to name the same conditions as the rows in `loginBlock`. A row added there and forgotten
// here would stay hidden for a login that has nothing else.
bool hasLoginRows(const Entry& entry)
{
    return !usernameOf(entry).isEmpty() || entry.hasPassword || !entry.sites.isEmpty() || !entry.apps.isEmpty();
}

// Gathers suggestions for the website field. The entry's own sites are skipped, as they are in the
// field already. Several logins for one site would repeat it, so duplicates go before the list is
// sorted.
QStringList sitesOfOthers(const QString& id)
{
    QStringList sites;
    for (const Entry& entry : Engine::shared().entries()) {
        if (entry.id != id)
            sites += entry.sites;
    }
    sites.removeDuplicates();
    sites.sort();
    return sites;
}

View usernameValue(const Detail& detail, const Edit& edit)
{
    if (edit)
        return textField("email or username", edit->username).inlineField();
    const Value<QString> username = [=] { return usernameOf(detail->subject->entry()); };
    return group(text(username).lineLimit(3).selectable(), spacer(), CopyButton("copy the username", username));
}

View generateButton(const Edit& edit)
{
    View button = IconButton("wand.and.sparkles", "generate a strong password", {});
    // The focus stays on the button, so a listener would hear nothing of the password that appeared.
    return button.onClick([=, owner = QPointer(button.widget())] {
        edit->generatePassword();
        // The pointer turns null when the button's widget is deleted, so nothing is announced
        // through a button that is gone.
        if (owner)
            announceIn(owner->window(), "a strong password is filled in, and shown.");
    });
}

View passwordRow(const Detail& detail, const Edit& edit)
{
    // The Mac's password is one that exists already and has to be typed as it is, so it gets no
    // generator.
    const bool isMac = detail->subject->kind() == Kind::mac;
    const SecretLook look{.placeholder = isMac ? "the password you log into this Mac with" : "password"};
    return row(
        "Password", secretValue(detail, edit, Fields::password, look), edit && !isMac ? generateButton(edit) : View());
}

MenuItems runningApps(const Edit& edit)
{
    // Keyed by the name in lower case, so the menu is sorted without regard to case. It is a
    // multimap because two running apps may share a name; with a map the second would be missing.
    std::multimap<QString, Application> byName;
    for (const Application& app : Platform::shared().workspace().runningApplications())
        byName.emplace(app.name.toLower(), app);
    MenuItems items;
    for (const auto& [name, app] : byName)
        items.append({app.name, [edit, id = app.id] { edit->addApp(id); }});
    return items;
}

View appLabel(const QString& id)
{
    return hstack({.spacing = 6}, imageView(Icons::shared().app(id), 18), text(appName(id)).lineLimit(1)).help(id);
}

View appsValue(const Detail& detail, const Edit& edit)
{
    // Reading shows icons and names, while an edit shows the raw bundle ids as one text, which the
    // menu adds to through `addApp`.
    if (!edit)
        return grid({.spacing = 12, .rowSpacing = 6}, each([=] { return detail->subject->entry().apps; }, appLabel));
    return group(textField("bundle id, only for desktop logins", edit->apps).inlineField(),
        menuButton(IconButton("plus.app", "add a running app", {}), [=] {
            return runningApps(edit);
        }).padding(4, 0, 0, 0));
}

}  // namespace

View websiteValue(const Detail& detail, const Edit& edit, const QString& placeholder)
{
    if (!edit) {
        const auto link = [](const QString& site) { return siteLink(site, true); };
        return grid({.spacing = 10, .rowSpacing = 6}, each([=] { return detail->subject->entry().sites; }, link))
            .padding(lastLineRoom);
    }
    // The draft keeps the sites as one text and the field works on a list, so this converts both
    // ways: two sites are written back as "a.com, b.com". The separator has to remain one that
    // `split` takes apart.
    const Binding<QStringList> sites([=] { return EntryDraft::split(edit->sites()); },
        [=](const QStringList& list) { edit->sites = list.join(", "); });
    // Shared, because the function handed to the field is what keeps it alive once this one has
    // returned.
    const auto known =
        std::make_shared<Computed<QStringList>>([=] { return sitesOfOthers(edit->subject().entry().id); });
    return SiteField(sites, edit->siteDraft, placeholder, [known] { return (*known)(); }).padding(lastLineRoom);
}

// Used by the key's block as well as the login's. Outside an edit an entry without sites has no
// such row.
View websiteRow(const Detail& detail, const Edit& edit)
{
    return ifEditingOr(
        edit, [=] { return !detail->subject->entry().sites.isEmpty(); },
        [=] { return row("Website", websiteValue(detail, edit, "example.com, or paste the login page's address")); });
}

View loginBlock(const Detail& detail, const Edit& edit)
{
    // The return type is spelled out because a plain lambda would return a copy of the whole entry
    // on each call. Calling it inside the conditions, instead of keeping one result, lets them
    // follow a new listing.
    const auto entry = [=]() -> const Entry& { return detail->subject->entry(); };
    const auto block = [=] {
        return Block([=] { return entry().library ? "Account" : "Login"; }, {},
            ifEditingOr(
                edit, [=] { return !usernameOf(entry()).isEmpty(); },
                [=] { return row("Username", usernameValue(detail, edit)); }),
            ifEditingOr(
                edit, [=] { return entry().hasPassword; }, [=] { return passwordRow(detail, edit); }),
            websiteRow(detail, edit),
            ifEditingOr(
                edit, [=] { return !entry().apps.isEmpty(); },
                [=] { return row("Mac app", appsValue(detail, edit)); }));
    };
    // The same rule at two levels: an edit shows the block with its rows, while reading leaves out
    // empty rows, and the whole block if it would have none. An imported code with just its 2FA
    // thus shows no empty card.
    return ifEditingOr(edit, [=] { return hasLoginRows(entry()); }, block);
}

View macBlock(const Detail& detail, const Edit& edit)
{
    // The lambda owns its `EntryAccess` and reads the policy anew each time. With `ask` the line
    // reads "zelk sudo only, after you approve each command", and with another policy it ends at
    // "only".
    const auto usedBy = [access = EntryAccess(detail->subject, edit)] {
        return TextRuns{
            {.text = "zelk sudo", .mono = true},
            {.text = access.access() == u"ask" ? " only, after you approve each command" : " only"},
        };
    };
    return Block("Mac password", {}, passwordRow(detail, edit), row("Used by", styledText(usedBy).ink(Ink::secondary)));
}

}  // namespace zelk::Sections
