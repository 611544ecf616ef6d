// The one lenient reader of JSON objects: a key that is missing or of the wrong type takes its default.
#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <optional>
#include <string_view>

namespace zelk {

class Json {
public:
    using Key = std::string_view;

    Json() = default;
    Json(QJsonObject object)
        : m_object(std::move(object))
    {
    }

    /// An object or an array with every string exactly as it was written; a null document for anything else.
    static QJsonDocument document(const QByteArray& bytes);
    /// None unless the bytes are one JSON object.
    static std::optional<Json> parse(const QByteArray& bytes);
    /// None unless the value is an object.
    static std::optional<Json> from(const QJsonValue& value);
    /// None unless the value is an array of nothing but objects.
    static std::optional<QList<Json>> list(const QJsonValue& value);

    std::optional<QString> text(Key key) const;
    std::optional<bool> flag(Key key) const;
    std::optional<double> number(Key key) const;
    std::optional<qint64> integer(Key key) const;
    std::optional<QDateTime> date(Key key) const;
    std::optional<Json> object(Key key) const { return from(value(key)); }

    QString text(Key key, const QString& fallback) const { return text(key).value_or(fallback); }
    bool flag(Key key, bool fallback) const { return flag(key).value_or(fallback); }
    double number(Key key, double fallback) const { return number(key).value_or(fallback); }
    qint64 integer(Key key, qint64 fallback) const { return integer(key).value_or(fallback); }

    /// None unless it is an array of nothing but strings.
    std::optional<QStringList> textList(Key key) const;
    /// Empty unless every element is a string.
    QStringList texts(Key key) const { return textList(key).value_or(QStringList()); }
    /// Empty unless every element is an object.
    QList<Json> objects(Key key) const { return list(value(key)).value_or(QList<Json>()); }

    bool has(Key key) const { return !value(key).isUndefined(); }
    QJsonValue value(Key key) const { return m_object.value(QLatin1StringView(key.data(), qsizetype(key.size()))); }
    const QJsonObject& raw() const { return m_object; }

private:
    QJsonObject m_object;
};

/// The records that `Record::decode` makes of the objects, in order, without those that it refuses.
template <typename Record>
QList<Record> decodeAll(const QList<Json>& objects)
{
    QList<Record> records;
    records.reserve(objects.size());
    for (const Json& object : objects) {
        if (std::optional<Record> record = Record::decode(object))
            records.append(std::move(*record));
    }
    return records;
}

}  // namespace zelk
