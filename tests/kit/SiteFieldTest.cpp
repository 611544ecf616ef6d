#include "kit/Kit.h"
#include "kit/sites/SiteList.h"

#include "support/Ui.h"
#include "support/World.h"

namespace zelk {
namespace {

using testing::ElementsAre;

struct SiteFieldTest : WorldTest {
    const QStringList known{"mail.google.com", "GOOD.com", "go.dev", "a.test"};
    Property<QStringList> sites{{"a.test"}};
    Property<QString> draft;
};

TEST_F(SiteFieldTest, ASeparatorCommitsAndTheMessageOutlivesTheRewrittenDraft)
{
    const struct {
        QString typed;
        QStringList added;
        QString left;
        QString problem;
    } cases[] = {
        {"https://www.B.test/x; c.test\tb.test,a.test", {"b.test", "c.test"}},
        {" ,;\n"},
        {"Intranet ", {}, "Intranet", "add its ending, like intranet.com"},
        {"a_%1,,b.test;two", {"b.test"}, "a_%1 two", "“a_%1” isn't a website"},
        {"b.test", {}, "b.test"},
    };
    const SiteList list(sites, draft, known);
    for (const auto& [typed, added, left, problem] : cases) {
        SCOPED_TRACE(qPrintable(typed));
        sites = {"a.test"};
        draft = typed;
        EXPECT_EQ(sites().mid(1), added);
        EXPECT_EQ(draft(), left);
        EXPECT_EQ(list.problem(), problem);
    }
}

TEST_F(SiteFieldTest, SuggestsTheTypedSiteThenKnownOnesThenEndings)
{
    const std::pair<QString, QStringList> cases[] = {
        {"", {}},
        {"Go", {"mail.google.com", "go.dev", "go.com"}},
        {"g", {"mail.google.com", "go.dev"}},
        {"www.go.dev", {"go.dev"}},
        {"google.c", {}},
        {"a.test", {}},
        {"my-shop", {"my-shop.com"}},
        {"my_shop", {}},
    };
    const SiteList list(sites, draft, known);
    for (const auto& [typed, offered] : cases) {
        draft = typed;
        EXPECT_EQ(list.suggestions(), offered) << qPrintable(typed);
    }
    draft = "x";
    EXPECT_EQ(
        SiteList(sites, draft, QString("x1.io x2.io x3.io x4.io x5.io x6.io").split(u' ')).suggestions().size(), 5);
}

TEST_F(SiteFieldTest, IsWorkedByTypingClickingAndLeaving)
{
    const Ui ui = Ui::show(vstack(SiteField(sites, draft, "example.com", known), SoftButton("Next")), QSize(400, 300));
    ui.click("remove a.test");
    ui.fill("example.com", "b.test,shop");
    ui.press(Qt::Key_Return);
    EXPECT_TRUE(ui.shows("add its ending, like shop.com"));
    EXPECT_THAT(ui.notices(), ElementsAre("add its ending, like shop.com"));
    ui.type("s");
    EXPECT_FALSE(ui.shows("add its ending"));

    ui.click("shops.com");
    EXPECT_EQ(ui.value("add another"), "");
    ui.type("c.test");
    ui.press(Qt::Key_Tab);
    EXPECT_THAT(sites(), ElementsAre("b.test", "shops.com", "c.test"));
}

}  // namespace
}  // namespace zelk
