// Puts what an export holds into the vault, and nothing that is there already.
#pragma once

#include "service/import/Export.h"
#include "service/kdbx/Database.h"

#include <QSet>

namespace zelk::service {

class Importer {
public:
    /// Entries in the trash don't count as being there.
    explicit Importer(const kdbx::Database& database);

    /// A login is there when its site (or without one its name), its user name and its password all are.
    bool has(const Export::Login& login) const;
    bool has(const Totp& totp) const { return m_codes.contains(totp.identity()); }

    /// Both answer whether they stored it. The logins of one import come from `withoutRepeats`.
    bool add(kdbx::Database& database, const Export::Login& login, const QString& policy);
    bool add(kdbx::Database& database, const Export::Token& token);

private:
    void remember(kdbx::Record record);

    QSet<QStringList> m_logins;
    QSet<QString> m_codes;
};

/// The export with its repeated logins folded into one each, of which every address, note and code is kept.
Export withoutRepeats(const Export& found);
/// A login's code, for when the login itself won't be stored.
Export::Token tokenOf(const Export::Login& login);

}  // namespace zelk::service
