/*
 * Offers the text to one reader after another and gathers in one Export what they find and what
 * they leave out. A reader answers false for a format that isn't its own, and has added nothing by
 * then, so the next one starts afresh. A known format that yields neither a login nor a token ends
 * in an error that repeats the reasons.
 */
#include "service/import/Export.h"

#include "core/Strings.h"
#include "service/import/AuthenticatorJson.h"
#include "service/import/LinkList.h"
#include "service/import/Table.h"

namespace zelk::service {
namespace {

// Beyond these, the sentence says how many more, not where.
constexpr qsizetype linesNamed = 10;

/// An archive, or a KeePass file whose signature was read as text.
bool isContainer(QStringView text)
{
    // Bytes that aren't valid text may not come through decoding one for one, so the g has no
    // fixed place and is looked for among the first eight characters.
    return text.startsWith(u"PK\x03\x04") || (text.startsWith(u'\x03') && text.left(8).contains(u'g'));
}

}  // namespace

Export Export::parse(const QString& text)
{
    // Left in place, the mark would become part of a table's first heading, which would then match
    // no column.
    const QString body = text.startsWith(QChar::ByteOrderMark) ? text.sliced(1) : text;
    if (isContainer(body))
        throw unreadableExport("that file is packed or encrypted. use an unencrypted export");

    Export found;
    // The link list comes last because it accepts any text with an otpauth link in it, and would
    // take a table's links without their logins.
    if (!readAuthenticatorJson(body, found) && !readTable(body, found) && !readLinkList(body, found))
        throw unreadableExport("zelk doesn't know that format. use a CSV export, a 2FA export or otpauth:// links");
    if (!found.logins.isEmpty() || !found.tokens.isEmpty())
        return found;
    if (found.leftOut.isEmpty())
        throw unreadableExport("there are no logins or 2FA codes in that export");
    throw unreadableExport("there is nothing to import in that export. " + found.leftOutSentences().join(". "));
}

std::optional<Totp> Export::attempt(const std::function<Totp()>& read)
{
    try {
        // Only a ZelkError is turned into a reason; any other exception passes through to the
        // caller.
        return read();
    } catch (const ZelkError& error) {
        leaveOut("code", ": " + error.message);
        return std::nullopt;
    }
}

void Export::leaveOut(const QString& noun, const QString& why, std::optional<qsizetype> line)
{
    const auto same = [&](const LeftOut& reason) { return reason.noun == noun && reason.why == why; };
    // New reasons go to the end, which keeps them in the order in which they first came up.
    auto known = std::ranges::find_if(leftOut, same);
    if (known != leftOut.end())
        ++known->count;
    else
        known = leftOut.insert(leftOut.end(), {noun, why, 1, {}});
    if (line)
        known->lines.append(*line);
}

QStringList Export::leftOutSentences() const
{
    QStringList sentences;
    for (const auto& [noun, why, count, lines] : leftOut) {
        QString sentence = "left out " + counted(count, noun) + why;
        if (!lines.isEmpty()) {
            QStringList shown;
            for (const qsizetype line : lines.first(std::min(lines.size(), linesNamed)))
                shown.append(QString::number(line));
            // Of 12 lines, ten are named and the remaining two become one last piece of the list.
            if (lines.size() > linesNamed)
                shown.append(counted(lines.size() - linesNamed, "other"));
            const QString last = shown.takeLast();
            sentence += (lines.size() == 1 ? ": line " : ": lines ") + shown.join(", ")
                + (shown.isEmpty() ? "" : " and ") + last;
        }
        sentences.append(sentence);
    }
    return sentences;
}

void Export::addToken(const std::function<Totp()>& read)
{
    if (std::optional<Totp> totp = attempt(read))
        tokens.append({std::move(*totp)});
}

}  // namespace zelk::service
