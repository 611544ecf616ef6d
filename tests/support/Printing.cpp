/*
 * Gives GoogleTest readable output for Qt values and adds literals for JSON. The `PrintTo`
 * overloads sit in the global namespace, as the Qt types do, because GoogleTest finds them by
 * argument-dependent lookup.
 */
#include "support/Printing.h"

#include <QJsonDocument>

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"' << bytes.toStdString() << '"';
}

void PrintTo(const QDateTime& time, std::ostream* out)
{
    *out << time.toString(Qt::ISODateWithMs).toStdString();
}

// A document holds an array or an object, not a bare value, so the value is wrapped and the
// brackets are cut off again: `[true]` prints as `true`.
void PrintTo(const QJsonValue& value, std::ostream* out)
{
    *out << QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).sliced(1).chopped(1).toStdString();
}

void PrintTo(const QJsonObject& object, std::ostream* out)
{
    PrintTo(QJsonValue(object), out);
}

void PrintTo(const QJsonArray& array, std::ostream* out)
{
    PrintTo(QJsonValue(array), out);
}

namespace zelk {
namespace {

QJsonDocument parsed(const char* text, size_t size)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text, qsizetype(size)), &error);
    // `qFatal` ends the whole test program, so a mistyped literal can't pass as empty JSON.
    if (document.isNull())
        qFatal("%s in %s", qPrintable(error.errorString()), text);
    return document;
}

}  // namespace

QJsonObject operator""_json(const char* text, size_t size)
{
    return parsed(text, size).object();
}

QJsonArray operator""_jsonArray(const char* text, size_t size)
{
    return parsed(text, size).array();
}

}  // namespace zelk
