/*
 * Parses desktop entry files into a table of values and turns the "Exec" value into an argument
 * list. A value carries two layers of escaping: read() undoes the file's own as it stores each
 * value, and command() leaves the command line's quoting to words(). execValue() goes the other
 * way, so it must apply the two in the opposite order.
 */
#include "platform/linux/DesktopEntry.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace zelk {
namespace {

// A backslash before a letter that isn't in the table stays, as does one at the very end, so the
// quoting in "Exec" survives for words(). The file's `\\$` becomes `\$` here and `$` there.
QString unescaped(QStringView text)
{
    static const QHash<QChar, QChar> escapes{{'s', ' '}, {'n', '\n'}, {'t', '\t'}, {'r', '\r'}, {'\\', '\\'}};
    QString plain;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const bool isEscape = text[at] == '\\' && at + 1 < text.size() && escapes.contains(text[at + 1]);
        plain += isEscape ? escapes[text[++at]] : text[at];
    }
    return plain;
}

QStringList words(QStringView line)
{
    QStringList words;
    QString word;
    QChar quote;
    for (qsizetype at = 0; at < line.size(); ++at) {
        const QChar letter = line[at];
        // Within single quotes a backslash is an ordinary letter. Elsewhere it takes the next
        // letter as it is, even a quote or a space.
        if (letter == '\\' && quote != '\'' && at + 1 < line.size())
            word += line[++at];
        else if (letter == quote)
            quote = {};
        else if (quote.isNull() && (letter == '"' || letter == '\''))
            quote = letter;
        else if (quote.isNull() && letter.isSpace())
            words.append(std::exchange(word, {}));
        else
            word += letter;
    }
    words.append(word);
    // Two spaces in a row, or one at the end, leave an empty word that would otherwise reach the
    // program as an argument.
    words.removeAll(QString());
    return words;
}

}  // namespace

std::optional<DesktopEntry> DesktopEntry::read(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QFile::ReadOnly))
        return std::nullopt;

    DesktopEntry entry;
    entry.id = QFileInfo(path).completeBaseName();
    // The bracket stays open on purpose: "Name[de" lets both "Name[de]" and "Name[de_AT]" through,
    // and name() picks the closer one.
    const QByteArray ourName = "Name[" + QLocale().name().section('_', 0, 0).toUtf8();
    bool inMainGroup = false;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Other groups, such as those for actions, may have an "Exec" of their own, which would
        // replace the application's.
        if (line.startsWith('['))
            inMainGroup = line.trimmed() == "[Desktop Entry]";
        const qsizetype equals = line.indexOf('=');
        if (!inMainGroup || equals <= 0 || line.startsWith('#'))
            continue;
        // Translations are most of a file.
        const QByteArrayView key = QByteArrayView(line).first(equals).trimmed();
        if (!key.endsWith(']') || key.startsWith(ourName))
            entry.m_values[QString::fromUtf8(key)] = unescaped(QString::fromUtf8(line.sliced(equals + 1).trimmed()));
    }
    return entry;
}

QString DesktopEntry::execValue(const QString& program)
{
    QString quoted = program;
    quoted.replace(QRegularExpression(R"((["`$\\]))"), R"(\\1)");
    // The file's own escapes go on top of the command line's.
    return '"' + quoted.replace('\\', R"(\\)").replace('\n', R"(\n)").replace('%', "%%") + '"';
}

QString DesktopEntry::name() const
{
    const QString locale = QLocale().name();
    for (const QString& key : QStringList{"Name[" + locale + "]", "Name[" + locale.section('_', 0, 0) + "]", "Name"}) {
        if (!value(key).isEmpty())
            return value(key);
    }
    return id;
}

QStringList DesktopEntry::command(const QUrl& url) const
{
    static const QRegularExpression addressCode("^%[uUfF]$");
    static const QRegularExpression otherCode("^%[a-zA-Z]$");
    QStringList address;
    if (!url.isEmpty())
        address.append(url.toString(QUrl::FullyEncoded));

    QStringList command;
    // The first address code takes the address and leaves the list empty, so a second code adds
    // nothing. Other single-letter codes are dropped, and "%%u" becomes a plain "%u".
    for (QString word : words(value("Exec"))) {
        if (word.contains(addressCode))
            command.append(std::exchange(address, {}));
        else if (!word.contains(otherCode))
            command.append(word.replace("%%", "%"));
    }
    // With no address code the address goes last. An empty command stays empty, or the address
    // itself would be taken for the program.
    return command.isEmpty() ? command : command + address;
}

}  // namespace zelk
