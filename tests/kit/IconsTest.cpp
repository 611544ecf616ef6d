/*
 * Checks how a site's icon is searched for on the web, decoded, tinted, stored and shown. The
 * search tests script a local web server page by page and compare both the width found, where 0
 * means no icon, and the exact log of requests. The rule tests call the parsing and decoding
 * functions directly with bytes built here. The store tests replace the web search with a
 * coroutine that can be held, so that they decide when an answer arrives and can count the
 * searches that were started.
 */
#include "kit/Kit.h"
#include "kit/WebServer.h"
#include "kit/icons/IconRules.h"

#include "core/Environment.h"
#include "support/Ui.h"
#include "support/World.h"

#include <QBuffer>

namespace zelk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The default red has hue 0, which the tint tests rely on. The format keeps alpha, so a
// translucent colour stays translucent.
QImage square(int side, const QColor& color = Qt::red)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

QByteArray encoded(const QImage& image, const char* format = "png")
{
    QBuffer buffer;
    image.save(&buffer, format);
    return buffer.data();
}

/// An ICO file of PNG pictures, each with the side that the directory claims for it.
QByteArray icoOf(const QList<std::pair<quint8, QByteArray>>& pictures)
{
    // The directory and the pictures grow separately, because each directory entry has to state
    // where its picture will lie in the joined file.
    QByteArray directory;
    QByteArray data;
    QDataStream out(&directory, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(pictures.size());
    for (const auto& [side, picture] : pictures) {
        // The header takes 6 bytes and each entry 16, so with three pictures the first one starts
        // at 6 + 48 = 54 and the second at 54 plus the size of the first. The offset is written
        // before the picture is appended; the other way round it would point past it.
        out << side << side << quint16(0) << quint16(1) << quint16(32) << quint32(picture.size())
            << quint32(6 + 16 * pictures.size() + data.size());
        data += picture;
    }
    return directory + data;
}

WebServer::Answer icon(int side)
{
    return WebServer::file(encoded(square(side)));
}

struct IconSearchTest : testing::Test, Surroundings {
    // Runs pending events while the server and the rest of the fixture still exist, as members and
    // bases are destroyed only after this body.
    ~IconSearchTest() override { flushEvents(); }

    int widthFound(const QString& host) { return await(IconSearch::fetch(host, &web)).width(); }

    WebServer web{{"example.test", "app.example.test", "cdn.test", "intranet"}};
};

TEST_F(IconSearchTest, AsksTheHostAndThenItsApexAndTakesTheFirstIconThatIsWideEnough)
{
    // Each icon but the last fails for a reason of its own. The touch icon is 47 wide where 48 is
    // needed, the broken one is cut after 60 bytes, the small one is 31 where 32 is needed, the
    // apex's touch icon comes with a 404, and the first favicon is 15 where 16 is needed. The page
    // is read for its links in spite of its 403.
    web.pages = {
        {"app.example.test/apple-touch-icon.png", icon(47)},
        {"app.example.test/",
            WebServer::file(
                "<link rel=\"icon\" href=\"small.png\"><link rel='icon' sizes='64x64' href='/broken.png'>", 403)},
        {"app.example.test/broken.png", WebServer::file(encoded(square(64)).left(60))},
        {"app.example.test/small.png", icon(31)},
        {"example.test/apple-touch-icon.png", WebServer::file(encoded(square(180)), 404)},
        {"app.example.test/favicon.ico", icon(15)},
        {"example.test/favicon.ico", WebServer::file(encoded(square(16), "ico"))},
    };
    EXPECT_EQ(widthFound("app.example.test"), 16);
    // Both hosts are asked for a touch icon and a page before either is asked for its favicon. The
    // broken icon goes before the small one, though it is declared later, because it declares a
    // size.
    EXPECT_THAT(web.requests,
        ElementsAre("app.example.test/apple-touch-icon.png", "app.example.test/", "app.example.test/broken.png",
            "app.example.test/small.png", "example.test/apple-touch-icon.png", "example.test/",
            "app.example.test/favicon.ico", "example.test/favicon.ico"));
    EXPECT_TRUE(web.lastHeaders.contains("Version/26.0 Safari/605.1.15"));

    // Each change lifts one icon to its limit, and the search then stops there: first the declared
    // icon at 32, then the touch icon, which is asked for earlier, at 48.
    web.pages["app.example.test/small.png"] = icon(32);
    EXPECT_EQ(widthFound("app.example.test"), 32);
    web.pages["app.example.test/apple-touch-icon.png"] = icon(48);
    EXPECT_EQ(widthFound("app.example.test"), 48);
}

TEST_F(IconSearchTest, FollowsRedirectsAndReadsAPageFromWhereItEndedUp)
{
    // The touch icon redirects to itself, so the search has to give up on the loop and go on to
    // the page. That page ends up at cdn.test/en/home, which makes "logo.png"
    // cdn.test/en/logo.png, and "../moved.png" then leads to cdn.test/moved.png.
    web.pages = {
        {"example.test/apple-touch-icon.png", WebServer::redirect("/apple-touch-icon.png")},
        {"example.test/", WebServer::redirect("https://cdn.test/en/home")},
        {"cdn.test/en/home", WebServer::file("<link rel='icon' href='logo.png'>")},
        {"cdn.test/en/logo.png", WebServer::redirect("../moved.png")},
        {"cdn.test/moved.png", icon(40)},
    };
    EXPECT_EQ(widthFound("example.test"), 40);
}

TEST_F(IconSearchTest, NeverLeavesHTTPSNorReachesThisMachineOrAHostWithoutADot)
{
    // The loopback addresses carry the port of the running test server, so something is listening
    // there that could log a request.
    const QString port = QString::number(web.serverPort());
    // These pages exist, so a width of 0 can't come from a missing icon.
    web.pages["intranet/icon.png"] = icon(64);
    web.pages["stranger.test/icon.png"] = icon(64);
    const QStringList forbidden{"file://" + sandbox.write("icon.png", encoded(square(64))),
        "data:image/png;base64," + encoded(square(64)).toBase64(), "http://cdn.test/icon.png",
        "https://intranet/icon.png", "https://localhost:" + port, "https://LOCALHOST.:" + port,
        "https://127.0.0.1:" + port, "https://0x7f.1:" + port, "https://[::ffff:127.0.0.1]:" + port,
        "https://stranger.test/icon.png" /* has no certificate */};
    for (const QString& address : forbidden) {
        SCOPED_TRACE(qPrintable(address));
        // Each address is tried both as the target of a redirect and as a link in a page. The log
        // is emptied after each round, and may hold only the three requests to example.test
        // itself.
        web.pages["example.test/apple-touch-icon.png"] = WebServer::redirect(address);
        web.pages["example.test/"] = WebServer::file("<link rel='icon' href='" + address.toUtf8() + "'>");
        EXPECT_EQ(widthFound("example.test"), 0);
        EXPECT_THAT(std::exchange(web.requests, {}),
            ElementsAre("example.test/apple-touch-icon.png", "example.test/", "example.test/favicon.ico"));
    }

    // A host with a path, a user or a port is refused before any request goes out, just like one
    // that is local or has no dot.
    for (const char* host :
        {"intranet", "localhost", "127.0.0.1", "example.test/x", "me@example.test", "example.test:443"})
        EXPECT_EQ(widthFound(host), 0);
    EXPECT_THAT(web.requests, IsEmpty());
    // An IP address has no apex: dropping its first parts as if they were subdomains would name
    // another host.
    EXPECT_THAT(IconRules::candidates("192.168.1.1"), ElementsAre("192.168.1.1"));
}

TEST_F(IconSearchTest, GivesUpOnAStalledAnswerAfterSixSecondsAndOnAnEndlessOneAtOnce)
{
    web.pages = {
        {"example.test/apple-touch-icon.png", WebServer::stalling()},
        {"example.test/", WebServer::endless("<link rel='icon' href='/endless.png'>")},
        {"example.test/endless.png", WebServer::endless(encoded(square(64)))},
        {"example.test/favicon.ico", icon(16)},
    };
    Task<QImage> search = IconSearch::fetch("example.test", &web);
    // The request has to be out before the clock moves. A time limit that started after the jump
    // would not run out, since the clock is advanced only once.
    ASSERT_TRUE(eventually([&] { return !web.requests.isEmpty(); }));
    clock.advance(6s);
    EXPECT_EQ(await(std::move(search)).width(), 16);
    // The link stands at the start of a page that never ends, so what had arrived by then was
    // still searched. The endless picture itself isn't taken: the result is 16 wide, not 64.
    EXPECT_TRUE(web.requests.contains("example.test/endless.png"));
}

TEST_F(IconSearchTest, TheStoreKeepsWhatItFoundForTheNextRunAndMayGoInTheMiddleOfASearch)
{
    web.pages = {
        {"example.test/apple-touch-icon.png", icon(180)}, {"cdn.test/apple-touch-icon.png", WebServer::stalling()}};
    // The second run starts with a new store and finds the icon on disk, so the log still holds a
    // single request after both. The tint is neutral at first in either run, as the picture isn't
    // there yet at the first call.
    for (int run = 0; run < 2; ++run) {
        Icons icons;
        EXPECT_EQ(icons.tint("example.test"), Icons::neutral);
        ASSERT_TRUE(eventually([&] { return icons.image("example.test").width() == 180; }));
        EXPECT_EQ(icons.tint("example.test").hue(), 0);
    }
    EXPECT_THAT(web.requests, ElementsAre("example.test/apple-touch-icon.png"));
    EXPECT_EQ(QImage(Environment::supportDir() + "/icons/example.test.png").width(), 180);

    // This store is destroyed at the end of the test while its request to the stalled server is
    // still open.
    Icons icons;
    icons.image("cdn.test");
    ASSERT_TRUE(eventually([&] { return web.requests.size() == 2; }));
}

TEST(IconRules, DeclaredIconsComeBestFirst)
{
    // The leading byte isn't valid UTF-8 and must not spoil the rest. Left out are the stylesheet,
    // the link without an address, x.SVG, the mask icon, and late.png, which lies behind 300,000
    // spaces.
    const QByteArray page =
        "\xe9<link rel=stylesheet href='a.css'> <link rel='icon'>"
        "<link rel='icon' sizes='any' href='any.svg?v=2'> <link rel='shortcut icon' href='plain.ico'>"
        "<LINK REL = \"Icon\" SIZES='32X32 512x512' HREF='/32.png'> <link rel='icon' href='x.SVG'>"
        "<link rel='mask-icon' href='mask.png'> <link href='//cdn.test/192.png' rel='icon' sizes='192x192'>"
        "<link rel='apple-touch-icon' href='touch.png'>"
        + QByteArray(300'000, ' ') + "<link rel='icon' href='late.png'>";
    // The touch icon leads although it declares no size. "32X32 512x512" counts as 32 and so comes
    // after 192, and the two without a size in numbers keep the order of the page.
    EXPECT_THAT(QUrl::toStringList(IconRules::declared(page, QUrl("https://a.test/en/"))),
        ElementsAre("https://a.test/en/touch.png", "https://cdn.test/192.png", "https://a.test/32.png",
            "https://a.test/en/any.svg?v=2", "https://a.test/en/plain.ico"));
}

TEST(IconRules, DecodesTheWidestPictureOfAFileWithinBounds)
{
    // One bit per pixel keeps this file small for its 16 million pixels, so it has to be refused
    // by its dimensions and not by its length.
    const QByteArray huge = encoded(QImage(4000, 4000, QImage::Format_Mono));
    const std::pair<QByteArray, int> cases[] = {
        {icoOf({{16, encoded(square(16))}, {48, encoded(square(48))}, {32, encoded(square(32))}}), 48},
        {icoOf({{48, encoded(square(48))}, {0, encoded(square(256))}}), 256},
        {encoded(square(64), "jpeg"), 64},
        {encoded(square(1024)), 256},
        {huge, 0},
        {icoOf({{16, huge}}), 0},
        {icoOf({{16, "nonsense"}}), 0},
        {"<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'/>", 0},
        {"", 0},
    };
    for (const auto& row : cases)
        EXPECT_EQ(IconRules::decode(row.first).width(), row.second) << "case " << &row - cases;
}

TEST(IconRules, TheTintIsASoftVersionOfTheCommonestHue)
{
    // Paints the stripes from left to right over white; the exchange hands out the old left edge
    // and moves it on by the stripe's width.
    const auto striped = [](const QList<std::pair<int, QColor>>& stripes) {
        QImage image = square(48, Qt::white);
        int left = 0;
        for (const auto& [width, color] : stripes)
            QPainter(&image).fillRect(std::exchange(left, left + width), 0, width, 48, color);
        return image;
    };
    // Reds on both sides of hue 0 count together, and outweigh the blue.
    const auto tint = IconRules::dominant(
        striped({{8, QColor::fromHsv(352, 255, 255)}, {8, QColor::fromHsv(4, 255, 255)}, {12, Qt::blue}}));
    ASSERT_TRUE(tint);
    // Equal stripes at 352, which is -8, and 4 average to -2, or 358. Together they are 16 columns
    // wide against 12 of blue, though each alone is narrower.
    EXPECT_NEAR(tint->hueF() * 360, 358, 0.5);
    EXPECT_NEAR(tint->saturationF(), 0.55, 0.01);
    EXPECT_NEAR(tint->valueF(), 0.85, 0.01);

    // The red speck covers 16 of 2304 pixels, too few to count. The others fail by being too
    // transparent, too pale or empty.
    QImage speck = striped({{24, Qt::black}});
    QPainter(&speck).fillRect(0, 0, 4, 4, Qt::red);
    for (const QImage& colourless :
        {speck, square(48, QColor(255, 0, 0, 100)), square(48, QColor(255, 200, 200)), QImage()})
        EXPECT_FALSE(IconRules::dominant(colourless));
}

struct IconStoreTest : testing::Test, Surroundings {
    ~IconStoreTest() override
    {
        // Goes through a copy, because resolving an answer can let a waiting search start, and
        // that may append to the list.
        for (const OneShot<QImage>& answer : QList(answers))
            answer.resolve({});
    }

    // The host is taken by value, since a reference might not outlive the suspension.
    Task<QImage> search(QString host)
    {
        searched.append(host);
        if (!holdsSearches)
            co_return {};
        // The list and this coroutine each hold a handle to the same answer, so the test can
        // resolve it from the list.
        const OneShot<QImage> answer = answers.emplaceBack();
        co_return co_await answer;
    }

    void install(const Application& application, const QColor& color)
    {
        platform.workspace().installed.append(application);
        platform.workspace().icons[application.id] = QPixmap::fromImage(square(128, color));
    }

    QStringList searched;
    bool holdsSearches = false;
    QList<OneShot<QImage>> answers;
    // Declared last, so that it is destroyed before the members its search function uses.
    Icons icons{[this](QString host, QPointer<QObject>) { return search(std::move(host)); }};
};

TEST_F(IconStoreTest, OnlyAHostNameTouchesTheDiskOrTheWebAndOnlyOnce)
{
    ASSERT_TRUE(QDir().mkpath(Environment::supportDir() + "/icons"));
    // "../x" would lead from the icons folder to this file if names were used as paths unchecked.
    square(64).save(Environment::supportDir() + "/x.png");
    square(64).save(Environment::supportDir() + "/icons/localhost.png");
    for (int time = 0; time < 2; ++time) {
        for (const char* host : {"", "../x", "..", "a.test/../../x", "a.test\n", "a b.test", "bücher.test"})
            EXPECT_TRUE(icons.image(host).isNull()) << host;
        // The disk is read in the background: the first call finds nothing, and the second does
        // once the events have run. In the end only "bücher.test" was searched for, and once,
        // though its search found nothing.
        EXPECT_EQ(icons.image("localhost").isNull(), time == 0);
        flushEvents();
    }
    EXPECT_THAT(searched, ElementsAre("bücher.test"));
}

TEST_F(IconStoreTest, AnIconShowsTheAppUntilTheSitesOwnArrives)
{
    holdsSearches = true;
    install({"org.mail", "Mail"}, Qt::blue);
    const Ui ui = Ui::show(EntryIcon(EntryLook{.kind = Kind::key, .site = "a.test", .app = "org.mail"}, 40));
    EXPECT_EQ(ui.picture().pixelColor(20, 20), QColor(Qt::blue));
    // While the site's icon is awaited the tint stays neutral and doesn't borrow the app's;
    // without a site the app's blue counts, at hue 240.
    EXPECT_EQ(icons.tint("a.test", "org.mail"), Icons::neutral);
    EXPECT_EQ(icons.tint("", "org.mail").hue(), 240);

    ASSERT_TRUE(eventually([&] { return !answers.isEmpty(); }));
    answers.first().resolve(square(64, Qt::red));
    EXPECT_EQ(ui.picture().pixelColor(20, 20), QColor(Qt::red));
    EXPECT_NE(ui.picture().pixelColor(0, 0), QColor(Qt::red)) << "its corners are round";
}

TEST_F(IconStoreTest, ALongListAsksOnlyForTheIconsOnScreen)
{
    QStringList hosts;
    for (int number = 0; number < 10'000; ++number)
        hosts.append(QString("site%1.test").arg(number));
    const Ui ui = Ui::show(scrollView(lazyList(
                               hosts, [](const QString& host) { return SiteIcon(host, {}, host, 30); }, 30)),
        QSize(200, 300));
    ASSERT_TRUE(eventually([&] { return searched.size() >= 10; }));
    // Ten rows of 30 fill the height of 300, and one more may be built at the edge.
    EXPECT_LE(searched.size(), 11);
}

TEST_F(IconStoreTest, ManySearchesTakeTurns)
{
    holdsSearches = true;
    for (int number = 0; number < 100; ++number)
        icons.image(QString("site%1.test").arg(number));
    flushEvents();
    EXPECT_LT(searched.size(), 20);
    holdsSearches = false;
    // Searches now finish at once, so the single turn that is freed here passes down the whole
    // queue before resolve returns.
    answers.first().resolve({});
    EXPECT_EQ(searched.size(), 100);
}

TEST_F(IconStoreTest, AgentsAreKnownByTheirWholeNameAndBrowsersByEitherOfTheirs)
{
    for (const QString agent : {"Claude", "CODEX", "gemini", "cursor"}) {
        EXPECT_TRUE(AgentStyle::logo(agent));
        EXPECT_FALSE(AgentStyle::logo(agent + "2"));
        EXPECT_NE(AgentStyle::color(agent), AgentStyle::color(""));
        // The color for an empty name is the one that unknown agents get.
        EXPECT_EQ(AgentStyle::color(agent + "2"), AgentStyle::color(""));
    }
    EXPECT_FALSE(AgentStyle::logo("you"));

    install({"com.brave.Browser", "Brave Web Browser"}, Qt::red);
    EXPECT_FALSE(AgentStyle::browserIcon("Brave Web Browser").isNull());
    // Unlike agents, browsers are matched with their case: the short name fails here in lower
    // case, but works below with its capital.
    for (const char* other : {"brave", "Google Chrome", ""})
        EXPECT_TRUE(AgentStyle::browserIcon(other).isNull());
    EXPECT_EQ(Ui::show(AgentAvatar("Brave", 24)).picture().pixelColor(1, 1), QColor(Qt::red));
}

}  // namespace
}  // namespace zelk
