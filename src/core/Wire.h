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

/// Cuts a stream into messages, in time linear in its length however it is split, and in bounded memory.
class Reader {
public:
    /// Far above any message of either side: the list of a vault of 10,000 entries, the longest, is some 2 MB.
    static constexpr qsizetype longestLine = qsizetype(64) << 20;

    /// A line that was longer than that, nested too deep to read or no single JSON object, as far as the outermost
    /// keys of each object in it tell which message it was, so that a request can still be answered.
    struct Refusal {
        QString type;
        std::optional<qint64> id;
        ZelkError error;  // "bad_request", saying why
    };

    /// The messages that these bytes complete. A line that is no single JSON object is refused, or dropped when it
    /// doesn't say which message it was; bytes that are no UTF-8 are read as U+FFFD.
    QList<Json> feed(QByteArrayView bytes);
    /// The lines that `feed` refused since this was last asked.
    QList<Refusal> takeRefusals() { return std::exchange(m_refusals, {}); }

private:
    /// Finds "type" and "id" among the outermost keys of each object of a line, or of a list that the line holds,
    /// without keeping what lies between them.
    struct Outline {
        struct Message {
            QByteArray type;
            std::optional<qint64> id;
        };

        void feed(QByteArrayView bytes);

        QList<Message> messages;

        int depth = 0;
        int outermost = 1;  // the depth inside an outermost object
        bool inObject = false;
        bool inText = false;
        bool escaped = false;
        bool atKey = false;
        bool inKey = false;
        bool inType = false;
        QByteArray key;
        QByteArray number;
    };

    void refuse(const Outline& outline, const QString& why);

    QByteArray m_unfinished;
    bool m_tooLong = false;
    Outline m_outline;
    QList<Refusal> m_refusals;
};

}  // namespace zelk::Wire
