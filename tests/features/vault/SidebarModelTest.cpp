/*
 * Checks the sidebar's list as data, without a window: which lines it has, in what order, and what
 * each row says. The model works from engine, ui and prefs, so the tests change those, or its
 * query, and read the result through listed(). Shelves can be chosen or folded, both kept in
 * prefs, and a search overrides both. The last test covers the two free functions that give a row
 * its second line and its access glyph.
 */
#include "features/vault/Sample.h"
#include "features/vault/sidebar/EntryRow.h"

using namespace zelk;

namespace {

struct SidebarModelTest : VaultTest {
    SidebarModelTest() { openSample(); }

    /// Entries by id, sections as "[logins]", and the other lines in capitals.
    QString listed() const
    {
        QStringList lines;
        for (const SidebarItem& item : model.items()) {
            // Indexed by the item's type, so the order has to match that of the enum; a type added
            // in the middle would shift the names after it.
            const QStringList names{"ACTIVITY", "NEW", u'[' + rawValue(item.shelf) + u']', item.id, "EMPTY", "TRASH"};
            lines.append(names[item.type]);
        }
        return lines.join(u' ');
    }

    SidebarModel model;
};

TEST_F(SidebarModelTest, GroupsByShelfAndListsALoginWithACodeOnce)
{
    EXPECT_EQ(listed(), "ACTIVITY [logins] git bank [codes] chat [cards] card [keys] mac [remembered] iban");
    // The count of codes is 2, "git" and "chat", although "git" is listed only under logins.
    EXPECT_EQ(model.count(Shelf::codes), 2);

    // One blank trashed entry is enough to bring up the trash line.
    engine.trash = QList<Trashed>{{}};
    ui.route = Route::newEntry;
    EXPECT_EQ(listed(), "ACTIVITY NEW [logins] git bank [codes] chat [cards] card [keys] mac [remembered] iban TRASH");
}

TEST_F(SidebarModelTest, AChosenShelfIsListedAloneUntilItIsChosenAgain)
{
    engine.trash = QList<Trashed>{{}};
    // Now "git" appears among the codes. The headings and the trash line are left out while a
    // shelf is chosen.
    model.toggleShelf(Shelf::codes);
    EXPECT_EQ(prefs.sidebarShelf(), "codes");
    EXPECT_EQ(listed(), "ACTIVITY git chat");

    // A search brings the headings back and drops the activity line. A query of just blanks counts
    // as none, so the chosen shelf returns.
    model.query = "forge";
    EXPECT_EQ(listed(), "[logins] git");
    model.query = " \t";
    EXPECT_EQ(listed(), "ACTIVITY git chat");

    model.toggleShelf(Shelf::notes);
    EXPECT_EQ(listed(), "ACTIVITY EMPTY");
    model.toggleShelf(Shelf::notes);
    EXPECT_EQ(prefs.sidebarShelf(), "");
    // A stored name that matches no shelf reads as none chosen, so an outdated setting can't hide
    // the entries.
    prefs.sidebarShelf = "stale";
    EXPECT_EQ(model.shelf(), std::nullopt);
}

TEST_F(SidebarModelTest, SearchesEveryPlainText)
{
    // Spaces and tabs around the query are dropped, but a line break isn't, so "forge\n" finds
    // nothing. Case is ignored even for É, while the accent counts: "echo" doesn't find "Écho".
    // "Bank" matches the username of one entry and the value of another. A card's last digits
    // aren't searched.
    const std::pair<const char*, const char*> cases[] = {
        {"  Bank\t", "[logins] bank [remembered] iban"},
        {"smithy", "[logins] git"},
        {"LOVELACE", "[codes] chat"},
        {"éCH", "[codes] chat"},
        {"echo", ""},
        {"other.ex", "[logins] git"},
        {"teller", "[logins] bank"},
        {"pay {{", "[remembered] iban"},
        {"4242", ""},
        {"forge\n", ""},
    };
    for (const auto& [query, expected] : cases) {
        model.query = query;
        EXPECT_EQ(listed(), expected) << query;
        EXPECT_EQ(model.nothingFound(), *expected == '\0') << query;
    }
}

TEST_F(SidebarModelTest, StoresFoldsSortedAndIgnoresThemWhileSearching)
{
    // An unknown name is kept, empty ones are dropped and the result is sorted. A folded shelf
    // keeps its heading but loses its rows.
    prefs.sidebarFolded = "zzz,,";
    model.toggleOpen(Shelf::codes);
    model.toggleOpen(Shelf::cards);
    EXPECT_EQ(prefs.sidebarFolded(), "cards,codes,zzz");
    EXPECT_EQ(listed(), "ACTIVITY [logins] git bank [codes] [cards] [keys] mac [remembered] iban");

    model.query = "visa";
    // During a search the folded shelf is shown open, and toggling it must not change what is
    // stored.
    model.toggleOpen(Shelf::cards);
    EXPECT_EQ(listed(), "[cards] card");
    EXPECT_EQ(prefs.sidebarFolded(), "cards,codes,zzz");

    model.query = "";
    model.toggleOpen(Shelf::cards);
    EXPECT_EQ(prefs.sidebarFolded(), "codes,zzz");
}

TEST_F(SidebarModelTest, ARowsSecondLineAndGlyphDependOnTheKind)
{
    // A missing policy gives "ask", except for library entries and values, which show nothing; a
    // running bypass replaces it. A value shows its text, else its command, else "hidden". The
    // card from 05/26 has expired by the clock's June 2026, so that replaces its number. For the
    // plain login, an empty username still wins over the site, leaving the line blank.
    const struct {
        const char* members;
        const char* subtitle;
        std::optional<QString> access;
    } cases[] = {
        {R"("library": true, "username": "u", "totp": {"account": "a"})", "a", {}},
        {R"("library": true, "username": "u", "totp": {})", "u", {}},
        {R"("kind": "card", "card": {"last4": "4242", "expiry": "08/27"})", "•••• 4242, 08/27", "ask"},
        {R"("kind": "card", "card": {"last4": "4242"})", "•••• 4242", "ask"},
        {R"("kind": "card", "card": {"expiry": "05/26"})", "expired 05/26", "ask"},
        {R"("kind": "card")", "", "ask"},
        {R"("kind": "note")", "secure note", "ask"},
        {R"("kind": "value", "value": "v", "commands": ["c"])", "v", {}},
        {R"("kind": "value", "commands": ["c"], "policy": "never")", "c", "never"},
        {R"("kind": "value")", "hidden", {}},
        {R"("kind": "mac", "bypass": {"at": "2026-06-17T11:00:00Z"})", "for sudo", "bypass"},
        {R"("kind": "key", "username": "u", "sites": ["s"])", "s", "ask"},
        {R"("username": "", "sites": ["s"])", "", "ask"},
        {R"("kind": "passport", "sites": ["s"])", "s", "ask"},
    };
    for (const auto& [members, subtitle, access] : cases) {
        EXPECT_EQ(rowSubtitle(entryFrom(members)), subtitle) << members;
        EXPECT_EQ(rowAccess(entryFrom(members)), access) << members;
    }
}

}  // namespace
