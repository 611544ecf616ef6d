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

    /// What was left out for one reason: "left out 2 codes: zelk only does time-based codes".
    struct LeftOut {
        QString noun;
        /// Follows the count and the noun.
        QString why;
        qsizetype count = 0;
        /// Where in the text, when that tells the user which ones.
        QList<qsizetype> lines;
    };

    /// Tells the format from the text itself. Fails with a `ZelkError` that says why when nothing can be imported.
    static Export parse(const QString& text);

    /// The code that `read` makes. One that zelk can't do is left out, and the reason is counted.
    std::optional<Totp> attempt(const std::function<Totp()>& read);
    void addToken(const std::function<Totp()>& read);
    /// Counts a piece that holds nothing to import, for the user to hear of.
    void leaveOut(const QString& noun, const QString& why, std::optional<qsizetype> line = {});
    /// A sentence for each reason, in the order in which they first came up.
    QStringList leftOutSentences() const;

    QList<Login> logins;
    QList<Token> tokens;
    QList<LeftOut> leftOut;
};

inline ZelkError unreadableExport(const QString& message)
{
    return {"bad_export", message};
}

}  // namespace zelk::service
