/*
 * Reads a CSV export whose header row decides what each cell means. readTable turns the header
 * into column positions and passes each further row to readRow, which makes a login or a token of
 * it or counts why it was left out. A code comes from one cell with a whole link or from several
 * cells with its parts; one that fails is counted, and its row is still looked at without it.
 */
#include "service/import/Table.h"

#include "core/Strings.h"
#include "service/import/Csv.h"
#include "service/vault/Sites.h"

#include <QRegularExpression>

namespace zelk::service {
namespace {

enum Column { name, address, username, password, notes, otp, key, type, algorithm, digits, period, counter };

// The order is the order of preference where several headings mean one column. The spellings must
// be in lower case, because the header is lowered before it is compared.
constexpr std::pair<const char*, Column> headings[] = {
    {"title", name},
    {"name", name},
    {"issuer", name},
    {"url", address},
    {"urls", address},
    {"website", address},
    {"login_uri", address},
    {"username", username},
    {"login_username", username},
    {"account", username},
    {"password", password},
    {"login_password", password},
    {"notes", notes},
    {"note", notes},
    {"otpauth", otp},
    {"one-time password", otp},
    {"totp", otp},
    {"login_totp", otp},
    {"secret", key},
    {"type", type},
    {"algorithm", algorithm},
    {"digits", digits},
    {"period", period},
    {"counter", counter},
};

using Columns = QHash<Column, qsizetype>;

Columns columnsOf(const QStringList& header)
{
    QStringList names;
    for (const QString& cell : header)
        names.append(cell.trimmed().toLower());
    Columns columns;
    // For the header "URL,Name,Title" the name is column 2, since "title" is asked for first, and
    // "name" then finds the place taken.
    for (const auto& [heading, column] : headings) {
        if (const qsizetype index = names.indexOf(heading); index >= 0 && !columns.contains(column))
            columns[column] = index;
    }
    return columns;
}

struct Row {
    // A column that the header lacks has position -1, and value() answers an empty text for that
    // as for a row that is too short.
    QString operator[](Column column) const { return cells.value(columns.value(column, -1)); }

    const Columns& columns;
    QStringList cells;
};

/// A cell may list several, but a comma in a path or a query starts no new one.
QStringList addressesIn(const QString& cell)
{
    static const QRegularExpression separator(R"([\r\n]+|,\s*(?=[a-z]+://))");
    QStringList addresses;
    for (const QString& piece : cell.split(separator)) {
        const bool hasPath = piece.section("://", -1).contains(u'/');
        for (const QString& address : hasPath ? QStringList{piece} : piece.split(u',')) {
            if (!address.trimmed().isEmpty())
                addresses.append(Sites::withScheme(address.trimmed()));
        }
    }
    return addresses;
}

std::optional<Totp> codeIn(const Row& row, Export& found)
{
    // Some tables hold the whole link in the column of secrets. It is taken from there only when
    // the column for links is blank.
    const QString whole = row[otp].trimmed().isEmpty() && row[key].contains("://") ? row[key] : row[otp];
    if (!whole.trimmed().isEmpty())
        return found.attempt([&] { return Totp::parse(whole); });
    if (row[key].trimmed().isEmpty())
        return std::nullopt;
    // Without a type, a counter above 0 tells a counter-based code: "5" makes it "hotp", while
    // "0", an empty cell or a word leaves the type empty.
    const QString kind = row[type].isEmpty() && row[counter].toInt() > 0 ? "hotp" : row[type];
    return found.attempt([&] { return Totp::from({kind, row[key], row[algorithm], row[digits], row[period]}); });
}

// The order of the cases decides. A code without password and notes is a token. Any other code
// makes a login, and so does a user name or password where the table has a password column; in an
// authenticator's table an account name alone is no login. What remains is counted as left out,
// except a row of blank cells such as ",,".
void readRow(const Row& row, Export& found)
{
    Export::Login login{row[name], addressesIn(row[address]), row[username], row[password], row[notes]};
    login.totp = codeIn(row, found);
    const QString site = Sites::hostsOf(login.addresses).value(0);

    // Notes would be lost on a code of its own.
    if (login.totp && login.password.isEmpty() && login.notes.isEmpty()) {
        found.tokens.append({login.totp->orNamed(login.name, login.username), site, login.username});
    } else if (login.totp || (row.columns.contains(password) && !(login.username + login.password).isEmpty())) {
        // A login without a name is called after its first host, else its user name, else
        // "Untitled".
        if (login.name.trimmed().isEmpty())
            login.name = !site.isEmpty() ? site : !login.username.trimmed().isEmpty() ? login.username : "Untitled";
        found.logins.append(std::move(login));
    } else if (!login.notes.trimmed().isEmpty()) {
        found.leaveOut("row", " with only a note");
    } else if (std::ranges::any_of(row.cells, [](const QString& cell) { return !cell.trimmed().isEmpty(); })) {
        found.leaveOut("row", " without a password or a 2FA code");
    }
}

}  // namespace

bool readTable(const QString& text, Export& found)
{
    CsvReader reader(text);
    // An empty text has no first row, and its empty header leads to false below.
    const Columns columns = columnsOf(reader.next().value_or(QStringList()));
    if (!columns.contains(password) && !columns.contains(otp) && !columns.contains(key))
        return false;
    while (std::optional<QStringList> cells = reader.next()) {
        const Row row{columns, std::move(*cells)};
        // Such a cell began with a quotation mark that was never closed, and holds the rows after it.
        if (std::ranges::any_of(std::initializer_list{name, username, address},
                [&](Column column) { return std::ranges::any_of(row[column], isLineBreak); })) {
            found.leaveOut("row", " whose name, username or website runs over several lines", reader.line());
            reader.skipRow();
            continue;
        }
        readRow(row, found);
    }
    // Known only once every row is read. The whole import fails, because the last row may lack
    // part of a cell and the cells after it.
    if (reader.cutShort())
        throw unreadableExport("that export is cut short: it ends in the middle of a quoted text");
    return true;
}

}  // namespace zelk::service
