/*
 * Measures what it costs to go from one entry's page to the next in a large vault, in time and in
 * memory. Both benchmarks use `Pane`, whose constructor fills the vault, shows a window and visits
 * some pages, so that what is loaded just once isn't counted.
 */
#include "bench/Figure.h"
#include "features/entry/EntryPage.h"
#include "kit/Kit.h"
#include "support/ShellWorld.h"
#include "support/Ui.h"

using namespace zelk;

namespace {

/// A vault of 10,000 entries of every kind, and a pane that shows one of them.
struct Pane : ShellWorld {
    Pane()
    {
        QJsonArray entries;
        QJsonObject codes;
        for (int index = 0; index < count; ++index) {
            const QString id = QString::number(index);
            // The kinds take turns by index, so neighbouring entries differ in kind.
            const Kind kind = allKinds[size_t(index) % allKinds.size()];
            QJsonObject entry{{"id", id}, {"name", "Entry " + id}, {"kind", rawValue(kind)}, {"has_password", true},
                {"username", "ada@example.com"}, {"sites", QJsonArray{"site" + id + ".example"}},
                {"modified", "2026-01-02T03:04:05Z"}};
            if (kind == Kind::card)
                entry["card"] = QJsonObject{{"brand", "Visa"}, {"last4", id.right(4)}, {"expiry", "08/28"}};
            if (kind == Kind::login) {
                entry["totp"] = QJsonObject();
                codes[id] = QJsonObject{{"code", "492817"}};
            }
            entries.append(entry);
        }
        // Set before the vault opens, so that the codes are there for whoever asks for them from
        // then on.
        service.reply("codes", codes);
        openVault(entries);
        const auto page = [](const QString& id) { return entryPage(id); };
        window = Ui::show(vstack(switchOn([this] { return selected(); }, page)).fill(), QSize(730, 680));
        for (size_t warming = 0; warming < 2 * allKinds.size(); ++warming)
            selectNext();
    }

    void selectNext()
    {
        // 997 and 10,000 have no common factor, so no entry comes up twice within 10,000 visits.
        // The first ids are 997 and 1994, and the eleventh is 10967 % 10000 = 967.
        selected = QString::number(++visits * 997 % count);
        flushEvents();
        // Paints at once instead of waiting for a later event, so the painting falls within the
        // measured step.
        window->widget()->repaint();
    }

    static constexpr int count = 10'000;
    int visits = 0;
    Property<QString> selected{"0"};
    // Declared last and so destroyed first, while the `selected` that its content reads still
    // exists.
    std::optional<Ui> window;
};

void selectEntry(benchmark::State& state)
{
    Pane pane;
    for (auto _ : state)
        pane.selectNext();
    timeFigure(state, "an entry's page built and painted, at 10,000 entries", 30);
}
BENCHMARK(selectEntry)->Iterations(120);

void visitPages(benchmark::State& state)
{
    Pane pane;
    const double before = residentMegabytes();
    for (auto _ : state)
        pane.selectNext();
    pane.service.settle();
    valueFigure(state, "memory gained by visiting 500 entries' pages", residentMegabytes() - before, 5, "MB");
}
// The count matches the 500 in the figure's name, and the step in `selectNext` makes them 500
// different entries.
BENCHMARK(visitPages)->Iterations(500);

}  // namespace
