// What a service answers when it has read an export.
#pragma once

#include <QJsonArray>
#include <QJsonObject>

namespace zelk {

inline QJsonObject foundLogin(int index, const QString& name, bool exists = false)
{
    return {{"index", index}, {"name", name}, {"exists", exists}};
}

inline QJsonObject foundCode(const QString& issuer, bool exists = false)
{
    return {{"uri", "otpauth://totp/" + issuer}, {"issuer", issuer}, {"code", "123456"}, {"exists", exists}};
}

inline QJsonObject found(const QJsonArray& logins, const QJsonArray& tokens = {})
{
    return {{"logins", logins}, {"tokens", tokens}};
}

}  // namespace zelk
