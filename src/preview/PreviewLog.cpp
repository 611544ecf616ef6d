/*
 * Turns string lists and JSON objects into bracketed literals and writes prefixed lines to
 * standard error; `literal` and `dictionary` call each other for nested objects.
 */
#include "preview/PreviewLog.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

namespace zelk::PreviewLog {
namespace {

QString literal(const QJsonValue& value)
{
    if (value.isObject())
        return dictionary(value.toObject());
    // A JSON document holds only an array or an object, so a scalar is wrapped and unwrapped:
    // `true` becomes `[true]`, then `true`.
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).sliced(1).chopped(1);
}

}  // namespace

void write(const QString& text)
{
    std::fputs(("preview: " + text + u'\n').toUtf8().constData(), stderr);
}

QString list(const QStringList& items)
{
    QStringList literals;
    for (const QString& item : items)
        literals.append(literal(item));
    return u'[' + literals.join(", ") + u']';
}

QString dictionary(const QJsonObject& object)
{
    QStringList pairs;
    for (const QString& key : object.keys())
        pairs.append(literal(key) + ": " + literal(object[key]));
    return u'[' + (pairs.isEmpty() ? ":" : pairs.join(", ")) + u']';
}

}  // namespace zelk::PreviewLog
