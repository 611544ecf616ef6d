// Readable failures for Qt's types, and JSON written as JSON.
#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <ostream>

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
void PrintTo(const QDateTime& time, std::ostream* out);
void PrintTo(const QJsonValue& value, std::ostream* out);
void PrintTo(const QJsonObject& object, std::ostream* out);
void PrintTo(const QJsonArray& array, std::ostream* out);

namespace zelk {

/// `R"({"approved": true})"_json`; a typing mistake ends the test.
QJsonObject operator""_json(const char* text, size_t size);
QJsonArray operator""_jsonArray(const char* text, size_t size);

}  // namespace zelk
