#include "kit/Kit.h"
#include "kit/cards/CardScene.h"

#include "support/Ui.h"

#include <QTest>
#include <gmock/gmock.h>

namespace zelk {
namespace {

TEST(CardFace, TheNumberIsGroupedAndFilledUpWithDots)
{
    const std::pair<CardDetails, QString> cases[] = {
        {{}, "●●●● ●●●● ●●●● ●●●●"},
        {{"American Express", "", "0005"}, "●●●● ●●●●●● ●0005"},
        {{"Visa", "4", "9999"}, "4●●● ●●●● ●●●● ●●●●"},
        {{"Card", "3622-7206 2716 67"}, "3622 720627 1667"},
        {{"UnionPay", "62055000000000001"}, "6205 5000 0000 0000 1"},
        {{"Card", "3782822463100059"}, "3782 8224 6310 0059"},
        {{"Visa", "no digits", "4242"}, "●●●● ●●●● ●●●● 4242"},
    };
    for (const auto& [card, line] : cases)
        EXPECT_EQ(card.numberLine(), line);
}

TEST(CardFace, EveryBrandHasColoursAndALogoForBothPlates)
{
    for (const QString brand :
        {"Visa", "Mastercard", "American Express", "Troy", "Discover", "JCB", "UnionPay", "Diners Club"}) {
        SCOPED_TRACE(qPrintable(brand));
        EXPECT_TRUE(BrandLogo::image(brand, false) && BrandLogo::image(brand, true));
        const bool changes = QStringList{"Visa", "Troy", "Discover", "Diners Club"}.contains(brand);
        EXPECT_EQ(BrandLogo::image(brand, false) != BrandLogo::image(brand, true), changes);
        EXPECT_NE(CardArt::palette(brand), CardArt::palette("Card"));
        EXPECT_EQ(CardArt::palette(brand.toLower()), CardArt::palette("Card"));
    }
    EXPECT_FALSE(BrandLogo::image("Card", true));
}

TEST(CardFace, TurnsOverAtNinetyDegreesAndStaysWithinItsReach)
{
    CardScene scene(340);
    scene.card = CardDetails{.brand = "Visa", .title = QString(10'000, u'w'), .holder = QString(10'000, u'w')};
    const QRect card(QPoint(200, 200), scene.size());
    const auto frame = [&](const CardPose& pose) {
        QImage image(740, 614, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        scene.paint(painter, card.topLeft(), pose);
        return image;
    };
    for (const double turn : {0, 45, 85, 95, 135, 180}) {
        SCOPED_TRACE(turn);
        const bool striped = frame({turn}).pixelColor(card.center().x(), card.top() + 43).value() < 50;
        EXPECT_EQ(striped, turn > 90);

        for (const double lean : {-0.5, 0.5}) {
            QImage outside = frame({turn, {lean, -lean}, 1});
            QPainter eraser(&outside);
            eraser.setCompositionMode(QPainter::CompositionMode_Clear);
            eraser.fillRect(card + scene.reach(), Qt::black);
            const auto* pixels = reinterpret_cast<const QRgb*>(outside.constBits());
            EXPECT_LT(qAlpha(*std::max_element(pixels, pixels + 740 * 614)), 8);
        }
    }
}

TEST(CardFace, SpeaksOfTheSideThatShowsAndLeavesItsNeighboursTheirClicks)
{
    Property<CardDetails> card({.brand = "Visa", .last4 = "4242", .title = "Everyday", .cvc = "123", .expired = true});
    int edits = 0;
    const Ui ui = Ui::show(vstack({.spacing = 4, .margins = 60}, SoftButton("Edit").onClick([&] { ++edits; }),
        CardFace(card, 340).onClick([&] { card.update([](CardDetails& it) { it.back = !it.back; }); })));
    const QString front = "Everyday, EXPIRED, ●●●● ●●●● ●●●● 4242, Visa";
    EXPECT_EQ(ui.frame(front).size(), QSize(340, 214));

    // Through the window, so that the click goes to whatever lies on top there.
    QTest::mouseClick(ui.widget()->windowHandle(), Qt::LeftButton, {}, ui.frame("Edit").center());
    EXPECT_EQ(edits, 1);
    ui.click(front);
    EXPECT_TRUE(ui.shows("CVC 123"));
    EXPECT_FALSE(ui.shows("4242"));
}

TEST(CardFace, ASpringFollowsATargetThatMovesFasterThanItsFrames)
{
    const bool wasEnabled = Motion::isEnabled();
    Motion::setEnabled(true);
    const Ui ui = Ui::show(text("x"));
    Animated lean(ui.widget(), 0, {0.35, 0.85});
    int moves = 0;
    EXPECT_TRUE(eventually([&] {
        lean.moveTo(100 + ++moves % 2);
        return lean() > 90;
    }));
    EXPECT_TRUE(eventually([&] { return lean() == lean.target(); }));
    Motion::setEnabled(wasEnabled);
}

}  // namespace
}  // namespace zelk
