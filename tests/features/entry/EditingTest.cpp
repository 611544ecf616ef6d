/*
 * Drives the entry editor by keyboard, mouse and clipboard, and checks what reaches the service,
 * what the page announces and where the route ends. A test opens a page with create() or edit(),
 * changes it and saves; patches() then reads the changes back from the recorded "upsert" calls.
 * Those calls pile up in service.calls, so a test that looks at the first patch more than once has
 * to clear them in between.
 */
#include "features/entry/PageFixture.h"
#include "kit/controls/Notice.h"

#include <QClipboard>
#include <QLineEdit>
#include <QProcess>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace zelk {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using Editing = PageTest;

/// Hands each key on only later, as the accessibility bridge does while a screen reader looks at it.
class HeldKeys final : public QObject {
public:
    HeldKeys() { qApp->installEventFilter(this); }

private:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        // A posted clone comes through this filter again. Finding it in m_handedOn lets it pass;
        // without that it would be cloned and posted for ever. remove() also drops the pointer, so
        // a later event at the same address isn't taken for it.
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) || m_handedOn.remove(event))
            return false;
        // The original belongs to whoever sent it and may be gone soon, so a copy is what waits.
        // postEvent() takes ownership of that copy.
        QEvent* later = event->clone();
        m_handedOn.insert(later);
        QCoreApplication::postEvent(target, later);
        return true;
    }

    QSet<const QEvent*> m_handedOn;
};

TEST_F(Editing, ANewLoginIsTypedFromTheKeyboardAndThenShown)
{
    storesNewAs("Shop");
    create(Kind::login);
    EXPECT_FALSE(page->isEnabled("Save"));
    // Typed without a click: a new entry starts with the focus in its name, and Tab leads on to
    // the username and the password.
    page->type("Shop");
    page->press(Qt::Key_Tab);
    page->type("ada");
    page->press(Qt::Key_Tab);
    page->type("pw");
    page->press(Qt::Key_Return);
    settle();

    EXPECT_THAT(patches(), ElementsAre(R"({"name": "Shop", "kind": "login", "policy": "auto", "scripts": false,
        "username": "ada", "password": "pw", "sites": [], "apps": [], "two_factor": ""})"_json));
    EXPECT_EQ(ui.route(), Route(Route::entry, "new"));
    EXPECT_TRUE(page->has("Edit"));
    EXPECT_FALSE(ui.guardian.isDirty());
}

TEST_F(Editing, ReturnRightAfterTheNameSavesIt)
{
    storesNewAs("Forge");
    create(Kind::login);
    // As a fast typist or an input tool gives them, every key in before the first is handled, and each held a while,
    // as a screen reader's bridge holds it until the reader has heard it.
    QWindow* window = page->widget()->windowHandle();
    // Made after create(), so that it delays just the keys queued below. QObject's destructor
    // takes the filter off again.
    HeldKeys held;
    const auto queue = [window](int key, const QString& text = {}) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                window, type, key, Qt::NoModifier, text);
    };
    // Qt's key codes for letters are those of the capitals: 'o' goes out as 0x4F, Qt::Key_O, with
    // "o" as its text.
    for (const QChar letter : QString("Forge"))
        queue(letter.toUpper().unicode(), letter);
    queue(Qt::Key_Return, "\r");
    settle();

    EXPECT_THAT(page->notices(), ElementsAre("saved"));
    ASSERT_EQ(patches().size(), 1);
    EXPECT_EQ(patches().front()["name"], "Forge");
    EXPECT_EQ(ui.route(), Route(Route::entry, "new"));
}

TEST_F(Editing, BeginningAnEditMovesNothing)
{
    const std::pair<QString, QStringList> cases[] = {
        {"login", {"Username", "Password", "Website"}},
        {"card", {"Number", "Expiry", "CVC", "Cardholder"}},
        {"key", {"Variable"}},
        {"mac", {"Password", "Used by", "Access", "Notifications"}},
    };
    for (const auto& [id, labels] : cases) {
        show(id);
        QList<QRect> frames;
        for (const QString& label : labels)
            frames.append(page->textFrame(label));
        EXPECT_EQ(page->help("Edit"), "edit (Ctrl+E)");
        page->press(Qt::Key_E, Qt::ControlModifier);
        settle();
        ASSERT_TRUE(page->has("Save"));
        // takeFirst() hands the frames back in the order of labels. Only y is compared, so a field
        // may change its size or move sideways.
        for (const QString& label : labels)
            EXPECT_EQ(page->textFrame(label).y(), frames.takeFirst().y()) << qPrintable(id + ": " + label);
        page->press(Qt::Key_Escape);
        EXPECT_FALSE(ui.editing());
    }
}

// Each case is the field, its text before, the keys, and its text after. In the third, 9 goes in
// after 41, the later digits move on by one, and the seventeenth, the last 4, drops off. In the
// fourth the caret stands behind a grouping space, so two backspaces cost one digit: 41235678
// becomes 4125678. In the fifth, 8 can't begin a two-digit month, so it becomes 08, and 28 is the
// year.
TEST_F(Editing, TheCaretStaysWhereTheUserTypes)
{
    // "|" is the caret, "<" a backspace.
    const std::array<QString, 4> cases[] = {
        {"1234 1234 1234 1234", "|", "42421", "4242 1|"},
        {"1234 1234 1234 1234", "41|11 2222", "98", "4198| 1122 22"},
        {"1234 1234 1234 1234", "41|11 2222 3333 4444", "9", "419|1 1222 2333 3444"},
        {"1234 1234 1234 1234", "4123 |5678", "<<", "412|5 678"},
        {"MM/YY", "|", "828", "08/28|"},
        {"MM/YY", "08/2|8", "<3", "08/3|8"},
        {"MM/YY", "08/|", "<<", "0|"},
    };
    create(Kind::card);
    for (const auto& [name, before, keys, after] : cases) {
        // With the bar taken out, its index in before is the caret's position. This holds because
        // each text is already grouped as the field groups it.
        page->fill(name, QString(before).remove(u'|'));
        auto* field = qobject_cast<QLineEdit*>(page->find(name));
        field->setCursorPosition(int(before.indexOf(u'|')));
        for (const QChar key : keys)
            key == u'<' ? page->press(Qt::Key_Backspace) : page->type(key);
        EXPECT_EQ(field->text().insert(field->cursorPosition(), u'|'), after);
    }
}

TEST_F(Editing, AReloadDisturbsNoField)
{
    edit("login");
    page->fill("email or username", "gra");
    modify("login", {{"username", "changed"}, {"name", "Renamed"}, {"quiet", true}});
    // Typing goes on with no new click, so "grace" shows that the focus, the caret and the unsaved
    // "gra" all outlived the reload.
    page->type("ce");
    EXPECT_EQ(page->value("email or username"), "grace");
    // Not even a field nobody has touched takes the new value: the draft keeps what it began with.
    EXPECT_EQ(page->value("Name"), "Postbox");
}

TEST_F(Editing, ReturnAddsALineToANoteOrACommand)
{
    const auto typeLines = [this](const QString& first) {
        page->type(first);
        page->press(Qt::Key_Return);
        page->type("two");
        settle();
        click("Save");
    };
    edit("note");
    click("Note", 0);
    typeLines("one");
    edit("value");
    click("Add a Command");
    typeLines("one");
    ASSERT_EQ(patches().size(), 2);
    EXPECT_EQ(patches()[0]["notes"], "one\ntwo");
    // The new command is one element holding a line break, behind the one the entry had.
    EXPECT_EQ(patches()[1]["commands"], QJsonArray({"psql -h {{host}} -W {{db}}", "one\ntwo"}));
}

TEST_F(Editing, APastedPrivateKeyIsSavedByteForByteAndStillOpens)
{
    QProcess made;
    made.start("openssl", {"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048"});
    ASSERT_TRUE(made.waitForFinished());
    const QString pem = QString::fromLatin1(made.readAllStandardOutput());
    // A header, a footer and 26 lines of base64. A field that dropped or joined lines would fail
    // below, which a one-line secret couldn't show.
    ASSERT_EQ(pem.count(u'\n'), 28);
    QGuiApplication::clipboard()->setText(pem);

    // The kinds keep their secret in different places of the patch: under "fields" for a value or
    // a key, at the top for a login.
    const struct {
        QString id, field;
        std::function<QJsonValue(const QJsonObject&)> saved;
    } cases[] = {
        {"value", "Value", [](const QJsonObject& patch) { return patch["fields"]["value"]; }},
        {"key", "Key", [](const QJsonObject& patch) { return patch["fields"]["key"]; }},
        {"login", "Password", [](const QJsonObject& patch) { return patch["password"]; }},
    };
    for (const auto& [id, field, saved] : cases) {
        edit(id);
        click(field);
        page->press(Qt::Key_V, Qt::ControlModifier);
        click("Save");
        // value(0) gives an empty object when nothing was sent, so that case fails the comparison
        // instead of crashing.
        const QString stored = saved(patches().value(0)).toString();
        EXPECT_EQ(stored, pem) << qPrintable(id);

        QProcess opened;
        opened.start("openssl", {"pkey", "-noout"});
        opened.write(stored.toLatin1());
        // openssl reads the key until its input ends; left open, waitForFinished() would run into
        // its timeout.
        opened.closeWriteChannel();
        EXPECT_TRUE(opened.waitForFinished() && opened.exitCode() == 0) << qPrintable(id);
        // Otherwise the next round's value(0) would still be this patch.
        service.calls.clear();
    }
}

TEST_F(Editing, TheLoginsOwnControlsChangeTheDraft)
{
    // Given in the reverse of the expected order. The menu sorts without regard to case, since by
    // character code "Zebra" would come before "apple".
    platform.workspace().running = {{"z", "Zebra"}, {"a", "apple"}};
    edit("login");
    click("generate a strong password");
    const QString generated = page->value("saved, type to change it");
    // Heard, though the focus stays on the button; the eye's help says what its name says.
    EXPECT_THAT(page->notices(), ElementsAre("a strong password is filled in, and shown."));
    EXPECT_EQ(page->help("hide the password"), "hide");
    click("add a running app");
    EXPECT_THAT(Ui::menuTitles(), ElementsAre("apple", "Zebra"));
    Ui::choose("Zebra");
    click("Remove");
    EXPECT_FALSE(page->shows("492 817"));
    click("Undo");
    EXPECT_TRUE(page->shows("492 817"));
    click("Remove");
    click("Save");

    const QJsonObject patch = patches().value(0);
    EXPECT_EQ(generated.size(), 23);
    EXPECT_EQ(patch["password"], generated);
    EXPECT_EQ(patch["apps"], QJsonArray({"z"}));
    EXPECT_EQ(patch["otp"], "");
}

TEST_F(Editing, ReturnBeforeWhatIsRequiredIsTypedSaysWhatIsMissing)
{
    create(Kind::login);
    page->press(Qt::Key_Return);
    EXPECT_THAT(page->notices(), ElementsAre("to save, fill in a name."));

    create(Kind::key);
    page->type("Deploy");
    page->press(Qt::Key_Return);
    // Contains, since the clock hasn't moved and the first notice may still be there.
    EXPECT_THAT(page->notices(), Contains("to save, fill in the key."));
    EXPECT_THAT(patches(), IsEmpty());
}

TEST_F(Editing, AFailedSaveKeepsEverythingTyped)
{
    service.fail("upsert", "the disk is full");
    // Holding the answer keeps the save under way long enough to see the button as "Saving…"; the
    // failure arrives with release().
    service.hold("upsert");
    edit("card");
    page->fill("Name", "Renamed");
    click("Save");
    EXPECT_FALSE(page->isEnabled("Saving…"));
    service.release("upsert");
    settle();
    EXPECT_TRUE(eventually([this] { return page->widget()->rect().contains(page->frame("the disk is full")); }));
    EXPECT_EQ(page->value("Name"), "Renamed");

    service.reply("upsert", {});
    click("Cancel");
    // The alert's Save runs the save again, now with a reply that succeeds. The failed try was
    // recorded too, hence two patches.
    Ui::answerAlert("Save");
    settle();
    EXPECT_EQ(patches().size(), 2);
    EXPECT_FALSE(ui.editing());
}

TEST_F(Editing, SomeSavesNeedProofFirst)
{
    // A cancelled prompt stops the save before anything is sent but keeps the draft: the second
    // Save needs no second click on "Hidden".
    platform.authenticator().answer = Prompt::Outcome::cancelled;
    edit("value");
    click("Hidden");
    click("Save");
    EXPECT_THAT(reasons(), ElementsAre("stop hiding the value of db"));
    EXPECT_THAT(patches(), IsEmpty());
    platform.authenticator().answer = Prompt::Outcome::accepted;
    click("Save");
    EXPECT_EQ(patches().value(0)["secret"], false);
    EXPECT_THAT(page->notices(), ElementsAre("saved"));
    clock.advance(announcementLifetime);  // by when that is no longer heard

    // Makes value(0) below the Mac password's patch rather than the one for db.
    service.calls.clear();
    create(Kind::mac);
    page->fill("the password you log into this Mac with", "wrong");
    click("Save");
    EXPECT_TRUE(page->shows("that isn't this Mac's password"));
    EXPECT_THAT(page->notices(), ElementsAre("that isn't this Mac's password"));
    EXPECT_THAT(patches(), IsEmpty());
    page->fill("the password you log into this Mac with", "open sesame");
    click("Save");
    EXPECT_EQ(patches().value(0)["password"], "open sesame");
}

TEST_F(Editing, ALateSaveLeavesTheNextEditAlone)
{
    // The late answer is the entry "login", which neither edit is about. A page that took it in
    // would no longer have "Second" as its name.
    service.reply("upsert", listed[0]);
    for (const bool isNew : {true, false}) {
        // Held anew in each round, as the round before released it.
        service.hold("upsert");
        isNew ? create(Kind::note) : edit("note");
        page->fill("Name", "First");
        click("Save");
        click("Cancel");
        Ui::answerAlert("Don't Save");
        edit("note");
        page->fill("Name", "Second");
        service.release("upsert");
        settle();
        EXPECT_EQ(page->value("Name"), "Second");
        EXPECT_TRUE(ui.guardian.isDirty());
        ui.doneEditing();
    }
}

TEST_F(Editing, TheServiceMayExitInTheMiddleOfASave)
{
    service.hold("upsert");
    service.hold("secret");
    edit("card");
    page->fill("Name", "Renamed");
    click("Save");
    killService();
    // Ui::settle() and not settle(), which would first turn to the service that was just killed.
    Ui::settle();
    EXPECT_FALSE(page->has("Name"));
    EXPECT_FALSE(ui.guardian.isDirty());
    // Nothing is checked after this: saving once the page is gone just mustn't crash.
    ui.guardian.save();
}

TEST_F(Editing, EachButtonSaysWhatItActsOn)
{
    // A card has two eyes, and every kind's eye is one icon: only its name tells them apart.
    edit("card");
    EXPECT_TRUE(page->has("show the saved card number (Touch ID)") && page->has("show the saved CVC (Touch ID)"))
        << qPrintable(page->texts().join(u'|'));
    page->fill("CVC", "123");
    // With a new CVC typed, the eye shows the draft and no longer the saved one, so its name
    // changes and mentions no Touch ID.
    EXPECT_TRUE(page->has("show the CVC"));
    page->press(Qt::Key_Escape);
    Ui::answerAlert("Don't Save");
    settle();

    for (const auto& [kind, eye] : {std::pair(Kind::key, "show the key"), std::pair(Kind::value, "show the value")}) {
        create(kind);
        EXPECT_TRUE(page->has(eye)) << eye;
        click(eye);
        EXPECT_TRUE(page->has(QString(eye).replace("show", "hide"))) << eye;
    }

    edit("login");
    EXPECT_TRUE(page->has("Replace the 2FA code") && page->has("Remove the 2FA code"));
}

TEST_F(Editing, APreviewDraftIsTakenOnce)
{
    // "focus" isn't a field of the card: it names the one that gets the focus.
    ui.previewDraft = {{"name", "Demo"}, {"number", "4242424242424242"}, {"focus", "cvc"}};
    create(Kind::card);
    clock.advance(300ms);
    EXPECT_EQ(page->value("1234 1234 1234 1234"), "4242 4242 4242 4242");
    EXPECT_EQ(page->focused(), "CVC");
    EXPECT_EQ(ui.previewDraft, std::nullopt);
}

TEST_F(Editing, OnlyADeletionThatHappenedEndsTheEdit)
{
    edit("note");
    page->fill("Name", "Typed");
    click("Delete Safe…");
    EXPECT_THAT(Ui::answerAlert("Cancel"), Contains("Delete Safe?"));
    settle();
    EXPECT_THAT(service.argsOf("delete"), IsEmpty());

    service.fail("delete", "the disk is full");
    click("Delete Safe…");
    Ui::answerAlert("Delete");
    settle();
    EXPECT_THAT(Ui::answerAlert("OK"), Contains("the disk is full"));
    EXPECT_EQ(page->value("Name"), "Typed");

    service.reply("delete", {});
    click("Delete Safe…");
    Ui::answerAlert("Delete");
    settle();
    // The failed call was recorded as number 0, so the deletion that worked is number 1.
    EXPECT_EQ(service.argsOf("delete").value(1), R"({"id": "note"})"_json);
    EXPECT_EQ(ui.route(), Route::activity);
    EXPECT_FALSE(ui.editing());
}

}  // namespace zelk
