/*
 * Reads the arguments that hold lists or objects, and those a request can't do without. Each
 * optional reader passes its result to checked, which lets a missing or null key through as none
 * and throws for a value that didn't fit. The required readers build on these and throw for none
 * as well.
 */
#include "service/daemon/Arguments.h"

#include "service/Errors.h"

namespace zelk::service {

std::optional<Arguments> Arguments::object(Json::Key key) const
{
    const std::optional<Json> json = checked(key, m_json.object(key), "an object");
    return json ? std::optional(Arguments(*json)) : std::nullopt;
}

std::optional<QStringList> Arguments::texts(Json::Key key) const
{
    const QJsonValue value = m_json.value(key);
    const QStringList texts = m_json.texts(key);
    // The list counts only if it has as many texts as the array has elements. Two texts out of
    // three elements are refused as a whole.
    const bool complete = value.isArray() && value.toArray().size() == texts.size();
    return checked(key, complete ? std::optional(texts) : std::nullopt, "a list of texts");
}

std::optional<QList<qint64>> Arguments::integers(Json::Key key) const
{
    const QJsonValue value = m_json.value(key);
    QList<qint64> numbers;
    for (const QJsonValue element : value.toArray()) {
        // toInteger gives back its default for anything but a whole number. For 7 both calls give
        // 7, but for 2.5 they give 0 and 1, so it is skipped and the sizes below differ.
        if (element.toInteger(0) == element.toInteger(1))
            numbers.append(element.toInteger());
    }
    const bool complete = value.isArray() && value.toArray().size() == numbers.size();
    return checked(key, complete ? std::optional(numbers) : std::nullopt, "a list of whole numbers");
}

std::optional<QList<Json>> Arguments::objects(Json::Key key) const
{
    return checked(key, Json::list(m_json.value(key)), "a list of objects");
}

QString Arguments::requiredText(Json::Key key) const
{
    // A wrong type has already thrown inside text, so refuse is reached for a missing or null key.
    if (std::optional<QString> found = text(key))
        return *found;
    refuse(key, "a text");
}

Arguments Arguments::requiredObject(Json::Key key) const
{
    if (std::optional<Arguments> found = object(key))
        return *found;
    refuse(key, "an object");
}

void Arguments::refuse(Json::Key key, const char* expected)
{
    throw badRequest(QString("`%1` must be %2").arg(QString::fromUtf8(key), expected));
}

}  // namespace zelk::service
