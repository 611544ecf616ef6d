#include "core/Wire.h"

#include <QJsonDocument>

namespace zelk::Wire {
namespace {

QByteArray line(const QJsonObject& message)
{
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

}  // namespace

QByteArray request(qint64 id, const QString& op, const QJsonObject& args)
{
    return line({{"type", "req"}, {"id", id}, {"op", op}, {"args", args}});
}

QByteArray success(qint64 id, const QJsonValue& result)
{
    return line({{"type", "res"}, {"id", id}, {"ok", true}, {"result", result}});
}

QByteArray failure(qint64 id, const ZelkError& error)
{
    const QJsonObject details{{"code", error.code}, {"message", error.message}};
    return line({{"type", "res"}, {"id", id}, {"ok", false}, {"error", details}});
}

QByteArray event(const QString& name, const QJsonObject& data)
{
    return line({{"type", "event"}, {"event", name}, {"data", data}});
}

QList<Json> Reader::feed(QByteArrayView bytes)
{
    QList<Json> messages;
    for (qsizetype end = 0; (end = bytes.indexOf('\n')) >= 0; bytes = bytes.sliced(end + 1)) {
        m_unfinished.append(bytes.first(end));
        QByteArray line = std::exchange(m_unfinished, {});
        // A request that was dropped for one bad byte would leave its caller waiting for ever.
        if (!QUtf8StringView(line).isValidUtf8())
            line = QString::fromUtf8(line).toUtf8();
        if (std::optional<Json> message = Json::parse(line))
            messages.append(std::move(*message));
    }
    m_unfinished.append(bytes);
    return messages;
}

}  // namespace zelk::Wire
