// A KeePass record seen as a zelk entry. What KeePass applications know goes where they look for it; the rest
// goes into the record's custom data, where a missing item stands for the cautious default.
#pragma once

#include "service/kdbx/Record.h"
#include "service/otp/Totp.h"

#include <QJsonObject>

namespace zelk::service {

struct Bypass {
    QDateTime at;
    std::optional<QDateTime> until;
    QString auth;
    QString statement;

    QJsonObject toJson() const;
};

class Entry {
public:
    /// Each is stored as "zelk." and its name, which is also its key on the wire.
    static constexpr std::array flagNames = {"scripts", "quiet", "library"};
    static constexpr std::array listNames = {"apps", "folders", "agents", "commands"};

    explicit Entry(kdbx::Record record)
        : m_record(record)
    {
    }

    kdbx::Record record() const { return m_record; }
    QString id() const { return m_record.id(); }

    /// For a record that another application left untitled, its site or its user name.
    QString name() const;
    QString username() const { return m_record.string("UserName"); }
    QString password() const { return m_record.string("Password"); }
    QString notes() const { return m_record.string("Notes"); }
    QString kind() const;
    QString policy() const;
    QString twoFactor() const { return m_record.data("zelk.two_factor"); }
    /// Whether this is a remembered value that lists must not carry.
    bool secret() const;
    bool flag(const char* name) const;
    QStringList list(const char* name) const;
    QStringList sites() const;
    std::optional<Totp> totp() const { return Totp::tryParse(m_record.string("otp")); }
    /// None once it has ended.
    std::optional<Bypass> bypass() const;
    /// The strings beyond those above: "number", "key", "value", and any that the user added elsewhere.
    QStringList fieldNames() const;
    QString field(const QString& name) const;

    // A setter fails with "bad_request" for a value that it cannot keep exactly.

    void setName(const QString& name);
    void setUsername(const QString& username) { m_record.setString("UserName", username); }
    void setPassword(const QString& password);
    void setNotes(const QString& notes) { m_record.setString("Notes", notes); }
    void setKind(const QString& kind);
    void setPolicy(const QString& policy);
    void setTwoFactor(const QString& method);
    void setSecret(bool secret) { setFlag("shown", !secret); }
    void setFlag(const char* name, bool on);
    void setList(const char* name, const QStringList& items);
    /// A site that stays keeps its full addresses, and an address that is no website is kept too.
    void setSites(const QStringList& sites);
    void setAddresses(const QStringList& addresses);
    void setTotp(const std::optional<Totp>& totp);
    void setBypass(const std::optional<Bypass>& bypass);
    /// An empty text removes the field.
    void setField(const QString& name, const QString& text);

private:
    QStringList addresses() const;

    kdbx::Record m_record;
};

}  // namespace zelk::service
