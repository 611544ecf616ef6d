// The entry that a page is about, kept current from the store, and the changes to it that are sent at once.
#pragma once

#include "core/Clock.h"
#include "core/Observe.h"
#include "features/entry/Fields.h"
#include "model/Entry.h"

#include <list>

namespace zelk {

class ShownEntry : public QObject, public std::enable_shared_from_this<ShownEntry> {
public:
    explicit ShownEntry(const QString& id);
    /// An entry that is yet to be saved.
    explicit ShownEntry(Kind kind);

    bool isNew() const { return m_isNew; }
    /// As last listed. A new entry has no id, and the defaults of its kind.
    const Entry& entry() const { return m_entry(); }
    Kind kind() const { return entry().knownKind(); }
    /// Whether the stored entry has this field.
    bool has(const QString& key) const;
    /// None once it has run out.
    std::optional<Bypass> activeBypass() const;

    /// Sends one key of the entry. A refusal only takes the change out of `expected()` again.
    template <typename Value>
    void send(const QString& key, Value Entry::* member, const Value& value)
    {
        upsert(key, QJsonValue::fromVariant(value), [member, value](Entry& entry) { entry.*member = value; });
    }
    /// The entry as it will be listed if the service accepts all that was sent.
    Entry expected() const;

    /// A secret, to be shown, after a prompt whose reason ends with the entry's name.
    Task<std::optional<QString>> reveal(SecretField field, QString reason = {});

    /// The page has gone: a prompt that is still up leads to nothing.
    void close();

private:
    struct Change {
        std::function<void(Entry&)> apply;
        bool accepted = false;
    };

    void follow(const Entry& entry);
    void awaitEndOfBypass();
    Task<> upsert(QString key, QJsonValue value, std::function<void(Entry&)> apply);

    const bool m_isNew;
    Property<Entry> m_entry;
    std::list<Change> m_sent;  // and not listed yet, oldest first
    Observable m_sentReaders;
    Timer m_bypassEnd;
    Observable m_bypassReaders;
    bool m_closed = false;
};

}  // namespace zelk
