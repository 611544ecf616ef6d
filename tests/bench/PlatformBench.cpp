/*
 * Times the construction of the Linux platform without a system bus, and the search for one
 * application among 400 desktop entries.
 */
#include "bench/Figure.h"
#include "platform/linux/DesktopEntries.h"
#include "platform/linux/LinuxPlatform.h"
#include "support/Sandbox.h"

namespace zelk {
namespace {

void startWithoutADesktop(benchmark::State& state)
{
    Sandbox home;
    // This address leads to no bus, so the machine's own daemons stay out of the figure.
    home.setEnv("DBUS_SYSTEM_BUS_ADDRESS", "disabled:");
    for (auto _ : state)
        const LinuxPlatform platform;
    timeFigure(state, "the platform starts with no bus or daemon", 50);
}
BENCHMARK(startWithoutADesktop);

void findAmongManyApplications(benchmark::State& state)
{
    const Sandbox home;
    QByteArray entry = "[Desktop Entry]\nType=Application\nName=An Application\nExec=program %U\n";
    // 200 translated comments make each file about 12 kB long.
    for (int line = 0; line < 200; ++line)
        entry += "Comment[l" + QByteArray::number(line) + "]=what the application does, in one more language\n";
    for (int number = 0; number < 400; ++number)
        home.write(QString(".local/share/applications/application-%1.desktop").arg(number), entry);

    // A new DesktopEntries in each iteration, so that nothing an earlier one held in itself is
    // reused.
    for (auto _ : state)
        benchmark::DoNotOptimize(DesktopEntries().find("application-7"));
    timeFigure(state, "the first look at 400 installed applications", 50);
}
BENCHMARK(findAmongManyApplications);

}  // namespace
}  // namespace zelk
