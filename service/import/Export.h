// The logins and 2FA codes found in what a password manager or an authenticator exported.
#pragma once

#include "service/otp/Totp.h"

#include <QStringList>

#include <functional>

namespace zelk::service {

struct Export {
    struct Login {
        QString name;
        QStringList addresses;
        QString username;
        QString password;
        QString notes;
        std::optional<Totp> totp;
    };

    /// A code that comes without a password.
    struct Token {
        Totp totp;
        QString site;
        QString username;
    };

    /// Tells the format from the text itself. Fails with a `ZelkError` that says why when nothing can be imported.
    static Export parse(const QString& text);

    /// The code that `read` makes. One that zelk can't do is left out, and the reason is remembered.
    std::optional<Totp> attempt(const std::function<Totp()>& read);
    void addToken(const std::function<Totp()>& read);

    QList<Login> logins;
    QList<Token> tokens;
    std::optional<ZelkError> leftOut;
};

inline ZelkError unreadableExport(const QString& message)
{
    return {"bad_export", message};
}

}  // namespace zelk::service
