/*
 * Stores logins and tokens as entries unless the sets built from the existing records already know
 * them. m_logins holds place, user name and password together, and m_codes the identities of
 * codes. Storing adds to m_codes but not to m_logins, so two equal logins of one import would both
 * be stored unless withoutRepeats has folded them first.
 */
#include "service/import/Importer.h"

#include "service/vault/Entry.h"
#include "service/vault/Sites.h"

namespace zelk::service {
namespace {

QStringList identity(const QString& place, const QString& username, const QString& password)
{
    // "Example.com" and "example.com" are one place, and user names are matched the same way, but
    // passwords have to be equal to the letter.
    return {place.toCaseFolded(), username.toCaseFolded(), password};
}

QStringList identity(const Export::Login& login)
{
    return identity(Sites::hostsOf(login.addresses).value(0, login.name), login.username, login.password);
}

void fold(const Export::Login& repeat, Export::Login& first, QList<Export::Token>& tokens)
{
    first.addresses += repeat.addresses;
    first.addresses.removeDuplicates();
    // An empty text is contained in every text, so a repeat without notes adds nothing, not even
    // the blank line.
    if (!first.notes.contains(repeat.notes))
        first.notes += (first.notes.isEmpty() ? "" : "\n\n") + repeat.notes;
    // A login has room for one code. A second one that differs becomes a token of its own, and the
    // same one again is dropped.
    if (!first.totp)
        first.totp = repeat.totp;
    else if (repeat.totp && repeat.totp->identity() != first.totp->identity())
        tokens.append(tokenOf(repeat));
}

}  // namespace

Importer::Importer(const kdbx::Database& database)
{
    for (const kdbx::Record& record : database.records())
        remember(record);
}

bool Importer::has(const Export::Login& login) const
{
    return m_logins.contains(identity(login));
}

bool Importer::add(kdbx::Database& database, const Export::Login& login, const QString& policy)
{
    if (has(login))
        return false;
    Entry entry(database.add());
    entry.setName(login.name);
    entry.setUsername(login.username);
    entry.setPassword(login.password);
    entry.setAddresses(login.addresses);
    entry.setNotes(login.notes);
    entry.setTotp(login.totp);
    entry.setPolicy(policy);
    // A token with the same code that is added later then counts as there.
    if (login.totp)
        m_codes.insert(login.totp->identity());
    return true;
}

bool Importer::add(kdbx::Database& database, const Export::Token& token)
{
    if (has(token.totp))
        return false;
    // The first name that isn't empty is used, and "2FA" makes sure that there is one. Without an
    // issuer, a token for example.com is called "example.com".
    QStringList names{token.totp.issuer, token.site, token.totp.account, "2FA"};
    names.removeAll(QString());

    Entry entry(database.add());
    entry.setName(names.first());
    entry.setUsername(token.username.isEmpty() ? token.totp.account : token.username);
    if (!token.site.isEmpty())
        entry.setSites({token.site});
    entry.setTotp(token.totp);
    entry.setFlag("library", true);
    m_codes.insert(token.totp.identity());
    return true;
}

void Importer::remember(kdbx::Record record)
{
    const Entry entry(record);
    // Comes before the return below, so that codes count whatever kind of entry holds them.
    if (const std::optional<Totp> totp = entry.totp())
        m_codes.insert(totp->identity());
    if (entry.kind() != u"login" || entry.flag("library"))
        return;
    const QStringList sites = entry.sites();
    // The entry is known under each of its sites, while an imported login is looked up by its
    // first host alone, so it matches whichever of the sites that is.
    for (const QString& place : sites.isEmpty() ? QStringList{entry.name()} : sites)
        m_logins.insert(identity(place, entry.username(), entry.password()));
}

Export withoutRepeats(const Export& found)
{
    Export folded{.tokens = found.tokens, .leftOut = found.leftOut};
    // Holds positions and not pointers, because appending to the list may move its logins.
    QHash<QStringList, qsizetype> places;
    for (const Export::Login& login : found.logins) {
        const QStringList key = identity(login);
        if (const auto place = places.constFind(key); place != places.cend()) {
            fold(login, folded.logins[*place], folded.tokens);
        } else {
            places.insert(key, folded.logins.size());
            folded.logins.append(login);
        }
    }
    return folded;
}

// Needs a login that has a code; value() throws without one.
Export::Token tokenOf(const Export::Login& login)
{
    const Totp totp = login.totp.value().orNamed(login.name, login.username);
    return {totp, Sites::hostsOf(login.addresses).value(0), login.username};
}

}  // namespace zelk::service
