/*
 * Tests the model behind the 2FA picker without any window: how it ranks imported codes, when it
 * changes between list and scan, and how it words its status. It writes to the otp and fromID
 * properties that the fixture owns and also reacts when a test writes to them. A new text in otp
 * leads to a parse_otp call whose answer arrives later, so the tests settle the service before
 * they read the status, and hold it to make an answer late.
 */
#include "features/importer/twofa/TwoFASources.h"
#include "support/QRPicture.h"
#include "support/World.h"

namespace zelk {
namespace {

using testing::ElementsAre;
using Mode = TwoFASources::Mode;

// The "library" flag is what makes an entry count as an imported code. Entries without it are left
// out of the list.
QJsonObject imported(const QString& name, QJsonObject more = {})
{
    more.insert("id", name);
    more.insert("name", name);
    more.insert("library", true);
    return more;
}

struct TwoFASourcesTest : WorldTest {
    void open(const QJsonArray& entries = {})
    {
        openVault(entries);
        sources = std::make_shared<TwoFASources>(hints, otp, fromID);
    }

    // Folds the optional status into one string for comparing, with the empty string for no status
    // at all.
    QString status() const
    {
        const auto status = sources->status();
        return status ? (status->good ? "good: " : "bad: ") + status->text : QString();
    }

    Property<QStringList> hints;
    Property<QString> otp;
    Property<std::optional<QString>> fromID;
    std::shared_ptr<TwoFASources> sources;
};

TEST_F(TwoFASourcesTest, RanksCodesThatAHintNamesFirstAndSearchesEveryName)
{
    open({imported("zeta", {{"sites", QJsonArray{"Forge.example"}}}), imported("Beta", {{"username", "ada"}}),
        imported("alpha", {{"totp", QJsonObject{{"issuer", "Zed"}, {"account", "bob@x"}}}}), imported("beta"),
        QJsonObject{{"id", "login"}, {"name", "forge"}}});
    // Five entries are open but the title says 4, because the plain login isn't an imported code,
    // even though its name fits the hint "forge".
    EXPECT_EQ(sources->listTitle(), "My codes (4)");
    // A row shows issuer and account where the entry has them, yet the ranking below still sorts
    // this one by its name, "alpha", and not as "Zed".
    EXPECT_EQ(sources->row("alpha"), (TwoFASources::Row{"Zed", "bob@x"}));

    const struct {
        QStringList hints;
        QString query;
        // Without a useful hint the order is by name, ignoring case. ".FORGE.com" lifts zeta
        // through its site Forge.example, and "ada.l@mail" lifts Beta through the username ada.
        // "f.forge" and "." match nothing. A query loses its outer spaces and tabs but not a
        // newline, so " \tZE " finds zeta and the issuer Zed, while "beta\n" finds nothing.
        QStringList expected;
    } cases[] = {
        {{}, "", {"alpha", "Beta", "beta", "zeta"}},
        {{".FORGE.com"}, "", {"zeta", "alpha", "Beta", "beta"}},
        {{"forge", "ada.l@mail"}, "", {"Beta", "zeta", "alpha", "beta"}},
        {{"f.forge", "."}, "", {"alpha", "Beta", "beta", "zeta"}},
        {{"forge"}, " \tZE ", {"zeta", "alpha"}},
        {{}, "bob@", {"alpha"}},
        {{}, "beta\n", {}},
    };
    for (const auto& [given, query, expected] : cases) {
        hints = given;
        sources->query = query;
        EXPECT_EQ(sources->ranked(), expected) << qPrintable(given.join(' ') + " / " + query);
    }
}

TEST_F(TwoFASourcesTest, LeavesAnEmptyListForScanningAndNeverGoesBack)
{
    open();
    EXPECT_EQ(sources->mode(), Mode::scan);
    EXPECT_EQ(sources->listTitle(), "My codes");
    sources->mode = Mode::list;
    // A plain login doesn't count as a code, so nothing was there to lose and the list stays. Only
    // when the last imported code goes does the mode change to scan, and a code added later
    // doesn't bring the list back.
    changeEntries({QJsonObject{{"id", "login"}, {"name", "forge"}}});
    EXPECT_EQ(sources->mode(), Mode::list);

    changeEntries({imported("a")});
    changeEntries({});
    EXPECT_EQ(sources->mode(), Mode::scan);
    changeEntries({imported("a")});
    EXPECT_EQ(sources->mode(), Mode::scan);
}

TEST_F(TwoFASourcesTest, APickedCodeAndATypedKeyReplaceEachOther)
{
    // The key is there before the sources are built, to show that a pick clears a key it didn't
    // set itself.
    otp = "THERE BEFORE";
    open({imported("a", {{"totp", QJsonObject{{"issuer", "Forge"}, {"account", "ada"}}}})});
    service.reply("parse_otp", QJsonObject{{"code", "123456"}});

    sources->pick("a");
    EXPECT_EQ(otp(), "");
    EXPECT_EQ(status(), "good: Forge, ada");

    sources->useSecret(" KEY\n");
    service.settle();
    EXPECT_EQ(fromID(), std::nullopt);
    // The field keeps the key just as it was typed, while the service gets it trimmed. The one
    // recorded call also shows that the earlier "THERE BEFORE" was never sent.
    EXPECT_EQ(otp(), " KEY\n");
    EXPECT_THAT(service.argsOf("parse_otp"), ElementsAre(QJsonObject{{"text", "KEY"}}));
    EXPECT_EQ(status(), "good: valid key, now 123456");

    // An id that belongs to no entry has nothing to show, so the status falls back to the reading
    // of the typed key.
    fromID = "gone";
    EXPECT_EQ(status(), "good: valid key, now 123456");
}

TEST_F(TwoFASourcesTest, ShowsOnlyTheReadingOfWhatIsTypedNow)
{
    open();
    // The issuer echoes the text that was sent, so the status reveals which text an answer belongs
    // to.
    service.on("parse_otp", [](const Json& args) -> QJsonValue {
        if (args.text("text") == "bad")
            throw ZelkError("bad_request", "that is no key");
        return QJsonObject{{"issuer", args.value("text")}, {"account", "ada"}, {"code", "1"}};
    });
    service.hold("parse_otp");
    otp = "old";
    // A blank text has no status, and a reading of "old" that comes in after it must not give it
    // one.
    otp = " ";
    service.settle();
    service.release("parse_otp");
    service.settle();
    EXPECT_EQ(status(), "");

    otp = "bad";
    service.settle();
    EXPECT_EQ(status(), "bad: that is no key");

    // Three changes without a pause in between: the status has to belong to the last, and the
    // error for "bad" must not stick.
    otp = "again";
    otp = "bad";
    otp = "new";
    service.settle();
    EXPECT_EQ(status(), "good: new, ada, now 1");
}

TEST_F(TwoFASourcesTest, TakesOnlyASetupLinkFromTheScreenOrTheCamera)
{
    open();
    fromID = "kept";
    FakeScreens& screens = platform.screens();
    // Neither picture will do: the first is an ordinary link and the second is a counter-based
    // code, where only a totp link is taken.
    screens.pictures = {qrPicture("https://example.com"), qrPicture("otpauth://hotp/a?secret=A")};
    await(sources->scanScreen());
    EXPECT_EQ(status(), "bad: no 2FA QR code on screen. open the site's 2FA setup page first");

    screens.error = ZelkError("screen", "no picture");
    await(sources->scanScreen());
    EXPECT_EQ(status(), "bad: no picture");

    sources->camera = true;
    // An export link from an authenticator app isn't a setup link for one site. The camera stays
    // on, and the picked code and the empty key stay as they were.
    sources->cameraFound("otpauth-migration://offline");
    EXPECT_TRUE(sources->camera());
    EXPECT_EQ(otp(), "");
    EXPECT_EQ(fromID(), "kept");

    sources->cameraFound("otpauth://totp/seen");
    EXPECT_FALSE(sources->camera());
    EXPECT_EQ(otp(), "otpauth://totp/seen");
    EXPECT_EQ(fromID(), std::nullopt);

    screens.error.reset();
    // These follow the two pictures refused earlier, so the scan has to pass over those and stop
    // at the first fit. The scheme is matched in any case, and the link is stored unchanged.
    screens.pictures += {qrPicture("OTPAUTH://TOTP/first"), qrPicture("otpauth://totp/second")};
    await(sources->scanScreen());
    EXPECT_EQ(otp(), "OTPAUTH://TOTP/first");
}

TEST_F(TwoFASourcesTest, LeavesTheFormAloneOnceThePickerIsGone)
{
    open();
    service.hold("parse_otp");
    otp = "typed";
    platform.screens().pictures = {qrPicture("otpauth://totp/late")};
    // The scan has started when the test drops its pointer to the sources. The task must still run
    // to its end, but the link it finds must not overwrite "typed".
    Task<> scan = sources->scanScreen();
    sources.reset();

    await(std::move(scan));
    service.settle();
    service.release("parse_otp");
    service.settle();
    EXPECT_EQ(otp(), "typed");
}

}  // namespace
}  // namespace zelk
