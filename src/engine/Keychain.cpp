/*
 * Keeps one secret under a fixed keyring item, and makes and tidies the text of such keys. `read`
 * is `lookUp` with its failure turned into none, while a development run takes the key from the
 * environment and writes nothing. `newKey` and `normalized` both end in `inGroups`, so a key typed
 * back takes the form in which it was made.
 */
#include "engine/Keychain.h"

#include "core/Environment.h"
#include "core/Strings.h"
#include "core/ZelkError.h"
#include "platform/Platform.h"

#include <unistd.h>

namespace zelk::Keychain {
namespace {

constexpr QLatin1StringView alphabet("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
constexpr qsizetype keyLength = 25;
constexpr qsizetype groupLength = 5;
// 256 / 32 is 8, so each character stands for eight byte values and the remainder in `newKey`
// favours none.
static_assert(256 % alphabet.size() == 0, "every character must be equally likely");

Keyring::Item item()
{
    return {
        .service = applicationId,
        .account = "vault-key",
        .label = "zelk vault key",
        .description = "opens ~/Library/Application Support/zelk/vault.kdbx",
    };
}

QString inGroups(const QStringList& characters)
{
    QStringList groups;
    // `sliced` must stay inside the list, so the count has to be a multiple of five; both callers
    // pass 25.
    for (qsizetype start = 0; start < characters.size(); start += groupLength)
        groups.append(characters.sliced(start, groupLength).join(QString()));
    return groups.join(u'-');
}

}  // namespace

Task<std::optional<QString>> read()
{
    try {
        // Awaited inside the `try`, because a failure comes out at the `co_await`.
        co_return co_await lookUp();
    } catch (const ZelkError&) {
        co_return std::nullopt;
    }
}

Task<std::optional<QString>> lookUp()
{
    if (Environment::devHome())
        co_return Environment::value("ZELK_DEV_KEY");
    const std::optional<QByteArray> secret = co_await Platform::shared().keyring().read(item());
    // Decoding other bytes would put replacement characters into the key, so they count as no key.
    if (!secret || !secret->isValidUtf8())
        co_return std::nullopt;
    co_return QString::fromUtf8(*secret);
}

Task<> write(QString key)
{
    if (!Environment::devHome())
        co_await Platform::shared().keyring().write(item(), key.toUtf8());
}

QString newKey()
{
    std::array<unsigned char, keyLength> bytes{};
    if (getentropy(bytes.data(), bytes.size()) != 0)
        throw ZelkError("keychain", qt_error_string());
    QStringList characters;
    for (const unsigned char byte : bytes)
        characters.append(QChar(alphabet[byte % alphabet.size()]));
    return inGroups(characters);
}

QString normalized(const QString& typed)
{
    const QStringList kept =
        characters(keeping(typed.toUpper(), [](char32_t point) { return QChar::isLetterOrNumber(point); }));
    return kept.size() == keyLength ? inGroups(kept) : typed.trimmed();
}

}  // namespace zelk::Keychain
