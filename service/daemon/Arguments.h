// A request's arguments, read strictly: skipping a value of the wrong type would report a lost change as saved.
#pragma once

#include "core/Json.h"

namespace zelk::service {

/// Each reader gives none for a key that is missing or null, and fails with "bad_request" for any other mismatch.
class Arguments {
public:
    explicit Arguments(Json json)
        : m_json(std::move(json))
    {
    }

    std::optional<QString> text(Json::Key key) const { return checked(key, m_json.text(key), "a text"); }
    std::optional<bool> flag(Json::Key key) const { return checked(key, m_json.flag(key), "true or false"); }
    std::optional<qint64> integer(Json::Key key) const { return checked(key, m_json.integer(key), "a whole number"); }
    std::optional<QDateTime> date(Json::Key key) const { return checked(key, m_json.date(key), "a date"); }
    std::optional<Arguments> object(Json::Key key) const;
    std::optional<QStringList> texts(Json::Key key) const;
    std::optional<QList<qint64>> integers(Json::Key key) const;
    std::optional<QList<Json>> objects(Json::Key key) const;

    QString requiredText(Json::Key key) const;
    Arguments requiredObject(Json::Key key) const;

    const QJsonObject& raw() const { return m_json.raw(); }

private:
    [[noreturn]] static void refuse(Json::Key key, const char* expected);

    template <typename Value>
    std::optional<Value> checked(Json::Key key, std::optional<Value> value, const char* expected) const
    {
        if (!value && m_json.has(key) && !m_json.value(key).isNull())
            refuse(key, expected);
        return value;
    }

    Json m_json;
};

}  // namespace zelk::service
