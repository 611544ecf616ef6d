/*
 * Times the painting of single card frames into an image, once for a turning card and once for a
 * card that changes brand and number. Both hand `paintFrames` a function that prepares each step.
 */
#include "bench/Figure.h"
#include "kit/cards/CardScene.h"

namespace zelk {
namespace {

/// Paints frames as a window at scale 1 does, each after `move` has taken the card a step further.
void paintFrames(benchmark::State& state, const std::function<CardPose(CardScene&, double progress)>& move)
{
    constexpr int frames = 36;
    CardScene scene(340);
    scene.card = CardDetails{"Visa", "4242424242424242", "", "Everyday", "Ada Lovelace", "08/29", "123"};
    const QMargins reach = scene.reach();
    // The image is larger than the card by its reach on each side, and the card is painted at that
    // offset, so nothing it draws outside its own size is cut off.
    QImage window(scene.size().grownBy(reach), QImage::Format_RGB32);
    int frame = 0;
    for (auto _ : state) {
        window.fill(Qt::white);
        QPainter painter(&window);
        // Frame 9 has the progress 9 / 36 = 0.25, and frame 36 starts again at 0, so 1 is never
        // reached. `move` runs before `paint` does, so its changes to the scene show in the same
        // frame.
        scene.paint(painter, QPointF(reach.left(), reach.top()), move(scene, double(frame++ % frames) / frames));
    }
}

void turningCard(benchmark::State& state)
{
    paintFrames(state, [](CardScene&, double progress) { return CardPose{180 * progress, {progress - 0.5, 0.2}, 1}; });
    timeFigure(state, "one frame of the turning card", 8);
}
BENCHMARK(turningCard);

void changingBrand(benchmark::State& state)
{
    paintFrames(state, [](CardScene& scene, double progress) {
        scene.brandChange = {"Mastercard", progress};
        scene.numberChange = {CardDetails().numberLine(), progress};
        return CardPose();
    });
    timeFigure(state, "one frame of a card whose brand and number change", 16);
}
BENCHMARK(changingBrand);

}  // namespace
}  // namespace zelk
