#include "core/Strings.h"
#include "kit/Kit.h"
#include "support/Ui.h"
#include "support/World.h"

#include <QClipboard>
#include <QDropEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

using namespace zelk;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const QString markup = "<b>x</b> & %1";

struct Controls : WorldTest {
    Action note(const QString& what)
    {
        return [=, this] { log.append(what); };
    }

    QStringList log;
};

/// Pastes into the field of `ui`, with its caret or its selection where `before` marks them: "[...]" is selected,
/// "|" is the caret. Then the caret must stand where "|" marks it in `after`.
void expectPaste(const Ui& ui, const QString& before, const QString& pasted, const QString& after)
{
    auto* input = qobject_cast<QLineEdit*>(ui.find("field"));
    if (const qsizetype from = before.indexOf(u'['); from >= 0)
        input->setSelection(int(from), int(before.indexOf(u']') - from - 1));
    else
        input->setCursorPosition(int(before.indexOf(u'|')));
    QGuiApplication::clipboard()->setText(pasted);
    ui.press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(input->cursorPosition(), after.indexOf(u'|')) << qPrintable(before);
}

/// What a field shows before a paste, without the marks of `expectPaste`.
QString unmarked(const QString& before)
{
    return QString(before).remove(QRegularExpression(R"([\[\]|])"));
}

/// The text of the tooltip on screen, or an empty one.
QString shownTooltip()
{
    Ui::settle();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::ToolTip)
            return Ui(window).texts().join("");
    }
    return {};
}

template <typename T>
Task<T> awaited(OneShot<T> answer)
{
    co_return co_await answer;
}

TEST_F(Controls, ReturnAndEscapeReachOnlyButtonsThatAreEnabled)
{
    Property<bool> ready;
    Property<QString> value;
    const Ui ui = Ui::show(hstack(Field("plain", value).focused(), Field("submits", value).onSubmit(note("submit")),
        SoftButton("No").cancels().onClick(note("no")),
        PrimaryButton("Yes").isDefault().enabled(ready).onClick(note("yes"))));

    ui.press(Qt::Key_Return);
    ui.click("Yes");
    ui.press(Qt::Key_Escape);
    EXPECT_THAT(log, ElementsAre("no"));

    ready = true;
    EXPECT_EQ(ui.focused(), "plain");
    for (int stop = 0; stop < 3; ++stop) {
        ui.press(Qt::Key_Return);
        ui.press(Qt::Key_Tab);
    }
    EXPECT_THAT(log, ElementsAre("no", "yes", "submit", "no"));
}

TEST_F(Controls, AMenuFromAButtonOpensOnItsChoiceAndTheFirstReturnChooses)
{
    Property<int> size{2};
    const Ui ui = Ui::show(hstack(menuButton(SoftButton("Add"),
                                      [this] {
                                          return MenuItems{MenuItem::separator(), {.title = "Off", .enabled = false},
                                              {"Login", note("login")}, {"Card", note("card")}};
                                      }),
        picker<int>({{1, "Small"}, {2, "Medium"}, {3, "Large"}}, size)));
    const auto chooseByKeys = [](const QString& button, const QString& startsOn) {
        const Ui menu = Ui::front();
        const auto* shown = qobject_cast<QMenu*>(menu.widget());
        ASSERT_TRUE(shown && shown->activeAction()) << qPrintable(button);
        EXPECT_EQ(shown->activeAction()->text(), startsOn) << qPrintable(button);
        menu.press(Qt::Key_Down);
        menu.press(Qt::Key_Return);
    };
    ui.press(Qt::Key_Space);
    chooseByKeys("Add", "Login");
    EXPECT_THAT(log, ElementsAre("card"));

    ui.press(Qt::Key_Tab);
    ui.press(Qt::Key_Return);
    chooseByKeys("Medium", "Medium");
    EXPECT_EQ(size(), 3);
}

TEST_F(Controls, ARowOfChoicesIsAGroupNamedByItsLabel)
{
    Property<int> size{2};
    const Ui ui = Ui::show(Row("Size", {Pills<int>({{1, "Small"}, {2, "Large"}}, size)}));
    // A screen reader says the group's name as the focus comes to a choice in it.
    for (const QString& choice : {"Small", "Large"}) {
        const auto labels = QAccessible::queryAccessibleInterface(ui.find(choice))->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1) << qPrintable(choice);
        EXPECT_EQ(labels.first().first->text(QAccessible::Name), "Size");
    }
}

TEST_F(Controls, AFieldWithTheKeyboardIsRingedAsAButtonIs)
{
    Property<QString> typed;
    const Ui ui = Ui::show(vstack(Field("first", typed).focused(), searchField("Search", typed)).width(200));
    const auto ringed = [&](const QString& name) {
        const QImage picture = ui.picture();
        const QRect frame = ui.frame(name).marginsAdded(QMargins(12, 8, 12, 8)) & picture.rect();
        int accented = 0;
        for (int y = frame.top(); y <= frame.bottom(); ++y) {
            for (int x = frame.left(); x <= frame.right(); ++x)
                accented += QColor(picture.pixel(x, y)).hsvHue() / 10 == 21;  // the accent's blue
        }
        return accented > frame.width();
    };
    EXPECT_TRUE(ringed("first"));
    EXPECT_FALSE(ringed("Search"));
    ui.press(Qt::Key_Tab);
    EXPECT_FALSE(ringed("first"));
    EXPECT_TRUE(ringed("Search"));
}

TEST_F(Controls, AFieldLeavesTheWindowsControlLettersToIt)
{
    Property<QString> typed{"abc"};
    const Ui ui = Ui::show(hstack(
        Field("field", typed).focused(), SoftButton("Edit").shortcut(Qt::CTRL | Qt::Key_E).onClick(note("edit"))));
    ui.press(Qt::Key_Home);
    ui.press(Qt::Key_E, Qt::ControlModifier);
    ui.press(Qt::Key_A, Qt::ControlModifier);
    ui.type("x");
    EXPECT_THAT(log, ElementsAre("edit"));
    EXPECT_EQ(typed(), "x");
}

TEST_F(Controls, AScreenReaderReadsAndWorksThemButHearsNoSecret)
{
    Property<QString> secret{"hunter2"};
    Property<bool> on;
    const Ui ui = Ui::show(vstack(
        IconButton("eye", "show it", note("shown")), Field("Password", secret, true), formToggle("Open at login", on)));
    const auto described = [&](const QString& name) { return QAccessible::queryAccessibleInterface(ui.find(name)); };

    EXPECT_EQ(described("show it")->role(), QAccessible::Button);
    EXPECT_EQ(described("Open at login")->role(), QAccessible::CheckBox);
    EXPECT_FALSE(described("Password")->text(QAccessible::Value).contains("hunter2"));
    for (const char* name : {"show it", "Open at login"})
        described(name)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_THAT(log, ElementsAre("shown"));
    EXPECT_TRUE(on() && ui.isChecked("Open at login"));
}

TEST_F(Controls, AFieldIsNamedByItsLabelAndDescribedByItsPlaceholder)
{
    Property<QString> typed;
    Property<QString> prompt{"6 digits"};
    const Ui ui = Ui::show(vstack(Row("PIN", Field([&] { return prompt(); }, typed)), Field("search", typed),
        formRow("Notes", textEditor([&] { return prompt(); }, typed)),
        Row("Card", Field([&] { return prompt(); }, typed).accessibleName("Name")),
        Row("Key", Field("sk-…", typed).help("from the provider's console"))));
    const auto spoken = [&] {
        QStringList said;
        for (QWidget* input : ui.widget()->findChildren<QWidget*>()) {
            if (qobject_cast<QLineEdit*>(input) || qobject_cast<QPlainTextEdit*>(input)) {
                const QAccessibleInterface* described = QAccessible::queryAccessibleInterface(input);
                said << described->text(QAccessible::Name) + " / " + described->text(QAccessible::Description);
            }
        }
        return said;
    };

    EXPECT_THAT(spoken(),
        ElementsAre(
            "PIN / 6 digits", "search / ", "Notes / 6 digits", "Name / 6 digits", "Key / from the provider's console"));
    prompt = "saved, type to change it";
    EXPECT_THAT(spoken(),
        ElementsAre("PIN / saved, type to change it", "search / ", "Notes / saved, type to change it",
            "Name / saved, type to change it", "Key / from the provider's console"));
}

TEST_F(Controls, AFieldKeepsItsCaretWhenItsBindingRewritesOrRefusesAnEdit)
{
    Property<QString> digits;
    const Binding<QString> grouped{[&] { return QString(digits()).replace(QRegularExpression("(...)(?=.)"), "\\1 "); },
        [&](QString typed) { digits = typed.remove(QRegularExpression("\\D")); }};
    const Ui ui = Ui::show(hstack(Field("number", grouped).focused(), IconButton("eye", "show", {})));

    ui.type("12x567");
    EXPECT_EQ(ui.value("number"), "125 67");
    for (int step = 0; step < 4; ++step)
        ui.press(Qt::Key_Left);
    ui.click("show");
    ui.type("3x4");
    EXPECT_EQ(ui.value("number"), "123 456 7");
}

TEST_F(Controls, InputsLoseNothingOfWhatTheyAreGiven)
{
    const QString original = QString::fromUtf8("one\r\ntwo\u00a0three");
    Property<QString> noted{original};
    Property<QString> key{QString(40'000, u'k')};
    const Ui ui = Ui::show(vstack(textEditor("note", noted), Field("key", key).focused()).width(300));
    ui.type("!");
    EXPECT_EQ(key().size(), 40'001);
    EXPECT_EQ(noted(), original);

    const int height = ui.frame("note").height();
    ui.click("note");
    ui.press(Qt::Key_End, Qt::ControlModifier);
    ui.type("\nfour");
    EXPECT_TRUE(noted().endsWith(QString::fromUtf8("two\u00a0three\nfour")));
    EXPECT_GT(ui.frame("note").height(), height);
}

TEST_F(Controls, AnEditorPastesTextAndNothingFromAnEmptyClipboard)
{
    Property<QString> noted;
    const Ui ui = Ui::show(textEditor("note", noted).width(300));
    ui.click("note");
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    ui.press(Qt::Key_V, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText("pasted");
    ui.press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(noted(), "pasted");
}

TEST_F(Controls, AFieldShowsAFewPagesOfAHugeTextAndKeepsItWholeUntilItIsEdited)
{
    const QString huge = QString("a line\n").repeated(100'000);
    Property<QString> name{huge};
    const Ui ui = Ui::show(Field("name", name).focused().width(300));
    EXPECT_EQ(ui.value("name").size(), 65'536);
    EXPECT_EQ(name(), huge);

    ui.press(Qt::Key_End);
    ui.press(Qt::Key_Backspace);
    EXPECT_EQ(name(), asOneLine(huge.first(65'535)));
}

TEST_F(Controls, AFieldPastesOneLineOfAtMost16384Characters)
{
    struct Case {
        QString before;  // "[...]" is selected, "|" is the caret
        QString pasted;
        QString after;
    };
    const QString lines = QString("a line\n").repeated(2'000);
    const Case cases[] = {
        {"|", "one\ntwo\r\nthree\rfour\u2028five\n\n", "one two three four five|"},
        {"ab[XY]cd", "1\n2", "ab1 2|cd"},
        {"|", "\n", "|"},
        {"|", lines, lines.chopped(1).replace(u'\n', u' ') + u'|'},
        {"key|", QString(40'000, u'k'), "key" + QString(16'384, u'k') + u'|'},
    };
    for (const auto& [before, pasted, after] : cases) {
        Property<QString> typed{unmarked(before)};
        const Ui ui = Ui::show(Field("field", typed).focused().width(300));
        expectPaste(ui, before, pasted, after);
        EXPECT_EQ(typed(), QString(after).remove(u'|')) << qPrintable(before);
    }

    // A text dragged in from elsewhere.
    Property<QString> dropped;
    const Ui ui = Ui::show(Field("field", dropped).width(300));
    QMimeData data;
    data.setText("dragged\nin");
    QWidget* input = ui.find("field");
    QDragEnterEvent enter(input->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QDropEvent release(input->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(input, &enter);
    QCoreApplication::sendEvent(input, &release);
    EXPECT_EQ(dropped(), "dragged in");
}

TEST_F(Controls, ASecretFieldTakesAPasteExactlyOrSaysWhyItTookNoneOfIt)
{
    const QString pem = "-----BEGIN PRIVATE KEY-----\n"
        + QString("MIIEvQIBADANBgkqhkiG9w0BAQEFAASCBKcwggSjAgEAAoIBAQC7\n").repeated(60)
        + "-----END PRIVATE KEY-----\n";
    struct Case {
        QString before;  // "[...]" is selected, "|" is the caret
        QString pasted;
        QString after;
        QString said;
    };
    const Case cases[] = {
        {"|", pem, pem + u'|'},
        {"ab[XY]cd", "1\r\n2\n", "ab1\r\n2\n|cd"},
        {"key|", QString(40'000, u'k'), "key|",
            "not pasted: it's 40,000 characters, and there's room here for 16,384."},
    };
    for (const bool secure : {false, true}) {
        for (const auto& [before, pasted, after, said] : cases) {
            Property<QString> typed{unmarked(before)};
            const Ui ui = Ui::show(Field("field", typed, secure).holdsSecret().focused().width(300));
            expectPaste(ui, before, pasted, after);
            EXPECT_EQ(typed(), QString(after).remove(u'|')) << qPrintable(before);
            EXPECT_EQ(shownTooltip(), said) << qPrintable(before);
            ui.press(Qt::Key_Shift);
        }
    }

    Property<QString> dropped;
    const Ui ui = Ui::show(Field("field", dropped).holdsSecret().width(300));
    QMimeData data;
    data.setText(pem);
    QWidget* input = ui.find("field");
    QDragEnterEvent enter(input->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QDropEvent release(input->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(input, &enter);
    QCoreApplication::sendEvent(input, &release);
    EXPECT_EQ(dropped(), pem);
}

TEST_F(Controls, PillsAndPickersShowAndSetTheirBinding)
{
    Property<int> hours{99};
    const QList<Choice<int>> options{{1, "1 hour"}, {8, "8 hours"}, {24, markup}};
    const Ui ui = Ui::show(vstack(Pills(options, hours), picker(options, hours).accessibleName("for")).width(368));
    EXPECT_FALSE(ui.isChecked("1 hour") || ui.isChecked("8 hours") || ui.isChecked(markup));
    EXPECT_EQ(ui.frame("1 hour").width(), 120);

    ui.click("8 hours");
    EXPECT_EQ(ui.value("for"), "8 hours");
    ui.click("for");
    EXPECT_THAT(Ui::menuTitles(), ElementsAre("1 hour", "8 hours", markup));
    Ui::choose(markup);
    EXPECT_EQ(hours(), 24);
    EXPECT_TRUE(ui.isChecked(markup));
}

TEST_F(Controls, AMenuItemIsChosenByItsOwnLetterAndOutsideTextHasNone)
{
    const auto items = [this] {
        return MenuItems{{.title = "Tom & Jerry", .action = note("tom")},
            {.title = "Copy & Paste", .action = note("paste"), .mnemonic = u'P'}};
    };
    const Ui ui = Ui::show(text("row").contextMenu(items));
    ui.openContextMenu("row");
    EXPECT_THAT(Ui::menuTitles(), ElementsAre("Tom & Jerry", "Copy & Paste"));
    for (const Qt::Key key : {Qt::Key_J, Qt::Key_P})
        QTest::keyClick(QApplication::activePopupWidget(), key);
    Ui::settle();
    EXPECT_THAT(log, ElementsAre("paste"));
}

TEST_F(Controls, ChoicesSayTheirStateAndAMenuButtonWhatItOpens)
{
    Property<int> hours{8};
    Property<bool> open;
    Property<bool> ticked;
    const QList<Choice<int>> options{{1, "1 hour"}, {8, "8 hours"}};
    const Ui ui = Ui::show(vstack(picker(options, hours).accessibleName("for"),
        menuButton(SoftButton("Add"), [] { return MenuItems{{"New Login…", {}}}; }),
        text("Logins").onClick([&] { open = !open(); }).expanded(open),
        text("GitHub").onClick([&] { ticked = !ticked(); }).selected(ticked).role(QAccessible::CheckBox)));
    const auto describe = [&](const QString& name) { return QAccessible::queryAccessibleInterface(ui.find(name)); };

    QAccessibleTextInterface* choice = describe("for")->textInterface();
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->text(0, choice->characterCount()), "8 hours");
    EXPECT_EQ(describe("Add")->text(QAccessible::Description), "opens a menu");

    EXPECT_TRUE(describe("Logins")->state().expandable);
    EXPECT_TRUE(describe("Logins")->state().collapsed);
    ui.click("Logins");
    EXPECT_TRUE(describe("Logins")->state().expanded);
    EXPECT_FALSE(describe("Logins")->state().collapsed);

    EXPECT_EQ(describe("GitHub")->role(), QAccessible::CheckBox);
    EXPECT_FALSE(describe("GitHub")->state().checked);
    ui.click("GitHub");
    EXPECT_TRUE(describe("GitHub")->state().checked);
}

TEST_F(Controls, AContextMenuOutlivesTheRowThatOpenedIt)
{
    Property<int> version;
    const auto items = [this] {
        return MenuItems{MenuItem::separator(), {.title = "More", .submenu = {{"Copy", note("copied")}}},
            MenuItem::separator(), MenuItem::separator(), {"Delete", {}}};
    };
    const Ui ui =
        Ui::show(vstack(switchOn([&] { return version(); }, [&](int) { return text("row").contextMenu(items); })));
    ui.openContextMenu("row");
    version = 1;
    Ui::settle();
    EXPECT_THAT(Ui::menuTitles(), ElementsAre("More", "-", "Delete"));
    Ui::choose("More");
    Ui::choose("Copy");
    EXPECT_THAT(log, ElementsAre("copied"));
}

TEST_F(Controls, AListenerHearsTheSecondsLeftWhenItReadsAndFindsAnOpenMenuUnderWhatOpenedIt)
{
    const Ui ui =
        Ui::show(vstack(Ring(30, 24), menuButton(SoftButton("Add"), [] { return MenuItems{{"New Login…", {}}}; }),
            text("row").contextMenu([] { return MenuItems{{"Copy", {}}, {"Delete", {}}}; })));
    const auto describe = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); };
    // A ring is read, never a progress bar whose every change a screen reader tells.
    QAccessibleInterface* ring = describe(ui.find("30 seconds left"));
    EXPECT_EQ(ring->role(), QAccessible::StaticText);
    EXPECT_FALSE(ring->valueInterface());
    static QList<QAccessible::Event> events;
    events.clear();
    const auto before = QAccessible::installUpdateHandler([](QAccessibleEvent* event) { events << event->type(); });
    QAccessible::setActive(true);
    clock.advance(13s);
    ui.settle();
    QAccessible::setActive(false);
    QAccessible::installUpdateHandler(before);
    EXPECT_EQ(ring->text(QAccessible::Name), "17 seconds left");
    EXPECT_FALSE(events.contains(QAccessible::ValueChanged));
    EXPECT_FALSE(events.contains(QAccessible::ObjectShow));

    const auto menuUnder = [](QAccessibleInterface* opener) {
        QStringList items;
        for (int index = 0; index < opener->childCount(); ++index) {
            QAccessibleInterface* child = opener->child(index);
            if (child->role() != QAccessible::PopupMenu)
                continue;
            for (int item = 0; item < child->childCount(); ++item)
                items << child->child(item)->text(QAccessible::Name);
        }
        return items;
    };
    EXPECT_THAT(menuUnder(describe(ui.find("Add"))), IsEmpty());
    ui.click("Add");
    EXPECT_THAT(menuUnder(describe(ui.find("Add"))), ElementsAre("New Login…"));
    Ui::closeMenu();
    ui.openContextMenu("row");
    EXPECT_THAT(menuUnder(describe(ui.widget())), ElementsAre("Copy", "Delete"));
    Ui::closeMenu();
}

TEST_F(Controls, ATooltipIsVerbatimAndFollowsItsText)
{
    Property<QString> help{markup};
    const Ui ui = Ui::show(hstack(text("row")).help(help));
    QHelpEvent event(QEvent::ToolTip, {}, {});
    QApplication::sendEvent(ui.find("row"), &event);
    EXPECT_EQ(shownTooltip(), markup);
    help = QString("and its notes");
    EXPECT_EQ(shownTooltip(), "and its notes");
    ui.press(Qt::Key_Shift);
    EXPECT_EQ(shownTooltip(), "");
}

TEST_F(Controls, ANoticeIsThereOnlyWhileItHasWords)
{
    // A screen reader says "notification" for an empty one that comes into view, as its window opens.
    Property<QString> words;
    const Ui ui = Ui::show(vstack(text("form"), notice(words)));
    EXPECT_THAT(ui.notices(), IsEmpty());
    words = QString("that key doesn't open the vault.");
    EXPECT_THAT(ui.notices(), ElementsAre("that key doesn't open the vault."));
    words = QString();
    EXPECT_THAT(ui.notices(), IsEmpty());
}

TEST_F(Controls, ACopyButtonConfirmsOnlyWhatItCopied)
{
    OneShot<std::optional<QString>> fetched;
    std::optional ui = Ui::show(CopyButton("copy", [&] { return awaited(fetched); }, true, 45s).padding(30));
    const auto copy = [&](std::optional<QString> value) {
        ui->click("copy");
        std::exchange(fetched, {}).resolve(value);
    };
    copy(std::nullopt);
    EXPECT_FALSE(ui->shows("copied"));
    EXPECT_THAT(ui->notices(), IsEmpty());

    copy("s3cret");
    EXPECT_EQ(platform.pasteboard().text, "s3cret");
    EXPECT_TRUE(platform.pasteboard().concealed);
    EXPECT_THAT(ui->notices(), ElementsAre("copied"));  // spoken, since a listener sees no green word
    clock.advance(1299ms);
    EXPECT_TRUE(ui->shows("copied"));
    clock.advance(1ms);
    EXPECT_FALSE(ui->shows("copied"));
    clock.advance(44s);
    EXPECT_EQ(platform.pasteboard().text, std::nullopt);

    ui->click("copy");
    ui.reset();
    fetched.resolve("late");
    EXPECT_EQ(platform.pasteboard().text, "late");
}

TEST_F(Controls, AnAlertAnswersWithItsLastButtonUnlessAnotherIsPressed)
{
    const Alert save{markup, "detail", {{"Save"}, {"Don't Save", true}, {"Keep Editing"}}, "Don't ask again"};
    const struct {
        std::function<void(const Ui&)> act;
        int button;
    } cases[] = {{[](const Ui& ui) { ui.press(Qt::Key_Return); }, 0}, {[](const Ui& ui) { ui.click("Don't Save"); }, 1},
        {[](const Ui& ui) { ui.press(Qt::Key_Escape); }, 2}, {[](const Ui& ui) { ui.widget()->close(); }, 2}};
    for (const auto& [act, button] : cases) {
        auto answer = awaited(showAlert(save));
        EXPECT_EQ(Ui::front().texts().first(), markup);
        act(Ui::front());
        EXPECT_EQ(await(std::move(answer)).button, button);
        EXPECT_FALSE(Ui::alertIsUp());
    }

    auto suppressed = awaited(showAlert(save));
    Ui::front().click("Don't ask again");
    Ui::answerAlert("Save");
    EXPECT_TRUE(await(std::move(suppressed)).suppressed);

    // The focus starts on the last button, so the space bar never empties anything.
    auto emptying = awaited(showAlert({"Empty the trash?", {}, {{"Empty Trash", true}, {"Cancel"}}}));
    EXPECT_EQ(Ui::front().focused(), "Cancel");
    Ui::front().press(Qt::Key_Space);
    EXPECT_EQ(await(std::move(emptying)).button, 1);
}

TEST_F(Controls, ReturnDestroysNothingAndASheetGoesWithItsWindow)
{
    std::optional ui = Ui::show(text("behind"));
    auto answer = awaited(showAlert({"Delete?", {}, {{"Delete", true}, {"Cancel"}}}, ui->widget()));
    // It opens on Cancel, which Return presses.
    Ui::front().press(Qt::Key_Return);
    EXPECT_EQ(await(std::move(answer)).button, 1);

    answer = awaited(showAlert({"Delete?", {}, {{"Delete", true}, {"Cancel"}}}, ui->widget()));
    ui.reset();
    EXPECT_EQ(await(std::move(answer)).button, 1);
}

TEST_F(Controls, SheetsAndPopoversFollowTheirBindingBothWays)
{
    for (const auto present : {withSheet, withPopover}) {
        Property<bool> shown;
        const Ui ui = Ui::show(present(text("anchor"), shown, [] { return text("content"); }));
        shown = true;
        const Ui first = Ui::front();
        EXPECT_TRUE(first.shows("content"));
        shown = false;
        EXPECT_FALSE(first.isOpen());

        shown = true;
        Ui::front().widget()->close();
        EXPECT_FALSE(shown());
    }
}

TEST_F(Controls, FilePanelsGiveThePathOrNothing)
{
    const QString file = sandbox.write("exports/logins.csv", "x");
    const struct {
        decltype(&chooseFile) ask;
        std::optional<QString> path;
    } cases[] = {{chooseFile, file}, {chooseFile, std::nullopt}, {chooseFolder, sandbox.path("exports")},
        {chooseSavePath, sandbox.path("new.txt")}};
    for (const auto& [ask, path] : cases) {
        auto chosen = awaited(ask({.title = "Import", .message = markup}, nullptr));
        EXPECT_EQ(QApplication::activeModalWidget()->windowTitle(), "Import");
        EXPECT_EQ(Ui::answerFilePanel(path), markup);
        EXPECT_EQ(await(std::move(chosen)), path);
    }
    EXPECT_EQ(platform.fileChooser().questions.size(), 4);
}

TEST_F(Controls, FilePanelsAreTheDesktopsOwnWhereItHasThem)
{
    FakeFileChooser& desktop = platform.fileChooser();
    const Ui ui = Ui::show(text("owner"));
    desktop.answer = FileAnswer("/home/ada/logins.csv");
    const FilePanel panel{.title = "Import", .message = markup, .prompt = "Use", .folder = "/home", .type = "text/csv"};
    EXPECT_EQ(await(awaited(chooseFile(panel, ui.widget()))), "/home/ada/logins.csv");
    const FileQuestion& asked = desktop.questions.last();
    EXPECT_EQ(asked.kind, FileQuestion::Kind::file);
    EXPECT_EQ(std::tuple(asked.title, asked.message, asked.prompt, asked.folder, asked.type),
        std::tuple(panel.title, panel.message, panel.prompt, panel.folder, panel.type));
    EXPECT_EQ(asked.window, ui.widget()->winId());

    desktop.answer = FileAnswer();
    EXPECT_EQ(await(awaited(chooseSavePath({.fileName = "key.txt"}, ui.widget()))), std::nullopt);
    EXPECT_EQ(desktop.questions.last().kind, FileQuestion::Kind::saving);
    EXPECT_EQ(desktop.questions.last().fileName, "key.txt");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The desktop's chooser is not ours to close with the window, so its answer is dropped.
    desktop.answer = FileAnswer("/home/ada/logins.csv");
    desktop.gate.hold();
    auto* owner = new QWidget;
    auto chosen = awaited(chooseFile(panel, owner));
    delete owner;
    desktop.gate.release();
    EXPECT_EQ(await(std::move(chosen)), std::nullopt);
}

TEST_F(Controls, ATabKeepsItsPageAndRunsItsTimerOnlyWhileShown)
{
    Property<QString> selection{"unknown"};
    const auto first = [this] {
        log.append("built");
        return text("page one").every(2s, note("tick"));
    };
    const Ui ui = Ui::show(
        tabView({{"a", "One", "lock", first}, {"b", "Two", "globe", [] { return text("page two"); }}}, selection));
    clock.advance(2s);
    ui.click("Two");
    EXPECT_THAT(ui.texts(), ElementsAre("One", "Two", "page two"));
    clock.advance(10s);
    ui.click("One");
    clock.advance(2s);
    EXPECT_THAT(log, ElementsAre("built", "tick", "tick"));
}

}  // namespace
