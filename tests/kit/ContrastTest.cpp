// Every ink is read on every surface that it is written on, in both appearances, by the WCAG measure: 4.5 : 1 for
// every text that tells something, captions, placeholders, problems and "copied" included. Only disabled text is
// fainter.
#include "kit/Kit.h"
#include "kit/icons/AgentStyle.h"
#include "kit/icons/Icons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace zelk;

namespace {

/// From the opaque colour at the bottom up.
using Surface = std::vector<Color>;

QColor flattened(const Surface& layers)
{
    QColor below = layers.front().resolved();
    for (const Color& layer : layers) {
        const QColor top = layer.resolved();
        const auto mix = [&](float over, float under) { return over * top.alphaF() + under * (1 - top.alphaF()); };
        below = QColor::fromRgbF(
            mix(top.redF(), below.redF()), mix(top.greenF(), below.greenF()), mix(top.blueF(), below.blueF()));
    }
    return below;
}

double luminance(const QColor& color)
{
    const auto linear = [](float channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

double contrast(const QColor& one, const QColor& other)
{
    const double first = luminance(one);
    const double second = luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

double contrast(Color ink, const Surface& surface)
{
    const QColor ground = flattened(surface);
    Surface written = surface;
    written.push_back(ink);
    return contrast(flattened(written), ground);
}

struct Writing {
    const char* what;
    Color ink;
    double least;
    /// Under a request's or an entry's title, where the wash is strongest, lie only titles and their subtitles.
    bool underTitles = true;
};

constexpr Writing inks[] = {
    {"body", Ink::primary, 4.5},
    {"secondary", Ink::secondary, 4.5},
    {"caption or placeholder", Ink::tertiary, 4.5, false},
    {"a problem", Ink::red, 4.5, false},
    {"what is done", Ink::green, 4.5, false},
};

struct Ground {
    QString name;
    Surface layers;
    bool underTitles = false;
    bool selected = false;
};

// Where the request windows and the entry page have words over their wash of colour, at its strongest.
constexpr double requestWash = 0.3;
constexpr double pageWash = 0.28;
// A copy card, and the command in a request window, lie lower down, where the wash has faded this far.
constexpr double copyCardWash = 0.12;
constexpr double commandWash = 0.2;

const QStringList agents{"claude", "codex", "gemini", "cursor", "you", "someone else"};
const std::pair<const char*, Color> tints[] = {{"red", Tint::red}, {"orange", Tint::orange}, {"yellow", Tint::yellow},
    {"green", Tint::green}, {"teal", Tint::teal}, {"blue", Tint::blue}, {"indigo", Tint::indigo},
    {"purple", Tint::purple}, {"pink", Tint::pink}, {"gray", Tint::gray}, {"neutral", Color(Icons::neutral)}};

QList<Ground> grounds()
{
    using namespace Palette;
    QList<Ground> all{
        {"window", {window}},
        {"sidebar", {sidebar}},
        {"menu, tooltip or popover", {raised}},
        {"card", {window, card}},
        {"card on the sidebar", {sidebar, card}},
        {"field", {window, field}},
        {"field in a card", {window, card, field}},
        {"field on the sidebar", {sidebar, field}},
        {"field in a popover", {raised, field}},
        {"hovered row", {window, hover}},
        {"hovered row in a card", {window, card, hover}},
        {"hovered menu item", {raised, hover}},
        {"pressed menu item", {raised, Ink::quaternary}},
        {"selected sidebar row", {sidebar, selectedRow}},
        {"selected sidebar row, list focused", {sidebar, focusedRow}},
        {"selected pill", {window, track, knob}},
        {"pill", {window, track}},
        {"selected text", {window, selection}, false, true},
        {"selected text in a card", {window, card, selection}, false, true},
    };
    for (const QString& agent : agents) {
        const Color wash(AgentStyle::color(agent));
        all.append({"request wash of " + agent, {window, wash.opacity(requestWash)}, true});
        all.append({"faded request wash of " + agent, {window, wash.opacity(copyCardWash)}});
    }
    for (const auto& [name, tint] : tints) {
        all.append({QString("page wash of ") + name, {window, tint.opacity(pageWash)}, true});
        all.append({QString("hovered copy card of ") + name, {window, tint.opacity(copyCardWash), tint.opacity(0.15)}});
    }
    return all;
}

struct Case {
    QString where;
    Writing writing;
    Surface surface;
};

QList<Case> specialCases()
{
    QList<Case> all{
        {"a primary button", {"label", Palette::window, 4.5}, {Palette::window, Ink::full.opacity(0.9)}},
        {"the selected tab", {"label", Ink::accent, 4.5}, {Palette::sidebar, Palette::field}},
        {"an entry's command", {"its own blank", Ink::teal, 4.5},
            {Palette::window, Tint::teal.opacity(copyCardWash), Palette::card, Tint::teal.opacity(0.14)}},
        {"an entry's command", {"another blank", Ink::secondary, 4.5},
            {Palette::window, Tint::teal.opacity(copyCardWash), Palette::card, Palette::field}},
    };
    for (const QString& agent : agents) {
        all.append({"the command of " + agent, {"a blank to fill in", Ink::orange, 4.5},
            {Palette::window, Color(AgentStyle::color(agent)).opacity(commandWash), Palette::card}});
    }
    // Warnings are written on windows, in cards and menus, and in a request window's last minute over its wash.
    for (const Ground& ground : grounds()) {
        if (!ground.name.startsWith("page wash") && !ground.name.startsWith("hovered copy card") && !ground.selected)
            all.append({ground.name, {"a warning", Ink::orange, 4.5}, ground.layers});
    }
    return all;
}

struct Contrast : testing::TestWithParam<Appearance> {
    void SetUp() override { Theme::force(GetParam()); }
    void TearDown() override { Theme::force(std::nullopt); }
};

TEST_P(Contrast, EveryInkReadsOnEverySurface)
{
    for (const Ground& ground : grounds()) {
        for (const Writing& writing : inks) {
            // What is not written there still reads as large text would.
            const bool written = (writing.underTitles || !ground.underTitles)
                && ((writing.ink != Ink::red && writing.ink != Ink::green) || !ground.selected);
            EXPECT_GE(contrast(writing.ink, ground.layers), written ? writing.least : 3)
                << writing.what << " on " << ground.name.toStdString();
        }
    }
    for (const Case& special : specialCases()) {
        EXPECT_GE(contrast(special.writing.ink, special.surface), special.writing.least)
            << special.writing.what << " in " << special.where.toStdString();
    }
}

TEST_P(Contrast, TheThreeInksStayApart)
{
    // A dark window's light washes and selections leave the three of them less room than a light one's.
    const double step = Theme::isDark() ? 1.15 : 1.2;
    for (const Ground& ground : grounds()) {
        const double body = contrast(Ink::primary, ground.layers);
        const double secondary = contrast(Ink::secondary, ground.layers);
        const double tertiary = contrast(Ink::tertiary, ground.layers);
        EXPECT_GT(body, secondary * step) << ground.name.toStdString();
        if (!ground.underTitles)  // where captions are written
            EXPECT_GT(secondary, tertiary * step) << ground.name.toStdString();
    }
}

TEST(Contrast, IsMeasuredAsWcagDoes)
{
    EXPECT_NEAR(contrast(Qt::black, Qt::white), 21, 1e-9);
    EXPECT_NEAR(contrast(QColor(0x777777), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(contrast(Color::grey(0, 0.5), Surface{Tint::white}),
        contrast(QColor::fromRgbF(0.5, 0.5, 0.5), Qt::white), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Appearances, Contrast, testing::Values(Appearance::light, Appearance::dark),
    [](const auto& info) { return info.param == Appearance::light ? "Light" : "Dark"; });

}  // namespace
