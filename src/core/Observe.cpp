/*
 * Links observables to the observers that read them, and runs watchers again when those change. A
 * `Reading` puts its observer on top of `readers`, and `track` records the link on both sides.
 * `notify` only queues watchers; the outermost `Batch` runs them as it closes. Links are dropped
 * before each new reading, so only the latest reads count.
 */
#include "core/Observe.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace zelk {
namespace {

class Watcher;

// A null entry means that reads are credited to nobody.
std::vector<Observer*> readers;  // the last is reading now
int openBatches = 0;
quint64 watchersMade = 0;
std::map<quint64, Watcher*> dueWatchers;  // by age

class Watcher final : public QObject, private Observer {
public:
    Watcher(QObject* owner, std::function<void()> effect)
        : QObject(owner)
        , m_effect(std::make_shared<std::function<void()>>(std::move(effect)))
    {
    }

    ~Watcher() override { stop(); }

    void run()
    {
        const auto effect = m_effect;  // it may destroy its own owner
        const Reading reading(this);
        (*effect)();
    }

    void stop()
    {
        // Needed besides dropping the sources: an effect that is stopped while it runs may still
        // read, and so gain new ones.
        m_stopped = true;
        forgetSources();
        // Also runs on destruction, so the queue never keeps a pointer to a watcher that is gone.
        dueWatchers.erase(m_age);
    }

private:
    void sourceChanged() override
    {
        if (!m_stopped)
            dueWatchers.emplace(m_age, this);
    }

    const quint64 m_age = ++watchersMade;
    std::shared_ptr<std::function<void()>> m_effect;
    bool m_stopped = false;
};

}  // namespace

Observable::~Observable()
{
    for (Observer* observer : std::as_const(m_observers))
        observer->m_sources.remove(this);
}

void Observable::track() const
{
    if (readers.empty() || !readers.back())
        return;
    m_observers.insert(readers.back());
    readers.back()->m_sources.insert(this);
}

void Observable::notify() const
{
    // Keeps effects from running inside the loop, where they would alter the set being walked.
    const Batch batch;
    for (Observer* observer : std::as_const(m_observers))
        observer->sourceChanged();
}

Observer::~Observer()
{
    forgetSources();
    // Replaced and not removed, since each `Reading` still alive will pop one entry.
    std::ranges::replace(readers, this, nullptr);
}

void Observer::forgetSources()
{
    for (const Observable* source : std::exchange(m_sources, {}))
        source->m_observers.remove(this);
}

Observer::Reading::Reading(Observer* observer)
{
    readers.push_back(observer);
    if (observer)
        observer->forgetSources();
}

Observer::Reading::~Reading()
{
    readers.pop_back();
}

Batch::Batch()
{
    ++openBatches;
}

Batch::~Batch()
{
    // The batch stays open while watchers run, so what they set joins the queue instead of nesting.
    while (openBatches == 1 && !dueWatchers.empty())
        dueWatchers.extract(dueWatchers.begin()).mapped()->run();
    --openBatches;
}

void watch(QObject* owner, std::function<void()> effect)
{
    // What the first run changes waits until that run has ended.
    const Batch batch;
    (new Watcher(owner, std::move(effect)))->run();
}

void stopWatching(QObject* owner)
{
    for (QObject* child : owner->children()) {
        if (auto* watcher = dynamic_cast<Watcher*>(child))
            watcher->stop();
        else
            stopWatching(child);
    }
}

}  // namespace zelk
