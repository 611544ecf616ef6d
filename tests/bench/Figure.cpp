/*
 * Writes a row's name, unit and limit into the benchmark's label and counters, and reads a
 * process's memory and processor time from the Linux kernel.
 */
#include "bench/Figure.h"

#include "support/Sandbox.h"

#include <QEventLoop>
#include <QTimer>

#include <ctime>
#include <unistd.h>

namespace zelk {
namespace {

double processorSeconds(long long pid)
{
    clockid_t clock = {};
    timespec used = {};
    clock_getcpuclockid(pid_t(pid), &clock);
    clock_gettime(clock, &used);
    return double(used.tv_sec) + double(used.tv_nsec) / 1e9;
}

}  // namespace

void timeFigure(benchmark::State& state, const std::string& name, double limitMs)
{
    state.SetLabel(name + "|ms");
    state.counters["limit"] = limitMs;
}

void valueFigure(benchmark::State& state, const std::string& name, double value, double limit, const std::string& unit)
{
    state.SetLabel(name + "|" + unit);
    state.counters["value"] = value;
    state.counters["limit"] = limit;
}

double residentMegabytes(long long pid)
{
    // The second field of statm counts resident pages: 25,600 pages of 4,096 bytes make 100 MB.
    // There is no /proc/0, so 0 becomes this process's own id.
    const QByteArray pages = contentsOf(QString("/proc/%1/statm").arg(pid ? pid : getpid())).split(' ').value(1);
    return pages.toDouble() * double(getpagesize()) / (1024 * 1024);
}

double corePercent(std::chrono::milliseconds span, long long pid)
{
    const double before = processorSeconds(pid);
    QEventLoop loop;
    QTimer::singleShot(span, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    // 0.06 s of processor time, summed over the threads of the process, in a span of 3 s gives 2.
    // Several busy threads can pass 100.
    return 100 * (processorSeconds(pid) - before) / std::chrono::duration<double>(span).count();
}

}  // namespace zelk
