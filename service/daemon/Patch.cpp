/*
 * Applies a patch to an entry key by key: texts through a table of setters, then flags, lists and
 * the keys with rules of their own, and the 2FA code last. A missing or null key leaves its part
 * as it was, while an empty text is a value and reaches the setter.
 */
#include "service/daemon/Patch.h"

namespace zelk::service {
namespace {

// Another plain text key needs just a row here with its setter.
constexpr std::pair<const char*, void (Entry::*)(const QString&)> textKeys[] = {
    {"name", &Entry::setName},
    {"kind", &Entry::setKind},
    {"policy", &Entry::setPolicy},
    {"username", &Entry::setUsername},
    {"password", &Entry::setPassword},
    {"notes", &Entry::setNotes},
    {"two_factor", &Entry::setTwoFactor},
};

void applyCode(const Arguments& patch, Entry entry, const kdbx::Database& database)
{
    const std::optional<QString> typed = patch.text("otp");
    // A filled `otp` wins over `otp_from`, which copies the code of another entry. An empty `otp`
    // removes the code, but only if no `otp_from` came with it. With neither, the code stays.
    if (typed && !typed->isEmpty()) {
        entry.setTotp(Totp::parse(*typed));
    } else if (const std::optional<QString> source = patch.text("otp_from")) {
        const std::optional<Totp> shared = entryWithId(database, *source).totp();
        if (!shared)
            throw notFound("that entry has no 2FA code");
        entry.setTotp(shared);
    } else if (typed) {
        entry.setTotp(std::nullopt);
    }
}

}  // namespace

void applyPatch(const Arguments& patch, Entry entry, const kdbx::Database& database)
{
    for (const auto& [key, set] : textKeys) {
        if (const std::optional<QString> text = patch.text(key))
            (entry.*set)(*text);
    }
    for (const char* key : Entry::flagNames) {
        if (const std::optional<bool> on = patch.flag(key))
            entry.setFlag(key, *on);
    }
    for (const char* key : Entry::listNames) {
        if (std::optional<QStringList> items = patch.texts(key)) {
            items->removeAll(QString());  // a row that was added and left empty
            entry.setList(key, *items);
        }
    }
    if (const std::optional<bool> secret = patch.flag("secret"))
        entry.setSecret(*secret);
    if (const std::optional<QStringList> sites = patch.texts("sites"))
        entry.setSites(*sites);
    if (const std::optional<Arguments> fields = patch.object("fields")) {
        // Fields that the patch doesn't name are left alone. Each is checked as its turn comes, so
        // earlier ones are already set when a later one throws.
        for (auto field = fields->raw().begin(); field != fields->raw().end(); ++field) {
            if (!field->isString())
                throw badRequest("`fields` must hold texts");
            entry.setField(field.key(), field->toString());
        }
    }
    applyCode(patch, entry, database);
    entry.record().touch();
}

}  // namespace zelk::service
