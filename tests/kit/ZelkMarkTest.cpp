#include "kit/icons/ZelkMark.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

TEST(ZelkMark, FillsItsGridAndIsCutOutOfASquareWhenActive)
{
    QPainterPath letters;
    ZelkMark::letters(1470, {596.5, 37}, letters);
    EXPECT_EQ(letters.boundingRect(), QRectF(41, -698, 1111, 1470));

    // Beside the letters, and in the stem of the lower k.
    const auto alphas = [](bool active, bool faded) {
        const QImage image = ZelkMark::menuBar(active, faded).pixmap(64).toImage();
        return std::pair(qAlpha(image.pixel(5, 32)), qAlpha(image.pixel(active ? 15 : 11, 45)));
    };
    EXPECT_EQ(alphas(false, false), std::pair(0, 255));
    EXPECT_EQ(alphas(true, false), std::pair(255, 0));
    EXPECT_NEAR(alphas(true, true).first, 102, 1);
    EXPECT_EQ(qAlpha(ZelkMark::applicationIcon().pixmap(64).toImage().pixel(32, 8)), 255);
}

TEST(ZelkMark, ReadsOutlinesUpToTheFirstThingThatItDoesNotKnow)
{
    const std::pair<QString, QPointF> endings[] = {{"M10-20", {10, -20}}, {"1 2 3 4H7", {7, 4}}, {"M1 2V.", {1, 0}},
        {"M1 2Q3 4 5 6 7", {5, 6}}, {"M1 2L3 4l5 6L7 8", {3, 4}}, {"M1 2L3 4Z5 6", {1, 2}}, {"M1 2L3 4ZM5 6", {5, 6}}};
    for (const auto& [outline, end] : endings) {
        QPainterPath path;
        ZelkMark::append(outline, path, std::identity());
        EXPECT_EQ(path.currentPosition(), end) << qPrintable(outline);
    }
}

}  // namespace
}  // namespace zelk
