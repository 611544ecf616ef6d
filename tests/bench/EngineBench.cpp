/*
 * Measures three heavy jobs outside the windows: decoding a long list of entries, reloading after
 * a flood of change events, and finding a QR code on a crowded screen.
 */
#include "bench/Figure.h"
#include "support/QRPicture.h"
#include "support/World.h"
#include "system/QR.h"

#include <QPainter>

using namespace zelk;

namespace {

QJsonArray logins(int count)
{
    QJsonArray entries;
    for (int index = 0; index < count; ++index) {
        const QString name = "site" + QString::number(index);
        entries.append(
            QJsonObject{{"id", "id-" + name}, {"name", name}, {"kind", "login"}, {"username", "ada@example.com"},
                {"sites", QJsonArray{name + ".example"}}, {"policy", "auto"}, {"has_password", true},
                {"fields", QJsonArray{"password", "username"}}, {"modified", "2026-01-02T03:04:05Z"}});
    }
    return entries;
}

void decodeEntries(benchmark::State& state)
{
    // Built once outside the loop, so that encoding the reply isn't part of the time.
    const QByteArray line = Wire::success(1, logins(10'000));
    World world;
    for (auto _ : state) {
        // Emptied so that every round stores into an empty list, as the first does.
        world.engine.entries = QList<Entry>();
        const Json reply = Wire::Reader().feed(line).first();
        world.engine.entries = decodeAll<Entry>(reply.objects("result"));
    }
    timeFigure(state, "a reply of 10,000 entries, decoded and stored", 100);
}
BENCHMARK(decodeEntries);

void burstOfChanges(benchmark::State& state)
{
    World world;
    world.openVault(logins(100));
    for (auto _ : state) {
        // The 1,000 events go out in a single write, and `settle` then lets the app deal with
        // them. The figure is the number of `entries` requests that result.
        world.service.write(Wire::event("changed", {}).repeated(1000));
        world.service.settle();
    }
    valueFigure(
        state, "reloads after a burst of 1,000 changes", double(world.service.argsOf("entries").size()), 10, "");
}
// The requests add up over the iterations, so a second one would raise the figure.
BENCHMARK(burstOfChanges)->Iterations(1);

void searchScreen(benchmark::State& state)
{
    QImage screen(3840, 2160, QImage::Format_RGB32);
    screen.fill(Qt::white);
    QPainter painter(&screen);
    for (int y = 20; y < screen.height(); y += 20)
        painter.drawText(0, y, QString("a screen full of text, which is the hardest kind to search. ").repeated(12));
    // Drawn after the text, so that the code lies whole on top of it.
    painter.drawImage(3000, 1500, qrPicture("otpauth://totp/zelk?secret=AAAAAAAA"));
    painter.end();
    for (auto _ : state) {
        // A search that misses the code, or finds something besides it, makes the benchmark fail,
        // since its time would say nothing.
        if (QR::decode(screen).size() != 1)
            state.SkipWithError("the code was not found");
    }
    timeFigure(state, "a 3840 × 2160 picture searched for QR codes", 300);
}
BENCHMARK(searchScreen);

}  // namespace
