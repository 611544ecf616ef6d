/*
 * Feeds exports of password managers and authenticators to the service as plain text. Parsing
 * lists the logins, the codes and what was left out; saving takes the same text again together
 * with the chosen indexes and tokens. The tests compare that preview with what is stored
 * afterwards, and check that repeats, damaged rows and unsupported codes neither add duplicates
 * nor disappear without a word. The sample texts carry the quirks of real exports, such as byte
 * order marks, quoted line breaks and mixed line ends.
 */
#include "service/ServiceFixture.h"

namespace zelk::service {
namespace {

using testing::HasSubstr;

class Import : public ServiceFixture {
protected:
    QJsonValue parse(const QString& text) { return service->call("import_parse", {{"text", text}}); }

    /// Picks everything, also what exists.
    QJsonValue saveAll(const QString& text)
    {
        // The indexes mean something only for the text they were parsed from, so that very text
        // goes along with them when saving.
        const QJsonValue found = parse(text);
        QJsonArray indexes;
        for (const QJsonValue login : found["logins"].toArray())
            indexes.append(login["index"]);
        return service->call(
            "import_save", {{"tokens", found["tokens"]}, {"text", text}, {"logins", indexes}, {"policy", "never"}});
    }

    // Gives the codes in the service's own spelling of the link, which makes different exports
    // comparable.
    QStringList links(const QString& text)
    {
        QStringList found;
        for (const QJsonValue token : parse(text)["tokens"].toArray())
            found.append(token["uri"].toString());
        return found;
    }
};

TEST_F(Import, ReadsEachPasswordManagersCsvByItsHeader)
{
    // The row holds placeholders such as $url, which the loop fills in, so that each format
    // carries the same login.
    struct Case {
        const char* header;
        const char* row;
        const char* name;
        bool hasCode;
    };
    // The format without a title column takes its name from the site. The one with a type column
    // has a note ahead of the login, two addresses in one cell and a bare key in place of a link.
    const Case cases[] = {
        {"Title,URL,Username,Password,Notes,OTPAuth", "Shop,$url,ann,$pw,$notes,$otp", "Shop", true},
        {"\uFEFFname,url,username,password,note", "Shop,$url,ann,$pw,$notes", "Shop", false},
        {R"("url","username","password","httpRealm","formActionOrigin","guid","timeCreated")",
            R"("$url","ann",$pw,,"https://shop.example","{1}","17")", "shop.example", false},
        {"Title,Url,Username,Password,OTPAuth,Favorite,Archived,Tags,Notes",
            "Shop,$url,ann,$pw,$otp,false,false,,$notes", "Shop", true},
        {"folder,favorite,type,name,notes,fields,reprompt,login_uri,login_username,login_password,login_totp",
            ",,note,A note,text,,0,,,,\n,,login,Shop,$notes,,0,\"$url,androidapp://org.shop\",ann,$pw,MZXW6YTBOI",
            "Shop", true},
        {R"("Group","Title","Username","Password","URL","Notes","TOTP","Icon","Last Modified","Created")",
            R"("Root","Shop","ann",$pw,"$url",$notes,"$otp","0","","")", "Shop", true},
    };
    for (const auto& [header, row, name, hasCode] : cases) {
        SCOPED_TRACE(header);
        // The password has spaces at its edges, a comma and doubled quotes, and the note has a
        // line break inside its quotes. A reader that split on commas or lines, or that trimmed
        // cells, would fail here. The blank line at the end must not count as a row.
        const QString text = QString(header) + "\r\n"
            + QString(row)
                  .replace("$url", "https://www.Shop.example:8443/in")
                  .replace("$pw", R"(" p,""w"" ")")
                  .replace("$notes", "\"one\r\ntwo\"")
                  .replace("$otp", "otpauth://totp/Shop?secret=MZXW6YTBOI")
            + "\r\n\r\n";
        const QJsonObject login{{"index", 0}, {"name", name}, {"site", "shop.example"}, {"username", "ann"},
            {"has_2fa", hasCode}, {"exists", false}};
        // Bitwarden's export has a note of its own.
        const QJsonArray leftOut =
            QString(row).contains(",note,") ? QJsonArray{"left out 1 row with only a note"} : QJsonArray();
        EXPECT_EQ(
            parse(text), (QJsonObject{{"logins", QJsonArray{login}}, {"tokens", QJsonArray()}, {"left_out", leftOut}}));
        // The code is stored inside the login, so it is not counted as an added code of its own.
        EXPECT_EQ(saveAll(text), R"({"added": 0, "logins_added": 1})"_json);

        const QString id = service->idOf(name);
        // Only the web address becomes a site; the androidapp one in the same cell does not.
        EXPECT_EQ(service->entry(id)["sites"], QJsonArray{"shop.example"});
        EXPECT_EQ(service->entry(id)["policy"], "never");
        EXPECT_EQ(service->entry(id).contains("totp"), hasCode);
        EXPECT_EQ(service->secret(id, "password"), R"( p,"w" )");
        EXPECT_EQ(service->secret(id, "notes"), QString(row).contains("$notes") ? "one\r\ntwo" : "");
        // Without this the next format would find the login of this one and report it as existing.
        service->call("delete", {{"id", id}});
    }
}

TEST_F(Import, ReadsEachAuthenticatorsExportAndLeavesOutCounters)
{
    // The form that each text must come down to: SHA256 in capitals even where the export has
    // sha256, and no extra parameters such as codeDisplay.
    const QString link =
        "otpauth://totp/Bank:bob?secret=7PD1241WK30211KE&issuer=Bank&algorithm=SHA256&digits=8&period=60";
    // Every text holds the same time-based account next to at least one counter-based one, which
    // must not show up. The Steam code is left out too, and a link that occurs twice is given
    // once.
    for (const QString& text :
        QStringList{
            R"({"schemaVersion": 4, "services": [
                 {"name": "Old", "secret": "MZXW6YTBOI", "otp": {"tokenType": "HOTP", "counter": 3}},
                 {"name": "Bank", "secret": "7PD1241WK30211KE", "otp": {"account": "bob", "digits": 8, "period": 60,
                  "algorithm": "SHA256", "tokenType": "TOTP"}}]})",
            R"({"version": 1, "header": {"slots": null}, "db": {"entries": [
                 {"type": "hotp", "name": "Old", "info": {"secret": "MZXW6YTBOI", "counter": 3}},
                 {"type": "steam", "name": "Game", "info": {"secret": "MZXW6YTBOI", "digits": 5}},
                 {"type": "totp", "name": "bob", "issuer": "Bank",
                  "info": {"secret": "7PD1241WK30211KE", "algo": "SHA256", "digits": 8, "period": 60}}]}})",
            R"([{"kind": "HOTP", "issuer": "Old", "secret": "MZXW6YTBOI", "timer": "30", "counter": "3"},
                 {"kind": "TOTP", "issuer": "Bank", "account": "bob", "secret": "7PD1241WK30211KE", "timer": "60",
                  "digits": "8", "algorithm": "SHA256", "counter": "0"}])",
            "issuer,account,secret,algorithm,digits,period,counter\nOld,,MZXW6YTBOI,,,,3\n"
            "Bank,bob,7PD1241WK30211KE,sha256,8,60,",
            "my codes\r\notpauth://hotp/Old?secret=MZXW6YTBOI&counter=3,\r\n" + link + "&codeDisplay=%7B%7D\r\n" + link,
            "https://example.com\n" + link + ",otpauth://hotp/Old?secret=MZXW6YTBOI",
        })
        EXPECT_EQ(links(text), QStringList{link}) << qPrintable(text);
}

TEST_F(Import, ReadsATransferCodeWhetherOrNotItIsEscaped)
{
    // Three accounts, of which the second is counter-based.
    const QString data =
        "CjgKFDEyMzQ1Njc4OTAxMjM0NTY3ODkwEhRNYWlsOmFubkBleGFtcGxlLmNvbRoETWFpbCABKAEwAgoaCgtjb3VudGVyLWtl"
        "eRIDT2xkIAEoATABOAQKHAoK++++++++////ARIIQmFuazpib2IgAigCMAIQARgB";
    const QStringList expected{
        "otpauth://totp/Mail:ann@example.com?secret=GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ&issuer=Mail&algorithm=SHA1&digits=6&period=30",
        "otpauth://totp/Bank:bob?secret=7PD1241WK30211KE&issuer=Bank&algorithm=SHA256&digits=8&period=30"};
    EXPECT_EQ(links("otpauth-migration://offline?data=" + data), expected);
    // The data contains + and /, which turn into %2B and %2F here. Read as in a web form, a raw +
    // would become a space and spoil the base64, so both spellings are tried.
    EXPECT_EQ(links("otpauth-migration://offline?data=" + QUrl::toPercentEncoding(data)), expected);
}

TEST_F(Import, ACodeWithoutALoginBecomesALibraryEntryOnce)
{
    const QString text = "Title,URL,Username,Password,Notes,OTPAuth\nMail,mail.example,ann,,,MZXW6YTBOI\n";
    // With no password there is no login to add, only a code. The picked policy is meant for
    // logins, so the entry keeps ask although saveAll sends never.
    EXPECT_EQ(saveAll(text), R"({"added": 1, "logins_added": 0})"_json);
    EXPECT_EQ(service->entry(service->idOf("Mail")), R"({"name": "Mail", "kind": "login", "policy": "ask",
        "library": true, "username": "ann", "sites": ["mail.example"],
        "totp": {"issuer": "Mail", "account": "ann", "period": 30}})"_json);

    // The same key in small letters under another name. A code is recognised by its key, so it
    // exists already and even picking it adds nothing.
    const QString renamed = "otpauth://totp/Other?secret=mzxw6ytboi";
    EXPECT_EQ(parse(renamed)["tokens"][0]["exists"], true);
    EXPECT_EQ(saveAll(renamed), R"({"added": 0, "logins_added": 0})"_json);
}

TEST_F(Import, StoresNothingTwiceAndLosesNothingToARepeat)
{
    // This entry matches the Known row below: one of its sites is the same, the username differs
    // only in case and the password is equal.
    service->upsert(
        R"({"name": "Mine", "sites": ["x.example", "a.example"], "username": "Ann", "password": "1"})"_json);
    // Known adds only its code, as the login exists. Newer password has another password and so
    // becomes an entry of its own. The two rows named Twice are one login and are merged, while
    // Counter is added without its counter-based code. That makes one code and three logins.
    const QString text = "name,url,username,password,note,totp\n"
                         "Known,https://a.example/in,ann,1,,MZXW6YTBOI\n"
                         "Newer password,a.example,ann,2,,\n"
                         "Twice,b.example,bob,3,first,\n"
                         "Twice,https://www.b.example/,bob,3,second,JBSWY3DP\n"
                         "Counter,c.example,cy,4,,otpauth://hotp/c?secret=GEZDGNBV\n";
    EXPECT_EQ(parse(text)["logins"][0]["exists"], true);
    service->takeEvents();

    EXPECT_EQ(saveAll(text), R"({"added": 1, "logins_added": 3})"_json);
    // The whole import announces itself once and not once per entry.
    EXPECT_EQ(service->takeEvents(), QStringList{"changed"});
    EXPECT_EQ(service->column("entries"), (QStringList{"Counter", "Known", "Mine", "Newer password", "Twice"}));
    EXPECT_EQ(service->entry(service->idOf("Known"))["library"], true);
    // Neither note of the merged rows is lost: they are joined with a blank line between them.
    EXPECT_EQ(service->secret(service->idOf("Twice"), "notes"), "first\n\nsecond");
    EXPECT_THAT(service->call("codes").toObject().keys(),
        testing::UnorderedElementsAre(service->idOf("Known"), service->idOf("Twice")));

    // The second run finds everything in place, so it adds nothing and also stays silent.
    EXPECT_EQ(saveAll(text), R"({"added": 0, "logins_added": 0})"_json);
    EXPECT_EQ(service->takeEvents(), QStringList());
}

TEST_F(Import, StoresOnlyThePicksAndAllOfThemOrNone)
{
    // The password of the third row is a control character. Parsing lets it pass as a pick, but it
    // cannot be stored.
    const auto picking = [](const QJsonArray& indexes) {
        return QJsonObject{{"text", "name,password\nA,1\nB,2\nBell,\a\n"}, {"logins", indexes}, {"policy", "ask"}};
    };
    // The three rows have the indexes 0 to 2, so 3 is out of range.
    EXPECT_EQ(service->refusal("import_save", picking({0, 3})).code, "bad_request");
    EXPECT_THAT(service->refusal("import_save", picking({0, 2})).message.toStdString(), HasSubstr("import Bell"));
    // A pick given twice is stored once. That B is then the only entry also shows that neither
    // refused call left A behind.
    service->call("import_save", picking({1, 1}));
    EXPECT_EQ(service->column("entries"), QStringList{"B"});
}

TEST_F(Import, SaysHowManyItLeftOutAndWhy)
{
    const QString link = "otpauth://totp/Bank:bob?secret=7PD1241WK30211KE";
    // The expected sentences come in a fixed order, each with its own count. Blank lines and rows
    // of nothing but commas are not counted. Row D is counted only for its code, because its
    // password still makes it a login.
    const std::pair<QString, QStringList> cases[] = {
        {"my codes\n" + link + "\notpauth://hotp/Old?secret=MZXW6YTBOI&counter=3\nhttps://example.com\n\n",
            {"left out 1 code: zelk only does time-based codes, not counter-based ones",
                "left out 2 lines zelk can't read"}},
        {"name,url,username,password,notes,totp\nA,,,,just a note,\nB,,,,another,\nC,c.example,,,,\n"
         "D,,ann,pw,,otpauth://hotp/D?secret=MZXW6YTBOI\n,,,,,\n",
            {"left out 2 rows with only a note", "left out 1 row without a password or a 2FA code",
                "left out 1 code: zelk only does time-based codes, not counter-based ones"}},
        {R"({"services": [{"name": "Old", "secret": "MZXW6YTBOI", "otp": {"tokenType": "HOTP"}},
             {"name": "Bank", "secret": "7PD1241WK30211KE", "otp": {"tokenType": "TOTP"}},
             {"name": "Bad", "secret": "1", "otp": {"tokenType": "TOTP"}}]})",
            {"left out 1 code: zelk only does time-based codes, not counter-based ones",
                "left out 1 code: that isn't a 2FA key: a key has at least 8 of the letters A to Z and the digits 2 "
                "to 7"}},
        {link, {}},
    };
    // The last case has nothing to leave out and must give an empty list.
    for (const auto& [text, sentences] : cases)
        EXPECT_EQ(parse(text)["left_out"], QJsonArray::fromStringList(sentences)) << qPrintable(text);
}

TEST_F(Import, ARowWhoseQuoteIsNeverClosedIsLeftOutWithItsLineAndTheRowsAfterItAreRead)
{
    const QString header =
        "folder,favorite,type,name,notes,fields,reprompt,login_uri,login_username,login_password,login_totp\n";
    const struct {
        QString rows;
        QStringList names;
        QString leftOut;
        QString firstPassword;
    } cases[] = {
        {",,login,Mail,,,0,https://mail.example,\"alice,alice-pass-111,\n"
         ",,login,Bank,,,0,https://bank.example,bob,\"bob-pass-222\",\n"
         ",,login,Shop,,,0,https://shop.example,carol,carol-pass-333,\n",
            {"Bank", "Shop"}, "left out 1 row whose name, username or website runs over several lines: line 2",
            "bob-pass-222"},
        // Nothing closes the second one: the export is not cut short for it.
        {",,login,Mail,,,0,https://mail.example,\"alice,alice-pass-111,\r\n"
         ",,login,Bank,,,0,\"https://bank.example,bob,bob-pass-222,\r\n"
         ",,login,Cafe,,,0,https://cafe.example,dave,dave-pass-444,\r\n",
            {"Cafe"}, "left out 2 rows whose name, username or website runs over several lines: lines 2 and 3",
            "dave-pass-444"},
    };
    for (const auto& [rows, names, leftOut, firstPassword] : cases) {
        const QJsonValue found = parse(header + rows);
        QStringList listed;
        for (const QJsonValue login : found["logins"].toArray()) {
            listed.append(login["name"].toString());
            EXPECT_FALSE(login["username"].toString().contains(u'\n'));
        }
        EXPECT_EQ(listed, names);
        EXPECT_EQ(found["left_out"], QJsonArray{leftOut});
        // Every password here contains pass-, so the check covers the logins and the left-out
        // sentences alike: the preview must not show a password, not even as a piece of a broken
        // row.
        EXPECT_FALSE(QJsonDocument(found.toObject()).toJson().contains("pass-"));
        // Saving reads the text anew and has to arrive at the same rows as the preview.
        EXPECT_EQ(saveAll(header + rows)["logins_added"], names.size());
        EXPECT_EQ(service->secret(service->idOf(names.first()), "password"), firstPassword);
    }
}

TEST_F(Import, SaysWhyNothingCanBeImported)
{
    // Pairs a text with a part of the message it must be refused with. An encrypted export is
    // named as such even when its plain list is there but empty. A known header without rows has
    // no logins, while an unknown header is a format of its own. An open quote in the very last
    // row means that the text was cut short. Where all was left out, the message carries the
    // reasons and their counts.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"services": [], "servicesEncrypted": "abc"})", "encrypted"},
        {R"({"header": {"slots": []}, "db": "abc"})", "encrypted"},
        {R"({"kdfParams": {}, "encryptedData": "abc"})", "encrypted"},
        {R"({"encrypted": true})", "encrypted"},
        {"PK\x03\x04 archive", "encrypted"},
        {"", "doesn't know that format"},
        {"date,amount\n1,2", "doesn't know that format"},
        {R"([{"secret": "MZXW6YTBOI", "type": "HOTP"}])", "doesn't know that format"},
        {"name,url,username,password\n", "no logins"},
        {"name,password\nA,1\nB,\"2", "cut short"},
        {"otpauth://hotp/Old?secret=MZXW6YTBOI&counter=3\notpauth://hotp/Older?secret=MZXW6YTBOI&counter=4",
            "nothing to import in that export. left out 2 codes: zelk only does time-based codes, not counter-based"},
        {"name,password,notes\nA,,a note\n", "nothing to import in that export. left out 1 row with only a note"},
        {"otpauth-migration://offline?data=CjgKFDEy", "damaged"},
    };
    for (const auto& [text, reason] : cases)
        EXPECT_THAT(service->refusal("import_parse", {{"text", text}}).message.toStdString(), HasSubstr(reason))
            << text;
}

}  // namespace
}  // namespace zelk::service
