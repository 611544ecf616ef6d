// How long the service waits for each kind of answer. The times live in the service.
#pragma once

#include "core/Observe.h"
#include "core/Task.h"

#include <QMap>

namespace zelk {

class Waits : public std::enable_shared_from_this<Waits> {
public:
    /// By the service's keys, known to us or not. Empty until they are loaded, and when they cannot be.
    Property<QMap<QString, qint64>> seconds;

    Task<> load();
    /// Sends every time, not just this one. When the service refuses, its own values come back.
    Task<> set(QString key, qint64 value);

    /// The usual times, and after them the key's own when it is an odd one.
    QList<qint64> choices(const QString& key) const;
    /// "1 minute", "1.5 minutes".
    static QString title(qint64 seconds);
};

}  // namespace zelk
