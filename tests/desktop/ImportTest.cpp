// Moving in, with the real application and the bundled service. What arrived is read back by keepassxc-cli.
#include "desktop/fixture/RunningApp.h"
#include "support/QRPicture.h"
#include "support/Sandbox.h"
#include "system/QR.h"

#include <QFileInfo>

namespace zelk {
namespace {

using testing::HasSubstr;
using testing::Not;

// Goes to keepassxc-cli as a line of input, so it must be the key of the vault that SetUp's new
// vault is opened with.
constexpr auto vaultKey = "ABCDE-FGHJK-LMNPQ-RSTUV-WXYZ2";

struct Importing : RunningApp {
    void SetUp() override
    {
        app = &startOnNewVault();
        openWindow();
    }

    // The shortcut goes to whichever window has the keyboard, so the main window is focused first.
    // Ends with Import in front, ready for a choice.
    void openWindow()
    {
        desktop.focus("zelk");
        desktop.press("ctrl+i");
        desktop.focus("Import");
    }

    // Waits for the chooser's title, since a path typed sooner would go to the Import window.
    void choose(const QString& path)
    {
        controls.click("Choose file…");
        ASSERT_TRUE(eventually([this] { return desktop.focusedTitle() == u"Choose a File to Import"; }));
        desktop.type(path);
        desktop.press("Return");
    }

    // Each call writes over the same code.png, so a picture lasts only until the next call.
    QString codePicture(const QByteArray& link)
    {
        const QString path = desktop.path("code.png");
        qrPicture(link).save(path);
        return path;
    }

    QString vaultPath() const { return desktop.path("zelk/vault.kdbx"); }

    // The export holds the secrets as readable text, so a test can look for a password or a code's
    // secret as a substring.
    std::string vaultContents()
    {
        return desktop.run("keepassxc-cli", {"export", "--quiet", vaultPath()}, QByteArray(vaultKey) + '\n')
            .toStdString();
    }

    Program* app = nullptr;
};

TEST_F(Importing, AnExportAndAPictureEndUpInTheVault)
{
    const QString table = desktop.write("export.csv",
        "name,url,username,password\n"
        "Forge,https://forge.invalid,ada,pässword one\n"
        "Unwanted,https://unwanted.invalid,bob,password two\n");
    choose(table);
    // Both rows start chosen; this click leaves out Bob's, so the button's count falls from 2 to
    // 1.
    controls.click("Unwanted, bob, unwanted.invalid");
    controls.click("Import 1");
    controls.await("imported 1 login");
    controls.click("Move export.csv to Trash");
    EXPECT_TRUE(eventually([&] { return !QFileInfo::exists(table); }));
    controls.click("Done");
    // The old window must be gone, or openWindow could focus it instead of a new one.
    ASSERT_TRUE(eventually([this] { return !desktop.windowTitles().contains("Import"); }));

    openWindow();
    choose(codePicture("otpauth://totp/Mail:ada?secret=JBFHX9CSUMMI2IFV&issuer=Mail"));
    controls.click("Import 1");
    controls.await("imported 1 code");

    const std::string vault = vaultContents();
    EXPECT_THAT(vault, HasSubstr("pässword one"));
    EXPECT_THAT(vault, HasSubstr("JBFHX9CSUMMI2IFV"));
    EXPECT_THAT(vault, Not(HasSubstr("password two")));
}

TEST_F(Importing, FindsACodeInAnotherWindow)
{
    // A scan that finds nothing first shows that the later code can come only from the poster.
    controls.click("Scan screen");
    controls.await("no QR code on screen");

    desktop.start("desktop_poster", {codePicture("otpauth://totp/Bank:ada?secret=MZCB1FXPTHVAZH8N")});
    // Decodes the screen in the test itself, so that zelk scans only once the poster is drawn and
    // readable.
    ASSERT_TRUE(eventually([this] { return !QR::decode(desktop.screenshot()).isEmpty(); }));
    controls.click("Scan screen");
    controls.click("Import 1");
    controls.await("imported 1 code");
    EXPECT_THAT(vaultContents(), HasSubstr("MZCB1FXPTHVAZH8N"));
}

TEST_F(Importing, LoadsTheCameraOnlyForItsSheetWhichWorksWithoutADevice)
{
    // The kernel lists a process's mapped libraries here, read afresh at each call, so the same
    // check serves before and after the sheet opens.
    const auto loaded = [this] {
        return contentsOf(QString("/proc/%1/maps").arg(app->pid())).contains("Qt6Multimedia");
    };
    EXPECT_FALSE(loaded());
    controls.click("Camera");
    controls.await("looking for a QR code…");
    EXPECT_TRUE(eventually(loaded));
    controls.click("Done");
    EXPECT_TRUE(eventually([this] { return !controls.shows("looking for a QR code…"); }));
    EXPECT_TRUE(app->running()) << app->errors().constData();
}

}  // namespace
}  // namespace zelk
