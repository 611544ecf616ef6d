/*
 * Draws payment cards for two gallery pages. One shows card faces with full, partial and awkward
 * details, each turning over when clicked; the other freezes a card scene at chosen poses and
 * draws it on a canvas. Both lay their cards out with the same three-column table.
 */
#include "gallery/Gallery.h"
#include "kit/cards/CardScene.h"

namespace zelk {
namespace {

constexpr int width = 340;

const CardDetails everyday{
    .brand = "Visa", .last4 = "4242", .title = "Everyday", .holder = "Ada Lovelace", .expiry = "08/29"};

// The face gets the getter, not a value, and the click writes to the same binding. The details are
// copied, changed and set as a whole, since the write goes through the setter.
View turningOnClick(const CardDetails& details)
{
    const Binding<CardDetails> card = sample(details);
    return CardFace(card.get, width).onClick([=] {
        CardDetails turned = card.get();
        turned.back = !turned.back;
        card.set(turned);
    });
}

/// One moment of a movement, held still.
View still(const CardPose& pose, const std::function<void(CardScene&)>& change = {})
{
    // The paint function holds the shared pointer, so the scene lives as long as the canvas can
    // still be painted.
    const auto scene = std::make_shared<CardScene>(width);
    scene->card = everyday;
    if (change)
        change(*scene);
    // A tilted or raised card draws outside its own box. The canvas grows by that reach, the
    // drawing starts at its left and top, and the negative padding takes the reach off again, so
    // neighbours are spaced as if only the card were there.
    const QMargins reach = scene->reach();
    const QSize size = scene->size().grownBy(reach);
    return canvas(
        [=](QPainter& painter, const QRectF&) { scene->paint(painter, QPointF(reach.left(), reach.top()), pose); })
        .size(size.width(), size.height())
        .padding(-reach.left(), -reach.top(), -reach.right(), -reach.bottom());
}

View table(const Views& cards)
{
    // Three cards of 340 and two gaps of 40 make 1100. The padding comes on top of that.
    return grid({.columns = 3, .spacing = 40, .rowSpacing = 50}, cards).width(3 * width + 80).padding(50, 50, 50, 64);
}

const GalleryPage faces("cards", [] {
    // The odd ones are deliberate extremes: no details but placeholders, a name too long for the
    // card, missing holders, and a title with a tag and "%1" that must appear letter by letter.
    const CardDetails cards[] = {
        everyday,
        {"Mastercard", "5555555555554444", "", "Groceries", "Grace Hopper", "11/27"},
        {"American Express", "", "0005", "Travel", "Katherine Johnson", "01/21", "", true},
        {.placeholders = true},
        {.brand = "Troy", .digits = "979212", .title = "Ev", .holder = "Işıl Öztürk", .placeholders = true},
        {"Discover", "", "1117", "<b>x</b> & %1, a name that is far too long for a card",
            "Hubert Blaine Wolfeschlegelstein Senior", "04/30"},
        {"JCB", "3530111333300000", "", "Tokyo", "", "06/28"},
        {"UnionPay", "6205500000000000004", "", "Shanghai", "Wu Chien-Shiung", "12/31"},
        {"Diners Club", "36227206271667", "", "Dinners"},
        {.brand = "Visa", .back = true},
        {.brand = "American Express", .cvc = "7391", .back = true},
        {.brand = "Discover", .cvc = "204", .back = true},
    };
    Views views;
    for (const CardDetails& card : cards)
        views.append(turningOnClick(card));
    return table(views);
});

const GalleryPage moving("cards-moving", [] {
    return table({still({.lean = {-0.5, -0.5}, .hover = 1}), still({.lean = {0.3, 0.2}, .hover = 1}),
        still({},
            [](CardScene& scene) {
                // Brand and number get the same 0.6, so this still catches both partway through
                // their change.
                scene.brandChange = {"Mastercard", 0.6};
                scene.numberChange = {CardDetails{.last4 = "4213"}.numberLine(), 0.6};
            }),
        still({.turn = 35}), still({.turn = 78}), still({.turn = 130})});
});

}  // namespace
}  // namespace zelk
