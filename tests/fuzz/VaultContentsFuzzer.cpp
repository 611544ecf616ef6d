// Any bytes behind the vault file's integrity check: they are listed, edited and written, and must read back.
#include "core/Clock.h"
#include "service/kdbx/Database.h"
#include "service/vault/ActivityLog.h"
#include "service/vault/Summary.h"

using namespace zelk::service;

namespace {

// Takes the records through reading, editing and the recycle bin, then empties the bin by both
// ways out. Fields are read before they are edited, so the parsers meet the raw bytes first.
void exercise(kdbx::Database& database)
{
    for (const kdbx::Record& record : database.records()) {
        Entry entry(record);
        summaryOf(entry);
        if (const std::optional<Totp> totp = entry.totp())
            totp->code(zelk::Clock::now());
        entry.setSites({"example.com"});
        ActivityLog::add(database, "notify_off", entry.name());
        database.recycle(record);
    }
    // The flag flips with each record: the first is restored, the second erased, the third
    // restored, and so on.
    bool keep = false;
    for (const kdbx::Database::Recycled& recycled : database.recycled()) {
        if ((keep = !keep))
            database.restore(recycled.record);
        else
            database.erase({recycled.record});
    }
}

/// Another copy of the same file goes its own way, and the two are merged both ways: neither loses what it added.
void merge(kdbx::Database& database, kdbx::Database& other)
{
    kdbx::Record added = other.add();
    added.setString("Title", "Ours");
    const QString id = added.id();
    // Revising the records too makes the copies differ in old entries as well as in the new one.
    for (kdbx::Record record : other.records()) {
        other.revise(record, [&] {
            record.setString("Password", "changed");
            record.touch();
        });
    }
    // The second merge takes in the result of the first, so the added id must be in both
    // afterwards.
    database.merge(other, [](const QByteArray&, const std::optional<QDateTime>&) { return false; });
    other.merge(database);
    const auto holds = [&](const kdbx::Database& merged) {
        return std::ranges::any_of(merged.records(), [&](const kdbx::Record& record) { return record.id() == id; });
    };
    if (!holds(database) || !holds(other))
        qFatal("a merge lost an entry");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const zelk::SystemClock clock;
    static const kdbx::Settings settings{.compressed = false, .kdf = kdbx::Kdf::light()};
    static kdbx::Key key("fuzz");

    // These live outside the try block because the last check does too. Bytes that can't be read
    // end the run quietly, but an error from opening the file just written is not caught and
    // counts as a finding.
    QByteArray file;
    size_t count = 0;
    try {
        // The same bytes are read twice to get two separate databases with the same start.
        kdbx::Database database(settings, kdbx::Payload::read({data, size}));
        kdbx::Database other(settings, kdbx::Payload::read({data, size}));
        merge(database, other);
        exercise(database);
        // Counted after the edits and right before saving, so it is the number the reopened file
        // must have.
        count = database.records().size();
        file = database.save(key);
    } catch (const zelk::ZelkError&) {
        return 0;
    }
    if (kdbx::Database::open(file, key).records().size() != count)
        qFatal("a saved vault lost an entry");
    return 0;
}
