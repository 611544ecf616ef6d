// An open KeePass database: its records, in whichever groups they lie, and its recycle bin.
#pragma once

#include "service/kdbx/Envelope.h"
#include "service/kdbx/Payload.h"
#include "service/kdbx/Record.h"

#include <functional>

namespace zelk::service::kdbx {

class Database {
    friend class Merger;

public:
    struct Recycled {
        Record record;
        std::optional<QDateTime> deleted;
    };

    static Database create(Settings settings = {.kdf = Kdf::light()});
    static Database open(const QByteArray& file, Key& key);
    Database(Settings settings, Payload payload);

    /// The bytes of the file. After a failure the database is of no further use.
    QByteArray save(Key& key);

    /// All but those in the recycle bin.
    std::vector<Record> records() const;
    std::vector<Recycled> recycled() const;

    Record add();
    /// Runs a change of the record, and keeps what it was before in its history when the change altered it.
    void revise(Record record, const std::function<void()>& change);
    void recycle(Record record);
    /// Back to the group that it came from or, when that has gone, to the top.
    void restore(Record record);
    /// Removes the records for good, with the attachments that only they had.
    void erase(const std::vector<Record>& records);

    /// Whether this database was made from a copy that held an entry or group of the other, by its identifier, as it
    /// was last changed then: lacking it, this database deleted it, even without a record of the deletion.
    using Seen = std::function<bool(const QByteArray& uuid, const std::optional<QDateTime>& modified)>;

    /// Brings in what only `ours` holds, as KeePass applications merge two copies of a vault: by identifier, the later
    /// version of each entry and group wins and the other joins its history, and what one copy lacks stays unless the
    /// other deleted it. Says whether this database changed.
    bool merge(const Database& ours, const Seen& seen = {});
    /// Whether every entry and group of `earlier` is still here, each entry as it was there or among its earlier
    /// versions.
    bool holdsAllOf(const Database& earlier) const;
    /// One entry or group as the file writes it: its identifier and when it was last changed.
    struct Version {
        QByteArray uuid;
        std::optional<QDateTime> modified;
    };
    /// Every entry and group, parents before what they hold.
    std::vector<Version> versions() const;

    QString data(const char* key) const { return customData(meta(), key); }
    void setData(const char* key, const QString& text) { setCustomData(meta(), key, text); }

private:
    pugi::xml_node meta() const { return m_payload.xml.child("KeePassFile").child("Meta"); }
    pugi::xml_node root() const { return m_payload.xml.child("KeePassFile").child("Root"); }
    pugi::xml_node top() const { return root().child("Group"); }
    pugi::xml_node recycleBin() const;
    pugi::xml_node makeRecycleBin();
    void dropUnusedAttachments();

    Settings m_settings;
    Payload m_payload;
};

}  // namespace zelk::service::kdbx
