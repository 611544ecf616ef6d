/*
 * Works the import window as a user would, through its visible texts, and compares what it shows
 * with what it sends to a scripted service. Most tests set the answer to import_parse, pick a file
 * or hold a QR picture to the camera, wait for a text that proves the answer has arrived, and then
 * read the screen or the arguments of import_save. Answers have to be set before the step that
 * asks for them. Holding a call or a gate keeps an answer back, so that a test can act while it is
 * pending.
 */
#include "features/importer/import/ImportWindow.h"
#include "features/importer/Answers.h"
#include "kit/layout/ScrollView.h"
#include "support/QRPicture.h"
#include "support/ShellWorld.h"
#include "support/Ui.h"

#include <QDropEvent>
#include <QMimeData>

namespace zelk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto warning = "the export file holds your secrets unencrypted.";

struct ImportWindowTest : ShellTest {
    ImportWindowTest() { openVault(); }

    Ui open()
    {
        showImport();
        return Ui(windows.window("import"));
    }

    // A failed ASSERT leaves only this helper, so the calling test carries on after it. The
    // window's texts go into the failure message to show what was there instead.
    static void awaitText(const Ui& window, const QString& text)
    {
        ASSERT_TRUE(eventually([&] { return window.shows(text); })) << qPrintable(window.texts().join('\n'));
        Ui::settle();
    }

    // The text "the export" comes back later as the "text" argument of import_save, which ties the
    // saved import to the file picked here.
    void chooseExport(const Ui& window)
    {
        window.click("Choose file…");
        Ui::answerFilePanel(sandbox.write("export.csv", "the export"));
    }

    // The answer is set before the file is picked, because picking starts the parse. "Start over"
    // is absent until a parse has succeeded, so waiting for it makes the rows ready for the
    // caller.
    Ui openWith(const QJsonObject& answer)
    {
        service.reply("import_parse", answer);
        const Ui window = open();
        EXPECT_EQ(window.focused(), "Choose file…");
        chooseExport(window);
        awaitText(window, "Start over");
        return window;
    }

    /// Whether the window took it.
    static bool drop(const Ui& window, const QList<QUrl>& urls)
    {
        QWidget* zone = window.find("drop an export file here");
        // The text itself need not be the drop target, so this climbs to the nearest ancestor that
        // accepts drops. One has to exist, as the loop has no other end.
        while (!zone->acceptDrops())
            zone = zone->parentWidget();
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter({}, Qt::CopyAction, &data, Qt::LeftButton, {});
        QDropEvent release({}, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(zone, &enter);
        // As in a real drag, the release is sent only if the enter event was accepted. A refused
        // drag gives false without any drop event.
        return enter.isAccepted() && QCoreApplication::sendEvent(zone, &release);
    }
};

TEST_F(ImportWindowTest, ImportsWhatTheUserPicks)
{
    // Seven rows arrive, but the button says 6: the login marked true is left out of the count
    // from the start.
    const Ui window = openWith(found({foundLogin(0, "Forge"), foundLogin(1, "Mail"), foundLogin(2, "Held", true)},
        {foundCode("A"), foundCode("B"), foundCode("C"), foundCode("D")}));
    EXPECT_EQ(enclosingScrollView(window.find("Forge"))->height(), 329);
    EXPECT_TRUE(window.shows("Logins (3)") && window.shows("2FA codes (4)") && window.has("Import 6"));

    // The index picks the second "Select none", the one for the codes, which takes the count from
    // 6 to 2. Clicking "Held" adds nothing and clicking "Forge" removes one, so "Import 1" stands
    // for Mail alone, index 1 in the saved arguments.
    window.click("Select none", 1);
    window.click("Held");
    window.click("Forge");
    window.click("Never");
    EXPECT_FALSE(window.isChecked("Forge"));
    EXPECT_TRUE(window.shows("agents can't see or use it") && window.has("Import 1"));

    service.reply("import_save", QJsonObject{{"logins_added", 1}});
    // With the save held back, the second Return arrives while the first is still running.
    // ElementsAre with one element then proves that it started no second save.
    service.hold("import_save");
    window.press(Qt::Key_Return);
    window.press(Qt::Key_Return);
    EXPECT_FALSE(window.isEnabled("Importing…"));
    service.settle();
    EXPECT_THAT(service.argsOf("import_save"),
        ElementsAre(QJsonObject{
            {"tokens", QJsonArray()}, {"text", "the export"}, {"logins", QJsonArray{1}}, {"policy", "never"}}));

    service.release("import_save");
    awaitText(window, "imported 1 login");
    window.press(Qt::Key_Return);
    EXPECT_THAT(windows.identifiers(), IsEmpty());
}

TEST_F(ImportWindowTest, WarnsOfTheExportUntilItHasReallyGone)
{
    const Ui window = openWith(found({}, {foundCode("A")}));
    // This export has codes but no logins, so the choice of what agents may do with logins has no
    // place in the window.
    EXPECT_FALSE(window.shows("Agents can use the logins"));
    window.click("Import 1");
    awaitText(window, warning);

    // A move that fails must leave the warning up next to the reason, since the file is still on
    // disk. The second try succeeds, and then the warning and the file's name both go.
    platform.workspace().trashWorks = false;
    window.click("Move export.csv to Trash");
    EXPECT_TRUE(window.shows(warning));
    EXPECT_TRUE(window.shows("couldn't move export.csv to the Trash"));

    platform.workspace().trashWorks = true;
    window.click("Move export.csv to Trash");
    EXPECT_EQ(platform.workspace().trashed.last(), sandbox.path("export.csv"));
    EXPECT_FALSE(window.shows("export.csv") || window.shows(warning));
}

TEST_F(ImportWindowTest, SaysWhatTheLatestExportLeftOut)
{
    QJsonObject answer = found({foundLogin(0, "Shop")});
    // The tag in the second line has to appear letter by letter, which shows that text from the
    // service isn't rendered as markup.
    answer["left_out"] = QJsonArray{"left out 2 codes: zelk only does time-based codes", "left out 1 line <b>"};
    const Ui window = openWith(answer);
    EXPECT_TRUE(window.shows("left out 2 codes: zelk only does time-based codes"));
    EXPECT_TRUE(window.shows("left out 1 line <b>"));

    window.click("Start over");
    service.reply("import_parse", found({foundLogin(0, "Shop")}));
    chooseExport(window);
    awaitText(window, "Start over");
    // The second answer has no "left_out", so notes still on screen here would belong to the first
    // export.
    EXPECT_FALSE(window.shows("left out"));
}

TEST_F(ImportWindowTest, ALaterExportReplacesTheRowsAndStartOverClearsThem)
{
    const Ui window = open();
    // The service echoes the scanned text as the login's name, so a row tells which QR code it
    // came from.
    service.on("import_parse", [](const Json& args) { return found({foundLogin(0, args.text("text", ""))}); });
    window.click("Camera");
    const Ui sheet = Ui::front();
    for (const char* name : {"first", "second"}) {
        platform.camera().show(qrPicture(name));
        awaitText(window, name);
    }
    // The rows are replaced and not added up, while the sheet goes on counting: one row is left
    // after two codes were read.
    EXPECT_FALSE(window.shows("first"));
    EXPECT_TRUE(sheet.shows("read 2 QR codes"));

    // Return here belongs to the sheet. It must not reach the window's import button as well,
    // hence the check that nothing was saved.
    sheet.press(Qt::Key_Return);
    EXPECT_FALSE(sheet.isOpen() || platform.camera().running());
    EXPECT_THAT(service.argsOf("import_save"), IsEmpty());
    window.click("Start over");
    EXPECT_TRUE(window.shows("drop an export file here"));
}

TEST_F(ImportWindowTest, TakesTheFirstFileOfADrop)
{
    service.fail("import_parse", "<b>encrypted</b>");
    const Ui window = open();
    EXPECT_FALSE(drop(window, {QUrl("https://example.com/export.csv")}));
    // The name "a #1" has a space and a hash, which a URL has to escape, so the window finds the
    // file only if it turns the URL back into a local path properly. The second file must never be
    // sent.
    EXPECT_TRUE(drop(
        window, {QUrl::fromLocalFile(sandbox.write("a #1", "one")), QUrl::fromLocalFile(sandbox.write("b", "two"))}));
    awaitText(window, "<b>encrypted</b>");
    EXPECT_THAT(service.argsOf("import_parse"), ElementsAre(QJsonObject{{"text", "one"}}));
}

TEST_F(ImportWindowTest, TheCameraStopsHoweverItsSheetGoes)
{
    // The last ending closes the import window under the sheet and not the sheet itself; the
    // camera has to stop all the same.
    const std::function<void(const Ui&)> endings[] = {
        [](const Ui& sheet) { sheet.click("Done"); },
        [](const Ui& sheet) { sheet.widget()->close(); },
        [this](const Ui&) { windows.close("import"); },
    };
    FakeCamera& camera = platform.camera();
    for (const auto& end : endings) {
        for (const bool accessIsSlow : {false, true}) {
            if (accessIsSlow)
                camera.gate.hold();
            open().click("Camera");
            EXPECT_EQ(camera.running(), !accessIsSlow);
            end(Ui::front());
            Ui::settle();
            camera.gate.release();
            EXPECT_FALSE(camera.running());
        }
    }
    // Three endings with two speeds make six rounds, but the three slow ones never get as far as
    // starting the camera.
    EXPECT_EQ(camera.starts, 3);
}

TEST_F(ImportWindowTest, ClosingWhileSomethingIsUnderWayIsSafe)
{
    // Work is left pending in two windows, one after the other: a save in the first, then a parse,
    // a screen scan and an open file panel in the second. Their late answers must neither crash
    // nor show up in the third window.
    const Ui saving = openWith(found({foundLogin(0, "Forge")}));
    service.hold("import_save");
    saving.click("Import 1");
    windows.close("import");

    service.hold("import_parse");
    platform.screens().gate.hold();
    const Ui gathering = open();
    gathering.click("Scan screen");
    chooseExport(gathering);
    // The count is 2 because openWith already parsed once. Waiting for it makes sure the held call
    // is really under way before the window closes.
    ASSERT_TRUE(eventually([this] { return service.argsOf("import_parse").size() == 2; }));
    gathering.click("Choose file…");
    windows.close("import");

    const Ui fresh = open();
    const QStringList before = fresh.texts();
    platform.screens().gate.release();
    service.release("import_parse");
    service.release("import_save");
    service.settle();
    EXPECT_EQ(fresh.texts(), before);
}

TEST_F(ImportWindowTest, EscapeClosesIt)
{
    const Ui window = openWith(found({foundLogin(0, "Forge")}));
    window.press(Qt::Key_Escape);
    EXPECT_FALSE(window.isOpen());
}

TEST_F(ImportWindowTest, LoadsThePreviewFileOnlyInDevelopment)
{
    // The first window opens with the preview variable set but before this test sets ZELK_HOME,
    // and it must leave the file alone. The single recorded call, with "demo", proves it, since
    // "ignored" would otherwise come first in the list.
    service.reply("import_parse", found({foundLogin(0, "Forge")}));
    sandbox.setEnv("ZELK_PREVIEW_IMPORT", sandbox.write("ignored.csv", "ignored"));
    open();
    windows.close("import");

    sandbox.setEnv("ZELK_HOME", sandbox.path("dev"));
    sandbox.setEnv("ZELK_PREVIEW_IMPORT", sandbox.write("demo.csv", "demo"));
    awaitText(open(), "Forge");
    service.settle();
    EXPECT_THAT(service.argsOf("import_parse"), ElementsAre(QJsonObject{{"text", "demo"}}));
}

}  // namespace
}  // namespace zelk
