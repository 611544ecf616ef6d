// Import in two steps: the text is read for the user to pick from, and read again to store the picks.
#include "core/Clock.h"
#include "service/daemon/Operations.h"
#include "service/import/Importer.h"
#include "service/vault/Sites.h"
#include "service/vault/Summary.h"

#include <set>

namespace zelk::service {
namespace {

// The index is the login's place in the list without repeats. saveLogins takes the same number
// back, so both must count in the same list. An export login without a host passes an empty site.
QJsonObject candidateOf(const Export::Login& login, qsizetype index, bool exists)
{
    QJsonObject candidate{
        {"index", index}, {"name", login.name}, {"has_2fa", login.totp.has_value()}, {"exists", exists}};
    insertText(candidate, "site", Sites::hostsOf(login.addresses).value(0));
    insertText(candidate, "username", login.username);
    return candidate;
}

QJsonObject candidateOf(const Export::Token& token, bool exists)
{
    QJsonObject candidate = namesOf(token.totp);
    candidate.insert("uri", token.totp.link());
    candidate.insert("code", token.totp.code(Clock::now()));
    candidate.insert("exists", exists);
    insertText(candidate, "site", token.site);
    insertText(candidate, "username", token.username);
    return candidate;
}

// A picked code is rebuilt from its own `uri`, the key under which candidateOf sends it, so
// storing codes doesn't need the export's text. Missing names, site or username count as empty.
Export::Token tokenIn(const Arguments& picked)
{
    const auto text = [&](Json::Key key) { return picked.text(key).value_or(QString()); };
    return {Totp::parse(picked.requiredText("uri")).orNamed(text("issuer"), text("account")), text("site"),
        text("username")};
}

QJsonValue parse(Context& context, const Arguments& args)
{
    const Importer importer(context.vault.database());
    Export found = withoutRepeats(Export::parse(args.requiredText("text")));

    QJsonArray logins;
    for (const Export::Login& login : std::as_const(found.logins)) {
        const bool exists = importer.has(login);
        // The size before the append is the index of this login: the first gets 0, the second 1.
        logins.append(candidateOf(login, logins.size(), exists));
        // Such a login can't be picked, so a code that only the export has is offered on its own.
        if (exists && login.totp && !importer.has(*login.totp))
            found.tokens.append(tokenOf(login));
    }

    // This loop runs after the logins, since they may have added tokens of their own. Of several
    // tokens with one identity, the first is listed and the others are dropped.
    QJsonArray tokens;
    QSet<QString> listed;
    for (const Export::Token& token : std::as_const(found.tokens)) {
        if (!listed.contains(token.totp.identity()))
            tokens.append(candidateOf(token, importer.has(token.totp)));
        listed.insert(token.totp.identity());
    }
    return QJsonObject{
        {"logins", logins}, {"tokens", tokens}, {"left_out", QJsonArray::fromStringList(found.leftOutSentences())}};
}

int saveLogins(const Arguments& args, Importer& importer, kdbx::Database& database)
{
    const QList<qint64> indexes = args.integers("logins").value_or(QList<qint64>());
    // Returning here means that `text` is required only when logins were picked. An import of
    // codes alone can leave it out.
    if (indexes.isEmpty())
        return 0;
    // These must be the same steps as in parse. Without withoutRepeats, one repeated login would
    // shift the later indexes, and a pick would store a different login from the one shown.
    const QList<Export::Login> logins = withoutRepeats(Export::parse(args.requiredText("text"))).logins;
    const QString policy = args.text("policy").value_or("ask");

    int added = 0;
    // The set drops repeated picks and puts them in order: 4, 1, 4 becomes 1, 4.
    for (const qint64 index : std::set(indexes.begin(), indexes.end())) {
        if (index < 0 || index >= logins.size())
            throw badRequest("that export has no such login");
        try {
            // The sum grows by what add reports, so it can be lower than the number of picks.
            added += importer.add(database, logins[index], policy);
        } catch (const ZelkError& error) {
            // Among thousands, the user must know which one to leave out.
            throw ZelkError(error.code, "couldn't import " + logins[index].name + ": " + error.message);
        }
    }
    return added;
}

QJsonValue save(Context& context, const Arguments& args)
{
    int loginsAdded = 0;
    int codesAdded = 0;
    // Logins and codes go through one change and one importer, logins first. A bad pick throws out
    // of the whole change, so no counts are returned for a part of it.
    context.vault.change([&](kdbx::Database& database, Vault::Save& save) {
        Importer importer(database);
        loginsAdded = saveLogins(args, importer, database);
        // Set again here, as loginsAdded is by its assignment, so that a second run of this body
        // wouldn't count codes twice.
        codesAdded = 0;
        for (const Json& picked : args.objects("tokens").value_or(QList<Json>()))
            codesAdded += importer.add(database, tokenIn(Arguments(picked)));
        // If the vault gained nothing from the picks, there is nothing to save.
        save.needed = loginsAdded + codesAdded > 0;
    });
    return QJsonObject{{"added", codesAdded}, {"logins_added", loginsAdded}};
}

constexpr Operation operations[] = {
    {"import_parse", parse},
    {"import_save", save},
};

}  // namespace

std::span<const Operation> importOperations()
{
    return operations;
}

}  // namespace zelk::service
