/*
 * Checks how views share out room, how dynamic content comes and goes, where the focus moves, and
 * how scrolling and lazy lists behave. Most tests show a small tree of views, change the
 * properties it is bound to and then compare frames, texts or pixels with numbers worked out from
 * the sizes given. The exact positions depend on the body font's line height and on the kit's
 * default spacings.
 */
#include "kit/Kit.h"
#include "support/Ui.h"

#include <QScreen>
#include <QVBoxLayout>

using namespace zelk;
using testing::ElementsAre;

namespace {

constexpr int line = 16;  // of the body font

View block(const QString& name, int width, int height = 10)
{
    return shape(Tint::red).size(width, height).accessibleName(name);
}

TEST(Layout, SpareRoomGoesToWhatGrowsAndOnlyThenToSpacers)
{
    const Ui ui = Ui::show(vstack(
        hstack({.spacing = 10}, block("first", 50), spacer(), shape(Tint::red).height(10).accessibleName("grows")),
        hstack({.spacing = 10}, block("left", 50), spacer(), block("right", 50)),
        hstack({.spacing = 0}, block("a", 10).fillWidth(), block("b", 90).fillWidth(), block("c", 20).fillWidth()))
            .width(300));

    // 300 less the 50 of the first block and two gaps of 10. The spacer gets nothing, yet the gaps
    // on both its sides remain.
    EXPECT_EQ(ui.frame("grows").width(), 230);
    EXPECT_EQ(ui.frame("right").x(), 250);
    // Growing views end up equally wide, at 100 each, whatever their own widths. Sharing out only
    // the spare 180 equally would put b at 70.
    EXPECT_EQ(ui.frame("b").x(), 100);
    EXPECT_EQ(ui.frame("c").x(), 200);
}

TEST(Layout, AWindowFollowsTheHeightOfDeeplyNestedWrappingText)
{
    Property<QString> words{"short"};
    const Ui ui = Ui::show(vstack(
        {.spacing = 0}, Card(hstack(block("icon", 40), vstack(text(words).accessibleName("words")))), text("below"))
            .width(200));
    EXPECT_EQ(ui.widget()->size(), QSize(200, 2 * line));

    words = QString("several words that cannot possibly stay on one line");
    // The number of lines depends on the font, so the height is measured here, and the card, the
    // text below and the window are checked against it.
    const int tall = ui.frame("words").height();
    EXPECT_GE(tall, 2 * line);
    EXPECT_EQ(ui.frame("below").y(), tall);
    EXPECT_EQ(ui.widget()->size(), QSize(200, tall + line));

    words = QString("short");
    Ui::settle();
    EXPECT_EQ(ui.widget()->height(), 2 * line);
}

TEST(Layout, AHugeNameNeitherSqueezesButtonsNorPushesThemOffTheScreen)
{
    const QString name(10'000, u'W');
    // The width that the button takes on its own, as the measure for the crowded window below.
    const int natural = Ui::show(SoftButton("Don't Allow")).frame("Don't Allow").width();
    const Ui ui =
        Ui::show(vstack(text(name).font(Font{21}), hstack(text(name).lineLimit(1), spacer(), SoftButton("Don't Allow")))
                .width(300));

    EXPECT_EQ(ui.widget()->width(), 300);
    EXPECT_LE(ui.widget()->height(), ui.widget()->screen()->availableSize().height());
    EXPECT_TRUE(ui.widget()->rect().contains(ui.frame("Don't Allow")));
    EXPECT_EQ(ui.frame("Don't Allow").width(), natural);
}

TEST(Layout, WhatIsAbsentTakesNeitherRoomNorSpacing)
{
    Property<bool> present;
    const Ui ui = Ui::show(
        vstack({.spacing = 10}, block("top", 10), View(), when(present, [] { return block("built", 10); }).padding(5),
            block("hidden", 10).visible(present), vstack(when(present, [] { return View(); })), block("bottom", 10)));
    // Only the top block and one gap count: 10 + 10. The empty view, the unbuilt one with its
    // padding, the hidden one and the stack around nothing add no gap.
    EXPECT_EQ(ui.frame("bottom").y(), 20);

    present = true;
    // Top 10, built 10 with padding 5 on both sides, hidden 10, and three gaps of 10. The stack
    // whose content is an empty view still counts as absent.
    EXPECT_EQ(ui.frame("bottom").y(), 70);
    present = false;
    EXPECT_EQ(ui.frame("bottom").y(), 20);
}

TEST(Layout, ARowKeepsItsLabelColumnAndLinesUpBaselines)
{
    Property<QString> value;
    const Ui ui = Ui::show(
        vstack(Row("A label far longer than its column", block("content", 10)), Row("Name", Field("type here", value)))
            .width(300));

    EXPECT_EQ(ui.frame("content").x(), 90);
    // QRect::right() is the last pixel inside, so the label ends at 78, which leaves 12 to the
    // content at 90. The long label doesn't push the content away.
    EXPECT_EQ(ui.textFrame("Name").right(), 77);
    EXPECT_EQ(ui.textFrame("Name").y(), ui.frame("type here").y());
}

TEST(Layout, AnInlineFieldTakesTheRoomOfPlainTextAndPaintsBeyondIt)
{
    Property<bool> editing;
    Property<QString> value{"ada"};
    const auto field = [&] { return textField("ada", value).inlineField(); };
    const Ui ui =
        Ui::show(vstack({.margins = 20}, vstack(hstack(when(editing, field, [] { return text("ada"); })))).width(200));
    const QRect reading = ui.frame("ada");

    editing = true;
    EXPECT_EQ(ui.frame("ada").topLeft(), reading.topLeft());
    // Two margins of 20 and one line of text: the field adds no height.
    EXPECT_EQ(ui.widget()->height(), 40 + line);
    const QImage picture = ui.picture();
    // The text starts at x = 20, so x = 15 lies outside the field's frame and x = 5 shows the bare
    // window. They differ because the field paints past its frame.
    EXPECT_NE(picture.pixel(15, 28), picture.pixel(5, 28));
}

TEST(Layout, ACardDividesOnlyTheChildrenThatAreThere)
{
    Property<QList<int>> rows{{1, 2, 3}};
    const auto row = [](int) { return spacer().size(100, 20); };
    const Ui ui = Ui::show(Card(row(0).visible(false), each([&] { return rows(); }, row)).width(100));
    const auto dividersAt = [&](int x) {
        const QImage picture = ui.picture();
        QList<int> found;
        // The first row's middle, at y = 10, gives the colour to compare with; 12 pixels at the
        // top and bottom are skipped to keep clear of the card's edges.
        for (int y = 12; y < picture.height() - 12; ++y) {
            if (picture.pixel(x, y) != picture.pixel(x, 10))
                found.append(y);
        }
        return found;
    };
    // Rows are 20 high and a divider is 1, so the dividers lie at 20 and 20 + 1 + 20 = 41. The
    // hidden first child gets none. They begin at x = 14 and run on towards the right edge.
    EXPECT_THAT(dividersAt(14), ElementsAre(20, 41));
    EXPECT_THAT(dividersAt(97), ElementsAre(20, 41));
    EXPECT_THAT(dividersAt(13), ElementsAre());

    rows = {2};
    EXPECT_THAT(dividersAt(14), ElementsAre());
}

TEST(Layout, GridsShareColumnsAndFlowsWrap)
{
    const Ui ui =
        Ui::show(vstack({.spacing = 0}, grid({.columns = 2}, block("g1", 10), block("g2", 10), block("g3", 10)),
            grid({.spacing = 5}, block("f1", 60), block("f2", 41), block("f3", 60)))
                .width(106));

    // Two columns of 50 and a gap of 6 fill the 106. The third block starts a new row at 10 + 6,
    // and the grid is 26 high.
    EXPECT_EQ(ui.frame("g2").topLeft(), QPoint(56, 0));
    EXPECT_EQ(ui.frame("g3").topLeft(), QPoint(0, 16));
    // 60 + 5 + 41 is exactly 106, so the second block still fits in the row; the third wraps to 26
    // + 10 + 5 = 41.
    EXPECT_EQ(ui.frame("f2").topLeft(), QPoint(65, 26));
    EXPECT_EQ(ui.frame("f3").topLeft(), QPoint(0, 41));
}

TEST(Layout, AViewInAQtLayoutGetsItsHeightForItsWidth)
{
    Property<QString> words{"short"};
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(vstack(text(words).accessibleName("words")));
    // The stretch takes the room left over, so the view gets just the height that it asks for at
    // its width.
    layout->addStretch(1);
    window.setFixedSize(150, 300);
    const Ui ui(&window);

    words = QString("several words that cannot possibly stay on one line");
    EXPECT_GE(ui.frame("words").height(), 3 * line);
}

TEST(Dynamic, EachKeepsTheViewsOfElementsThatStay)
{
    Property<QStringList> names{{"a", "b", "c"}};
    QStringList built;
    const Ui ui = Ui::show(vstack(each([&] { return names(); },
        [&](const QString& name) {
            built.append(name);
            return group(text(name), when(name == "b", [] { return text("after b"); }));
        })));

    names = {"c", "d", "a", "a"};
    EXPECT_THAT(ui.texts(), ElementsAre("c", "d", "a", "a"));
    // The views of "c" and of the first "a" are kept and moved; "d" and the second "a" are built.
    // A repeated element gets a view of its own, and what "b" had built beside its text goes with
    // it.
    EXPECT_THAT(built, ElementsAre("a", "b", "c", "d", "a"));
    EXPECT_LT(ui.frame("c").y(), ui.frame("a").y());
}

TEST(Dynamic, ARetiredViewNeverReadsWhatRetiredIt)
{
    Property<std::optional<QString>> problem{"first"};
    QPointer<QWidget> inner;
    // Reading the value of an empty optional throws, so this text must be retired before it can
    // react to the property that empties. The nested groups check that this reaches views deep
    // inside.
    const auto show = [&] { return group(group((inner = text([&] { return problem().value(); })).data())); };
    const Ui ui = Ui::show(vstack(when([&] { return problem().has_value(); }, show)));

    problem = "second";
    EXPECT_THAT(ui.texts(), ElementsAre("second"));
    problem = std::nullopt;
    EXPECT_THAT(ui.texts(), ElementsAre());
    // The widget has been deleted, not just hidden.
    EXPECT_FALSE(inner);
}

TEST(Dynamic, TabFollowsWhatIsSeenAndAControlThatGoesHandsTheFocusToItsNeighbour)
{
    Property<bool> middle;
    Property<bool> end{true};
    Property<QString> value;
    const Ui ui = Ui::show(vstack(Field("first", value), when(middle, [&] { return Field("middle", value); }),
        SoftButton("off").enabled(false), SoftButton("last"), when(end, [] { return SoftButton("end"); })));
    EXPECT_EQ(ui.focused(), "first");

    middle = true;
    QStringList visited;
    for (int step = 0; step < 5; ++step) {
        ui.press(Qt::Key_Tab);
        visited.append(ui.focused());
    }
    // "middle" comes second although it was built last: the order follows the position on screen.
    // The disabled button is skipped.
    EXPECT_THAT(visited, ElementsAre("middle", "last", "end", "first", "middle"));

    middle = false;
    // The focus moves on to the next control that can take it, past the disabled one. When the
    // last control goes below, nothing follows it, so the focus moves back.
    EXPECT_EQ(ui.focused(), "last");
    ui.press(Qt::Key_Tab);
    end = false;
    EXPECT_EQ(ui.focused(), "last");
}

TEST(Dynamic, AWindowOpensWithItsFirstFieldElseItsFirstControlFocused)
{
    Property<QString> value;
    const std::pair<View, QString> cases[] = {
        {vstack(SoftButton("button"), Field("field", value)), "field"},
        {vstack(SoftButton("first"), SoftButton("second")), "first"},
        {vstack(Field("field", value), Field("asked", value).focused()), "asked"},
        {vstack(text("words")), ""},
    };
    for (const auto& [content, focused] : cases)
        EXPECT_EQ(Ui::show(content).focused(), focused);

    // The button that the window hands the focus to shows it, but Return still answers with the default one, as it
    // does with none: once the user has moved the focus, Return presses the focused button.
    QStringList pressed;
    Property<bool> ready = true;
    const Ui ui = Ui::show(hstack(SoftButton("No").cancels().onClick([&] { pressed << "No"; }),
        SoftButton("Maybe").onClick([&] { pressed << "Maybe"; }),
        PrimaryButton("Yes").isDefault().enabled(ready).onClick([&] { pressed << "Yes"; })));
    EXPECT_EQ(ui.focused(), "No");
    // The focus came from the window, so Return presses the default "Yes", while Space presses the
    // focused "No".
    ui.press(Qt::Key_Return);
    ui.press(Qt::Key_Space);
    // With the default button disabled, Return falls back to the focused "No".
    ready = false;
    ui.press(Qt::Key_Return);
    ui.press(Qt::Key_Tab);
    ready = true;
    ui.press(Qt::Key_Return);
    QWidget* maybe = ui.find("Maybe");
    // Setting the focus on a widget that already has it does nothing in Qt, so it is taken away
    // first.
    maybe->clearFocus();
    maybe->setFocus(Qt::OtherFocusReason);  // as a screen reader moves it
    ui.press(Qt::Key_Return);
    EXPECT_THAT(pressed, ElementsAre("Yes", "No", "No", "Maybe", "Maybe"));
}

TEST(Scrolling, AScrollViewHugsItsContentUpToItsLimit)
{
    Property<QString> words{"one"};
    const Ui ui =
        Ui::show(scrollView(vstack({.spacing = 0}, text(words), PlainButton("end")), {.maxHeight = 100}).width(100));
    // One line of text and a button of the same height, well below the limit of 100.
    EXPECT_EQ(ui.widget()->height(), 2 * line);

    words = QString("line\n").repeated(50);
    Ui::settle();
    EXPECT_EQ(ui.widget()->height(), 100);
    ui.press(Qt::Key_Tab);
    // Moving the focus to the button scrolls it into view from below some fifty lines.
    EXPECT_TRUE(ui.widget()->rect().contains(ui.frame("end")));
}

TEST(Scrolling, ALazyListBuildsOnlyTheRowsInView)
{
    QStringList all;
    for (int number = 0; number < 10'000; ++number)
        all.append(QString::number(number));
    Property<QStringList> keys{all};
    int built = 0;
    const View list = lazyList(
        keys,
        [&](const QString& key) {
            ++built;
            // Rows are 20 or 50 high, never the 24 that the list is given, so it has to correct
            // its positions as rows get built.
            return text(key).height(key.endsWith('0') ? 50 : 20);
        },
        24);
    const Ui ui = Ui::show(scrollView(vstack(text("heading"), list)), QSize(200, 200));
    EXPECT_EQ(ui.frame("2").y() - ui.frame("1").y(), 20);
    EXPECT_LT(built, 20);

    // The heights of the thousands of rows in between are unknown, and the count below shows that
    // they aren't built on the way. The row still has to end up inside the window.
    list.as<LazyList>()->reveal("7000");
    EXPECT_TRUE(eventually([&] { return ui.has("7000") && ui.widget()->rect().contains(ui.frame("7000")); }));
    EXPECT_FALSE(ui.has("1"));
    EXPECT_LT(built, 50);

    keys = {"7000", "3"};
    EXPECT_THAT(ui.texts(), ElementsAre("heading", "7000", "3"));
    // The list is now shorter than the window, so the scroll position has to return to the top.
    EXPECT_EQ(ui.frame("heading").y(), 0);
}

}  // namespace
