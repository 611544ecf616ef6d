/*
 * Runs an Import from reading an export to saving the picks, against a fake service. ingest() sets
 * the answer to "import_parse" and passes in a text, which fills the lists logins and tokens;
 * saved() saves and returns what went out as "import_save". State carries over from one ingest()
 * to the next, and several tests rest on that.
 */
#include "features/importer/import/Import.h"
#include "features/importer/Answers.h"
#include "support/QRPicture.h"
#include "support/World.h"

#include <sys/stat.h>

namespace zelk {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

QStringList titles(const auto& list)
{
    QStringList all;
    for (const Candidate& item : list.items())
        all.append(item.title);
    return all;
}

struct ImportTest : WorldTest {
    ImportTest() { openVault(); }

    void ingest(const QJsonValue& answer, const QString& text = "text", const std::optional<QString>& file = {})
    {
        service.reply("import_parse", answer);
        await(state->ingest(text, file));
    }

    // last() takes the newest call there is, so the result means something only if save() did
    // reach the service.
    QJsonObject saved()
    {
        await(state->save());
        return service.argsOf("import_save").last();
    }

    QString lastParsed() const { return service.argsOf("import_parse").last()["text"].toString(); }

    std::shared_ptr<Import> state = std::make_shared<Import>();
};

TEST_F(ImportTest, CodesAddUpWhileLoginsAreReplaced)
{
    ingest(found({foundLogin(0, "old")}, {foundCode("A"), foundCode("B")}), "first", "/first.csv");
    state->tokens.toggle(state->tokens.items()[0]);
    // New rows start out picked, so the toggle above dropped A, and reading A again doesn't pick
    // it anew. Both rows for C stay, but picked() holds their uri once. B, C and the login "new"
    // make the 3 in the title; "held" exists already and doesn't count.
    ingest(found({foundLogin(4, "new"), foundLogin(5, "held", true)}, {foundCode("A"), foundCode("C"), foundCode("C")}),
        "second", "/second.csv");
    // An empty answer, one of the wrong type and one with junk in its lists: none may disturb the
    // rows, the picks, the text or the file.
    for (const QJsonValue& nothing : {QJsonValue(found({})), QJsonValue("?"), QJsonValue(found({1}, {"x"}))})
        ingest(nothing, "third");

    EXPECT_THAT(titles(state->logins), ElementsAre("new", "held"));
    EXPECT_THAT(titles(state->tokens), ElementsAre("A", "B", "C", "C"));
    EXPECT_THAT(state->tokens.picked().values(), UnorderedElementsAre("otpauth://totp/B", "otpauth://totp/C"));
    EXPECT_EQ(state->sourceFile(), "/second.csv");
    EXPECT_EQ(state->saveTitle(), "Import 3");
    EXPECT_EQ(saved()["text"], "second");
}

TEST_F(ImportTest, NeverPicksWhatTheVaultHasOrWhatCannotBeNamed)
{
    // One of each is already in the vault; the other lacks a usable index or uri, so a save
    // couldn't name it. The index "1" is a string and doesn't count.
    ingest(found({foundLogin(0, "held", true), QJsonObject{{"index", "1"}}}, {foundCode("A", true), QJsonObject()}));
    for (int row : {0, 1}) {
        state->logins.toggle(state->logins.items()[row]);
        state->tokens.toggle(state->tokens.items()[row]);
    }
    EXPECT_FALSE(state->canSave());
    state->logins.toggleAll();
    state->tokens.toggleAll();
    EXPECT_FALSE(state->canSave());

    EXPECT_THAT(titles(state->logins), ElementsAre("held", "?"));
    EXPECT_THAT(titles(state->tokens), ElementsAre("A", "2FA"));
    EXPECT_EQ(state->tokens.items()[0].detail, "already in zelk");
}

TEST_F(ImportTest, SendsThePicksAndNothingElse)
{
    QJsonArray logins;
    // Odd numbers exist already, so 0, 2, 4, 6 and 8 are picked; they are sent in rising order
    // though listed from 9 down.
    for (int index = 9; index >= 0; --index)
        logins.append(foundLogin(index, "login", index % 2));
    const QJsonObject wanted{{"uri", "u"}, {"issuer", "A"}, {"site", "a.example"}, {"username", "ada"}};
    QJsonObject token = wanted;
    token["account"] = QJsonValue::Null;
    token["code"] = "123456";
    token["exists"] = false;
    ingest(found(logins, {token, foundCode("held", true)}), "export");
    // A failed save stays on the picker, so the picks can be changed and saved again below.
    service.fail("import_save", "no room");

    state->policy = "never";
    // Everything that can be picked is, so toggleAll() clears it.
    state->tokens.toggleAll();
    EXPECT_EQ(saved(),
        (QJsonObject{
            {"tokens", QJsonArray()}, {"text", "export"}, {"logins", QJsonArray{0, 2, 4, 6, 8}}, {"policy", "never"}}));
    EXPECT_EQ(state->problem(), "no room");
    EXPECT_EQ(state->screen(), Import::Screen::picker);

    state->tokens.toggleAll();
    state->logins.toggleAll();
    // With no login picked, the export's text and the policy aren't sent at all. The token goes
    // without its null account, its code and its "exists".
    EXPECT_EQ(saved(), (QJsonObject{{"tokens", QJsonArray{wanted}}}));
}

TEST_F(ImportTest, SaysWhatWasImported)
{
    // A count that isn't a number, such as "7", is taken as 0. Codes are left out at 0 when there
    // are logins to name, but with neither the sentence still says 0 codes.
    const struct {
        QJsonValue answer;
        const char* sentence;
    } cases[] = {
        {QJsonObject{{"added", 3}}, "imported 3 codes"},
        {QJsonObject{{"added", 1}, {"logins_added", 2}}, "imported 2 logins and 1 code"},
        {QJsonObject{{"added", "7"}, {"logins_added", 1}}, "imported 1 login"},
        {true, "imported 0 codes"},
    };
    ingest(found({}, {foundCode("A")}));
    for (const auto& [answer, sentence] : cases) {
        service.reply("import_save", answer);
        state->camera = true;
        state->problem = "the last try failed";
        saved();
        EXPECT_EQ(state->result(), sentence);
        EXPECT_EQ(state->problem(), std::nullopt);
        EXPECT_FALSE(state->camera());
    }
}

TEST_F(ImportTest, ReadsFilesAsTextAndPicturesAsTheirCodes)
{
    // Seven bytes, given by length because of the zero inside; ü takes two. They become six
    // characters, with the invalid 0xff turned into U+FFFD.
    await(state->load(sandbox.write("export", QByteArray("a\0b\xff,ü", 7))));
    EXPECT_EQ(lastParsed(), QString::fromUtf16(u"a\0b\uFFFD,ü", 6));

    // A suffix in capitals still counts as a picture.
    qrPicture("otpauth://totp/a").save(sandbox.path("shot.PNG"), "PNG");
    await(state->load(sandbox.path("shot.PNG")));
    EXPECT_EQ(lastParsed(), "otpauth://totp/a");

    platform.screens().pictures = {qrPicture("one"), qrPicture("two")};
    await(state->scanScreen());
    EXPECT_EQ(lastParsed(), "one\ntwo");
    EXPECT_EQ(state->sourceFile(), sandbox.path("shot.PNG"));
}

TEST_F(ImportTest, BadInputEndsInALineAndKeepsThePicks)
{
    ingest(found({foundLogin(0, "a")}, {foundCode("A")}), "text", "/good.csv");
    service.fail("import_parse", "that file is encrypted");
    QImage blank(40, 40, QImage::Format_RGB32);
    blank.fill(Qt::white);
    blank.save(sandbox.path("blank.png"));
    sandbox.write("broken.jpg", "not a picture");
    sandbox.write("folder/vault.json", "{}");
    // Opening a pipe that nobody writes to can block for ever, so load() has to answer without
    // waiting on it.
    ASSERT_EQ(mkfifo(qPrintable(sandbox.path("pipe")), 0600), 0);

    const std::pair<const char*, const char*> cases[] = {
        {"missing.csv", "couldn't read missing.csv"},
        {"folder/", "couldn't read folder"},
        {"pipe", "couldn't read pipe"},
        {"blank.png", "no QR code in that image"},
        {"broken.jpg", "no QR code in that image"},
        {"folder/vault.json", "that file is encrypted"},
    };
    for (const auto& [name, line] : cases) {
        await(state->load(sandbox.path(name)));
        EXPECT_EQ(state->problem(), line);
    }
    await(state->scanScreen());
    EXPECT_EQ(state->problem(), "no QR code on screen");
    platform.screens().error = ZelkError("screen", "no picture");
    await(state->scanScreen());
    EXPECT_EQ(state->problem(), "no picture");

    // The login and the code from /good.csv are still picked after all these failures.
    EXPECT_EQ(state->saveTitle(), "Import 2");
    EXPECT_EQ(state->sourceFile(), "/good.csv");
    ingest(found({}));
    EXPECT_EQ(state->problem(), std::nullopt);
}

}  // namespace
}  // namespace zelk
