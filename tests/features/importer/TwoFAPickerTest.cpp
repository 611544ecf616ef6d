/*
 * Shows the 2FA picker by itself and follows it through three properties that the test and the
 * picker share: the kind of 2FA, the typed or scanned key, and the id of a picked code. An id and
 * a key exclude each other, so the tests check that setting one way clears the other. The vault is
 * opened before the picker is built, because its entries decide whether the list or the QR page
 * comes first.
 */
#include "features/importer/twofa/TwoFAPicker.h"
#include "kit/layout/ScrollView.h"
#include "support/QRPicture.h"
#include "support/ShellWorld.h"
#include "support/Ui.h"

namespace zelk {
namespace {

// The id equals the name, so the same string finds a row on screen and is expected in fromID.
QJsonArray importedCodes(int count)
{
    QJsonArray entries;
    for (int number = 1; number <= count; ++number) {
        const QString name = QString("site%1").arg(number);
        entries.append(QJsonObject{{"id", name}, {"name", name}, {"username", "ada"}, {"library", true}});
    }
    return entries;
}

struct TwoFAPickerTest : ShellTest {
    Ui open(const QJsonArray& entries = {})
    {
        openVault(entries);
        return Ui::show(TwoFAPicker(QStringList{"site2.example"}, "codex", kind, otp, fromID).width(380));
    }

    Property<QString> kind{"app"};
    Property<QString> otp;
    Property<std::optional<QString>> fromID;
};

TEST_F(TwoFAPickerTest, PicksAnImportedCodeOrTakesATypedKey)
{
    service.reply("codes", QJsonObject{{"site2", QJsonObject{{"code", "123456"}}}});
    service.reply("parse_otp", QJsonObject{{"code", "654321"}});
    const Ui picker = open(importedCodes(2));
    // The picker is opened for site2.example, so site2 comes above site1 although its name sorts
    // after it.
    EXPECT_LT(picker.frame("site2").top(), picker.frame("site1").top());
    EXPECT_TRUE(picker.shows("123 456"));

    picker.click("site1");
    EXPECT_EQ(fromID(), "site1");
    EXPECT_TRUE(picker.isChecked("site1"));

    picker.click("Paste key");
    picker.fill("secret key or otpauth:// link", "KEY");
    service.settle();
    EXPECT_EQ(fromID(), std::nullopt);
    EXPECT_TRUE(picker.shows("valid key, now 654321"));

    picker.click("SMS or email");
    EXPECT_EQ(kind(), "delivered");
    EXPECT_EQ(picker.texts().last(), "when the site sends you a code, codex will ask you for it.");
    picker.click("Authenticator app");
    // The key outlives a visit to the other kind of 2FA; switching there and back must not cost
    // the user what was typed.
    EXPECT_EQ(picker.value("secret key or otpauth:// link"), "KEY");
}

TEST_F(TwoFAPickerTest, TheListGrowsToALimitAndThenOffersASearch)
{
    const Ui picker = open(importedCodes(1));
    // The same scroll view is measured throughout, so a change of the entries has to resize the
    // list and not build a new one.
    const QWidget* list = enclosingScrollView(picker.find("site1"));
    // The heights fit 29 a row plus 4: one row gives 33 and five give 149. Six would need 178, so
    // the limit of 150 takes over. The search field comes with the seventh code, one later than
    // the limit.
    for (const auto& [codes, height] : {std::pair(1, 33), {5, 149}, {6, 150}, {7, 150}}) {
        changeEntries(importedCodes(codes));
        Ui::settle();
        EXPECT_EQ(list->height(), height);
        EXPECT_EQ(picker.has("search your codes"), codes == 7);
    }
    picker.fill("search your codes", "nothing");
    // With no match there are no rows, which leaves just the 4 that surround them.
    EXPECT_EQ(list->height(), 4);
}

TEST_F(TwoFAPickerTest, WithoutCodesItLeadsToTheImportWindow)
{
    const Ui picker = open();
    EXPECT_TRUE(picker.isChecked("Scan QR"));
    picker.click("My codes");
    picker.click("Import from an authenticator app…");
    EXPECT_EQ(windows.identifiers(), QStringList{"import"});
}

TEST_F(TwoFAPickerTest, TheCameraSheetClosesOnASetupCodeOnly)
{
    const Ui picker = open();
    picker.click("Use the camera");
    const Ui sheet = Ui::front();
    // A QR code that is no setup link is counted but must not close the sheet. Waiting for the
    // count proves it was read before the next picture replaces it.
    platform.camera().show(qrPicture("https://example.com"));
    ASSERT_TRUE(eventually([&] { return sheet.shows("read 1 QR code"); }));

    platform.camera().show(qrPicture("otpauth://totp/a"));
    ASSERT_TRUE(eventually([&] { return !sheet.isOpen(); }));
    EXPECT_EQ(otp(), "otpauth://totp/a");
    EXPECT_FALSE(platform.camera().running());
}

}  // namespace
}  // namespace zelk
