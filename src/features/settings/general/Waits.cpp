/*
 * Mirrors the service's wait times: load() replaces the whole map, and set() changes one entry
 * locally before sending them all.
 */
#include "features/settings/general/Waits.h"

#include "engine/Engine.h"

#include <QLocale>

namespace zelk {

Task<> Waits::load()
{
    const auto self = shared_from_this();
    const Json reply = (co_await Engine::shared().callQuietly("waits")).toObject();
    QMap<QString, qint64> loaded;
    for (const QString& key : reply.raw().keys()) {
        const QJsonValue value = reply.raw()[key];
        // The two defaults differ only when the value is not a whole number. One such value
        // empties the whole map, which also hides the section.
        if (value.toInteger(0) != value.toInteger(1)) {  // no whole number
            loaded.clear();
            break;
        }
        loaded.insert(key, value.toInteger());
    }
    seconds = loaded;
}

Task<> Waits::set(QString key, qint64 value)
{
    const auto self = shared_from_this();
    seconds.update([&](auto& times) { times.insert(key, value); });
    QJsonObject all;
    for (const auto& [name, time] : seconds.peek().asKeyValueRange())
        all.insert(name, time);
    // The new time is already on show, so a refusal needs a reload to undo it.
    if ((co_await Engine::shared().callQuietly("set_waits", {{"waits", all}})).isUndefined())
        co_await load();
}

QList<qint64> Waits::choices(const QString& key) const
{
    QList<qint64> times;
    for (const int minutes : {1, 2, 3, 5, 10, 15, 30, 60})
        times.append(minutes * 60);
    // A stored 90 seconds is not among the usual times, so it is added last and title() gives "1.5
    // minutes".
    if (seconds().contains(key) && !times.contains(seconds()[key]))
        times.append(seconds()[key]);
    return times;
}

QString Waits::title(qint64 seconds)
{
    return seconds == 60 ? "1 minute"
                         : QString::number(double(seconds) / 60, 'f', QLocale::FloatingPointShortest) + " minutes";
}

}  // namespace zelk
