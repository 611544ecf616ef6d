// The line protocol between the application and the service: one compact JSON object a line.
#pragma once

#include "core/Json.h"
#include "core/ZelkError.h"

#include <QByteArray>

namespace zelk::Wire {

QByteArray request(qint64 id, const QString& op, const QJsonObject& args);
QByteArray success(qint64 id, const QJsonValue& result);
QByteArray failure(qint64 id, const ZelkError& error);
QByteArray event(const QString& name, const QJsonObject& data);

/// Cuts a stream into messages, in time linear in its length however it is split.
class Reader {
public:
    /// The messages that these bytes complete. A line that is no JSON object is dropped; bytes that are no UTF-8
    /// are read as U+FFFD.
    QList<Json> feed(QByteArrayView bytes);

private:
    QByteArray m_unfinished;
};

}  // namespace zelk::Wire
