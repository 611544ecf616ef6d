// The error of every service call and of the application's own refusals.
#pragma once

#include <QString>

#include <exception>

namespace zelk {

/// Callers test `code`; the user is shown `message` alone.
struct ZelkError : std::exception {
    ZelkError(QString code, QString message)
        : code(std::move(code))
        , message(std::move(message))
    {
    }

    const char* what() const noexcept override { return "ZelkError"; }

    QString code;
    QString message;
};

}  // namespace zelk
