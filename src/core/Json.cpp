/*
 * Parses bytes into JSON objects and reads typed values out of them. Each reader looks up the raw
 * value, checks its type and gives none on a mismatch; a missing key is an undefined value and
 * fails the same check. Lists are all or nothing: one element of the wrong type refuses the whole
 * list.
 */
#include "core/Json.h"

#include "core/Dates.h"

namespace zelk {

QJsonDocument Json::document(const QByteArray& bytes)
{
    // Qt drops U+FEFF from the front of a string unless it is escaped.
    constexpr QByteArrayView mark = "\xEF\xBB\xBF";
    // The search starts at 1 because a mark at the very front lies outside any string, where an
    // escape would be a syntax error. A hit also proves that there is a first byte to split off
    // below.
    if (bytes.indexOf(mark, 1) < 0)
        return QJsonDocument::fromJson(bytes);
    return QJsonDocument::fromJson(bytes.first(1) + bytes.sliced(1).replace(mark, "\\ufeff"));
}

std::optional<Json> Json::parse(const QByteArray& bytes)
{
    const QJsonDocument document = Json::document(bytes);
    return document.isObject() ? std::optional<Json>(document.object()) : std::nullopt;
}

std::optional<Json> Json::from(const QJsonValue& value)
{
    return value.isObject() ? std::optional<Json>(value.toObject()) : std::nullopt;
}

std::optional<QList<Json>> Json::list(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    QList<Json> objects;
    objects.reserve(array.size());
    for (const QJsonValue element : array) {
        if (!element.isObject())
            return std::nullopt;
        objects.append(element.toObject());
    }
    return objects;
}

std::optional<QString> Json::text(Key key) const
{
    const QJsonValue found = value(key);
    return found.isString() ? std::optional(found.toString()) : std::nullopt;
}

std::optional<bool> Json::flag(Key key) const
{
    const QJsonValue found = value(key);
    return found.isBool() ? std::optional(found.toBool()) : std::nullopt;
}

std::optional<double> Json::number(Key key) const
{
    const QJsonValue found = value(key);
    return found.isDouble() ? std::optional(found.toDouble()) : std::nullopt;
}

std::optional<qint64> Json::integer(Key key) const
{
    // What is no whole number gives back the default, whichever is asked for.
    const QJsonValue found = value(key);
    const qint64 whole = found.toInteger(0);
    // Two different defaults expose a failed read: 2.5 gives 0 and then 1, so none, while a real 0
    // or 1 gives itself both times.
    return whole == found.toInteger(1) ? std::optional(whole) : std::nullopt;
}

std::optional<QDateTime> Json::date(Key key) const
{
    // A value that is no string reads as an empty one, which the date pattern refuses.
    return Dates::parse(value(key).toString());
}

std::optional<QStringList> Json::textList(Key key) const
{
    const QJsonValue found = value(key);
    if (!found.isArray())
        return std::nullopt;
    const QJsonArray array = found.toArray();
    QStringList texts;
    texts.reserve(array.size());
    for (const QJsonValue element : array) {
        if (!element.isString())
            return std::nullopt;
        texts.append(element.toString());
    }
    return texts;
}

}  // namespace zelk
