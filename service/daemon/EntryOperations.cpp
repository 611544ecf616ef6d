// Reading and changing entries, their 2FA codes and their bypass.
#include "core/Clock.h"
#include "service/daemon/Patch.h"
#include "service/vault/ActivityLog.h"
#include "service/vault/Summary.h"

namespace zelk::service {
namespace {

using kdbx::Database;

/// By name, as the sidebar shows them.
QJsonValue entries(Context& context, const Arguments&)
{
    // The key is the decomposed, case-folded name, so "Éclair" sorts as an e with an accent after
    // it: before "Fox", not behind "z". A multimap keeps entries that share a name.
    std::multimap<QString, Entry> named;
    for (const kdbx::Record& record : context.vault.database().records())
        named.emplace(Entry(record).name().normalized(QString::NormalizationForm_D).toCaseFolded(), record);

    QJsonArray list;
    for (const auto& [name, entry] : named)
        list.append(summaryOf(entry));
    return list;
}

QJsonValue codes(Context& context, const Arguments&)
{
    // A JSON object is a sorted array, which is only quick to fill in order.
    QMap<QString, Totp> secrets;
    for (const kdbx::Record& record : context.vault.database().records()) {
        if (const std::optional<Totp> totp = Entry(record).totp())
            secrets.insert(record.id(), *totp);
    }
    // One time serves for all codes, so the list can't straddle the change from one period to the
    // next.
    const QDateTime now = Clock::now();
    QJsonObject codes;
    for (const auto& [id, totp] : secrets.asKeyValueRange())
        codes.insert(id, QJsonObject{{"code", totp.code(now)}, {"period", totp.period}});
    return codes;
}

QJsonValue secret(Context& context, const Arguments& args)
{
    const Database& database = context.vault.database();
    const Entry entry = entryWithId(database, args.requiredText("id"));
    const QString field = args.requiredText("field");
    // Empty notes are a valid answer, while an empty password or other field is reported as not
    // found below.
    if (field == u"notes")
        return entry.notes();
    const QString text = field == u"password" ? entry.password() : entry.field(field);
    if (text.isEmpty())
        throw notFound("the entry has no such field");
    return text;
}

// With an `id` this changes an existing entry, without one it adds a new one, and either way it
// returns the summary. The results are collected in variables outside the change and reach the
// context after it returns, so a change that throws announces nothing.
QJsonValue upsert(Context& context, const Arguments& args)
{
    QJsonObject saved;
    QList<QJsonObject> activity;
    context.vault.change([&](Database& database, Vault::Save&) {
        // Starting from an empty list keeps a second run of this body from reporting the same
        // record twice.
        activity.clear();
        const Arguments patch = args.requiredObject("patch");
        const std::optional<QString> id = patch.text("id");
        Entry entry = id ? entryWithId(database, *id) : Entry(database.add());
        if (!id)
            entry.setName(patch.text("name").value_or(QString()));

        // This must be read before the patch is applied, because the patch may flip the flag and
        // the comparison below needs the old value.
        const bool wasQuiet = entry.flag("quiet");
        if (id)
            database.revise(entry.record(), [&] { applyPatch(patch, entry, database); });
        else
            applyPatch(patch, entry, database);
        // Only a flip on an existing entry is logged. Going from quiet to not quiet gives
        // "notify_on", the reverse gives "notify_off", and a new entry that starts out quiet gives
        // nothing.
        if (id && entry.flag("quiet") != wasQuiet)
            activity += ActivityLog::add(database, wasQuiet ? "notify_on" : "notify_off", entry.name());
        saved = summaryOf(entry);
    });
    context.activity += activity;
    return saved;
}

// Refuses library entries and those of kind "value" before it changes anything. `until` may be
// missing, but `auth` and `statement` are required. The statement also goes into the log record.
QJsonValue bypassOn(Context& context, const Arguments& args)
{
    QJsonObject record;
    context.vault.change([&](Database& database, Vault::Save&) {
        Entry entry = entryWithId(database, args.requiredText("id"));
        if (entry.flag("library") || entry.kind() == u"value")
            throw badRequest("that entry can't have a bypass");
        const Bypass bypass{
            Clock::now(), args.date("until"), args.requiredText("auth"), args.requiredText("statement")};
        database.revise(entry.record(), [&] {
            entry.setBypass(bypass);
            entry.record().touch();
        });
        record = ActivityLog::add(database, "bypass_on", entry.name(), bypass.statement);
    });
    context.activity += record;
    return {};
}

QJsonValue bypassOff(Context& context, const Arguments& args)
{
    QList<QJsonObject> activity;
    context.vault.change([&](Database& database, Vault::Save& save) {
        Entry entry = entryWithId(database, args.requiredText("id"));
        // Without a bypass there is nothing to save or log, so turning it off twice succeeds and
        // leaves one record.
        save.needed = entry.bypass().has_value();
        activity.clear();
        if (!save.needed)
            return;
        database.revise(entry.record(), [&] {
            entry.setBypass(std::nullopt);
            entry.record().touch();
        });
        activity += ActivityLog::add(database, "bypass_off", entry.name());
    });
    context.activity += activity;
    return {};
}

// Works on the given text alone, without the vault, so that a code can be shown before it is
// stored.
QJsonValue parseOtp(Context&, const Arguments& args)
{
    const Totp totp = Totp::parse(args.requiredText("text"));
    QJsonObject reading = namesOf(totp);
    reading.insert("code", totp.code(Clock::now()));
    return reading;
}

constexpr Operation operations[] = {
    {"entries", entries},
    {"codes", codes},
    {"secret", secret},
    {"upsert", upsert},
    {"bypass_on", bypassOn},
    {"bypass_off", bypassOff},
    {"parse_otp", parseOtp},
};

}  // namespace

std::span<const Operation> entryOperations()
{
    return operations;
}

// Compares ids exactly, one record after another. The operations here call it inside their change,
// so that the entry belongs to the database being changed.
Entry entryWithId(const Database& database, const QString& id)
{
    for (const kdbx::Record& record : database.records()) {
        if (record.id() == id)
            return Entry(record);
    }
    throw notFound("that entry isn't in the vault any more");
}

}  // namespace zelk::service
