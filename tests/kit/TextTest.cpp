#include "kit/Kit.h"
#include "support/Sandbox.h"
#include "support/Ui.h"

#include <QClipboard>
#include <QDirIterator>
#include <QRegularExpression>

using namespace zelk;

namespace {

bool paints(const QImage& picture, const QColor& color)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) == color.rgb())
                return true;
        }
    }
    return false;
}

TEST(Text, IsCutWhereItIsTold)
{
    const QString words = "start " + QString("and on ").repeated(20'000) + "end";
    const struct {
        int lines;
        Cut cut;
        const char* pattern;
    } cases[] = {{1, Cut::end, "^start [a-z ]+…$"}, {1, Cut::middle, "^start [a-z ]+…[a-z ]+ end$"},
        {1, Cut::start, "^…[a-z ]+ end$"}, {3, Cut::middle, "^start [a-z ]{25,}…[a-z ]{25,} end$"}};
    for (const auto& [lines, cut, pattern] : cases) {
        View view = text(words).lineLimit(lines, cut).width(200);
        const Ui ui = Ui::show(view);
        const QString shown = view.as<TextElement>()->shownText();
        EXPECT_TRUE(shown.contains(QRegularExpression(pattern))) << shown.left(200).toStdString();
        EXPECT_EQ(ui.widget()->height(), 16 * lines);
        EXPECT_EQ(ui.texts().value(0).size(), words.size());
    }
}

TEST(Text, IsWholeAtItsNaturalSize)
{
    for (const Font font : {Font::body, Font::caption.tabular(), Font::body.mono(), Font{21}.semibold()}) {
        for (const QString words :
            {"<b>x</b> & %1", "11 of 17", "fjord 👩‍👩‍👧 שלום", "ends in a blank "}) {
            for (const int lines : {0, 1}) {
                View view = text(words).font(font).lineLimit(lines);
                const Ui ui = Ui::show(view);
                EXPECT_EQ(view.as<TextElement>()->shownText(), words);
                EXPECT_EQ(ui.widget()->height(), lineHeight(font));
            }
        }
    }
}

TEST(Text, TabularDigitsAreEquallyWide)
{
    const auto widthOf = [](const QString& digits) {
        return Ui::show(vstack(text(digits)).font(Font::body.tabular())).widget()->width();
    };
    EXPECT_NEAR(widthOf("1:11"), widthOf("0:48"), 1);
}

TEST(Text, CopyingASelectionGivesWhatWasCutOutToo)
{
    const QString key = "sk-" + QString("0123456789").repeated(30);
    const Ui ui = Ui::show(text(key).lineLimit(1, Cut::middle).selectable().width(200));
    ui.click(key);
    ui.press(Qt::Key_A, Qt::ControlModifier);
    ui.press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), key);
}

TEST(Theme, AnOpenWindowFollowsTheDesktopUnlessAnAppearanceIsForced)
{
    const Ui ui = Ui::show(styledText({{.text = "█", .ink = Tint::red}}).font(Font{30}).padding(10));
    const auto looks = [&](Appearance appearance) {
        const bool dark = appearance == Appearance::dark;
        return ui.picture().pixel(1, 1) == (dark ? 0xFF1E1E20 : 0xFFFBFBFC) && paints(ui.picture(), Tint::red);
    };
    EXPECT_TRUE(looks(Appearance::light));
    Theme::setDesktopAppearance(Appearance::dark);
    EXPECT_TRUE(looks(Appearance::dark));
    Theme::force(Appearance::light);
    EXPECT_TRUE(looks(Appearance::light));
    Theme::force(std::nullopt);
    EXPECT_TRUE(looks(Appearance::dark));
    Theme::setDesktopAppearance(Appearance::light);
}

TEST(Symbols, EachOnePaintsSomething)
{
    for (const QString& name : Symbols::names()) {
        QImage picture(48, 48, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        Symbols::paint(painter, name, picture.rect(), Tint::black);
        EXPECT_TRUE(paints(picture, Qt::black)) << name.toStdString();
    }
}

TEST(Symbols, EveryNameInTheSourcesIsKnown)
{
    // Names handed straight to a view, and names in tables, which are told by their endings.
    const QRegularExpression use(R"re((?:\b(?:symbol|IconButton|Placeholder)\(\s*|\.symbol = )"([a-z0-9.]+)")re"
                                 R"re(|"([a-z0-9.]+\.(?:fill|circle|slash|right|down|up))")re");
    int found = 0;
    for (QDirIterator files(ZELK_SOURCE_DIR "/src", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        files.hasNext();) {
        const QString path = files.next();
        for (const auto& match : use.globalMatch(QString(contentsOf(path)))) {
            const QString name = match.captured(match.lastCapturedIndex());
            EXPECT_TRUE(Symbols::exists(name)) << name.toStdString() << " in " << path.toStdString();
            ++found;
        }
    }
    EXPECT_GT(found, 0);
}

}  // namespace
