/*
 * Keeps a KeePass vault as an XML tree with a list of attachments beside it. Records are handles
 * to nodes of that tree, so changes act on it at once, but they reach file bytes only through
 * save(). Deleting takes two steps: a record moves to the recycle bin, from where it can be
 * restored, and erasing it then leaves a tombstone in its place. Entries refer to attachments by
 * their position in the list, so dropping one means renumbering the references.
 */
#include "service/kdbx/Database.h"

#include "core/Clock.h"
#include "service/kdbx/History.h"

namespace zelk::service::kdbx {
namespace {

// KDBX 4.1 has <PreviousParentGroup> for this, which a 4.0 file may not hold.
constexpr const char* formerGroupKey = "zelk.former_group";
constexpr int recycleBinIcon = 43;
/// Every entry and group in or under a group, but not the earlier versions of entries.
constexpr const char* objectsQuery = "descendant-or-self::Group | descendant::Entry[not(ancestor::History)]";

/// The group with that identifier under `parent`, without looking into `skipped`.
pugi::xml_node findGroup(pugi::xml_node parent, const char* uuid, pugi::xml_node skipped = {})
{
    // Looks only below `parent` and never at `parent` itself. restore() relies on its own fallback
    // for a record that came from the top group.
    for (const pugi::xml_node group : parent.children("Group")) {
        if (group == skipped)
            continue;
        if (qstrcmp(group.child_value("UUID"), uuid) == 0)
            return group;
        if (const pugi::xml_node found = findGroup(group, uuid, skipped))
            return found;
    }
    return {};
}

// Takes only entries that lie directly in a group, so the versions in their History stay out. An
// empty `group` yields nothing, and an empty `skipped` leaves nothing out.
void collect(pugi::xml_node group, pugi::xml_node skipped, std::vector<Record>& records)
{
    for (const pugi::xml_node entry : group.children("Entry"))
        records.emplace_back(entry);
    for (const pugi::xml_node child : group.children("Group")) {
        if (child != skipped)
            collect(child, skipped, records);
    }
}

void move(Record record, pugi::xml_node group)
{
    group.append_move(record.node());
    // recycled() reads this time as the moment of deletion, so a move into the bin must set it.
    setTime(ensureChild(ensureChild(record.node(), "Times"), "LocationChanged"), Clock::now());
}

}  // namespace

Database Database::create(Settings settings)
{
    // The constructor refuses a tree without its Meta or top group, so both are built before it is
    // called.
    Payload payload;
    pugi::xml_node file = payload.xml.append_child("KeePassFile");
    pugi::xml_node meta = file.append_child("Meta");
    meta.append_child("Generator").text() = "zelk";
    meta.append_child("DatabaseName").text() = "zelk";
    appendObject(file.append_child("Root"), "Group").append_child("Name").text() = "zelk";
    Database database(std::move(settings), std::move(payload));
    // Other KeePass applications expect the bin to be there, some of them before they can delete anything.
    database.makeRecycleBin();
    return database;
}

Database Database::open(const QByteArray& file, Key& key)
{
    const Envelope envelope = Envelope::open(file, key);
    return {envelope.settings, Payload::read(envelope.payload)};
}

Database::Database(Settings settings, Payload payload)
    : m_settings(std::move(settings))
    , m_payload(std::move(payload))
{
    if (!meta() || !top())
        throw damaged("it holds no KeePass database");
}

QByteArray Database::save(Key& key)
{
    // This also reaches the bin and the earlier versions inside each History.
    for (const pugi::xpath_node& found : root().select_nodes(".//Entry | .//Group"))
        completeTimes(found.node());
    return Envelope{m_settings, m_payload.write()}.seal(key);
}

std::vector<Record> Database::records() const
{
    std::vector<Record> records;
    collect(top(), recycleBin(), records);
    return records;
}

std::vector<Database::Recycled> Database::recycled() const
{
    const pugi::xml_node bin = recycleBin();
    std::vector<Record> records;
    collect(bin, {}, records);

    std::vector<Recycled> recycled;
    for (const Record& record : records) {
        // A record that went into the bin with its whole group was deleted when the group was.
        std::optional<QDateTime> deleted;
        // Walks up from the record to the bin and keeps the latest move. An entry moved at 10:00
        // into a group that went into the bin at 12:00 counts as deleted at 12:00. A missing time
        // is less than any other, so it never wins.
        for (pugi::xml_node node = record.node(); node != bin; node = node.parent())
            deleted = std::max(deleted, timeOf(node.child("Times").child("LocationChanged")));
        recycled.push_back({record, deleted});
    }
    return recycled;
}

Record Database::add()
{
    return Record(appendObject(top(), "Entry"));
}

void Database::revise(Record record, const std::function<void()>& change)
{
    pugi::xml_node entry = record.node();
    // The copy is taken before the change, so it holds the old content. It stays as a version only
    // if the change made a difference.
    const pugi::xml_node version = History::append(ensureChild(entry, "History"), entry);
    change();
    if (!History::sameContent({entry, m_payload.attachments}, {version, m_payload.attachments})) {
        History::trim(entry, meta(), m_payload.attachments);
        return;
    }
    // No version was made, so none needs to be later than the one that was there.
    const std::optional<QDateTime> was = Record(version).modified();
    // If the version says 12:00:05, the clock 12:00:03 and the change set 12:00:06, the time goes
    // back to 12:00:05. Without this, each change that alters nothing could push the time further
    // ahead of the clock.
    if (const std::optional<QDateTime> now = record.modified(); was && now && *now > std::max(*was, Clock::now()))
        setTime(entry.child("Times").child("LastModificationTime"), std::max(*was, Clock::now()));
    // Comes after the version's time was read, as its handle is void from here on.
    entry.child("History").remove_child(version);
    // An entry without versions is left without the empty History that was made for the copy.
    if (!entry.child("History").first_child())
        entry.remove_child("History");
}

void Database::recycle(Record record)
{
    pugi::xml_node bin = recycleBin();
    if (!bin)
        bin = makeRecycleBin();
    // Has to be noted before the move, after which the parent is the bin.
    record.setData(formerGroupKey, textOf(record.node().parent().child("UUID")));
    move(record, bin);
}

void Database::restore(Record record)
{
    // zelk's own note comes first; the standard element serves for records that carry no such
    // note.
    QString uuid = record.data(formerGroupKey);
    if (uuid.isEmpty())
        uuid = textOf(record.node().child("PreviousParentGroup"));
    record.setData(formerGroupKey, {});
    // The bin is skipped, so a record whose former group was itself thrown away doesn't land in
    // the trash again. It goes to the top group, as it does when the group no longer exists.
    const pugi::xml_node group = findGroup(top(), qUtf8Printable(uuid), recycleBin());
    move(record, group ? group : top());
}

void Database::erase(const std::vector<Record>& records)
{
    // Applications that merge two copies of a vault would otherwise bring the records back.
    pugi::xml_node tombstones = ensureChild(root(), "DeletedObjects");
    for (const Record& record : records) {
        pugi::xml_node tombstone = tombstones.append_child("DeletedObject");
        tombstone.append_child("UUID").text() = record.node().child_value("UUID");
        setTime(tombstone.append_child("DeletionTime"), Clock::now());
        // The handles that the caller passed in are void after this. The UUID is copied into the
        // tombstone first, while the node still exists.
        record.node().parent().remove_child(record.node());
    }
    // Runs once after all removals, since an attachment may be shared by several of the records.
    dropUnusedAttachments();
}

// True when every group and entry of the earlier database is still here, the bin included. A group
// only has to exist, while an entry's earlier content must be its current one or one of its
// versions.
bool Database::holdsAllOf(const Database& earlier) const
{
    QHash<QByteArray, pugi::xml_node> here;
    for (const pugi::xpath_node& found : top().select_nodes(objectsQuery))
        here.insert(found.node().child_value("UUID"), found.node());
    const auto sameAs = [&](pugi::xml_node version, pugi::xml_node was) {
        // Each side is given its own attachments, because the same file can have a different
        // position in each database.
        return History::sameContent({version, m_payload.attachments}, {was, earlier.m_payload.attachments});
    };
    for (const pugi::xpath_node& found : earlier.top().select_nodes(objectsQuery)) {
        const pugi::xml_node was = found.node();
        const pugi::xml_node now = here.value(was.child_value("UUID"));
        // The same identifier on a group here and an entry there is no match.
        if (!now || qstrcmp(now.name(), was.name()) != 0)
            return false;
        const auto isWas = [&](pugi::xml_node version) { return sameAs(version, was); };
        if (qstrcmp(was.name(), "Entry") == 0 && !isWas(now) && std::ranges::none_of(History::versionsOf(now), isWas))
            return false;
    }
    return true;
}

pugi::xml_node Database::recycleBin() const
{
    const char* uuid = meta().child_value("RecycleBinUUID");
    // Without an identifier, or with one that no group has, the result is an empty node, which
    // callers have to expect.
    return *uuid ? findGroup(top(), uuid) : pugi::xml_node();
}

pugi::xml_node Database::makeRecycleBin()
{
    pugi::xml_node bin = appendObject(top(), "Group");
    bin.append_child("Name").text() = "Recycle Bin";
    bin.append_child("IconID").text() = recycleBinIcon;
    bin.append_child("EnableAutoType").text() = false;
    bin.append_child("EnableSearching").text() = false;
    ensureChild(meta(), "RecycleBinEnabled").text() = "True";
    // recycleBin() finds the bin by this identifier alone, not by its name.
    ensureChild(meta(), "RecycleBinUUID").text() = bin.child_value("UUID");
    setTime(ensureChild(meta(), "RecycleBinChanged"), Clock::now());
    return bin;
}

// Rebuilds the list in the order in which the references are met. With three attachments and the
// references 2, 0, 2, the new list holds the old 2 and the old 0, the references become 0, 1, 0,
// and the old 1 is gone.
void Database::dropUnusedAttachments()
{
    std::vector<Bytes> kept;
    QHash<size_t, size_t> places;
    // References inside History count too, so earlier versions keep their attachments.
    for (const pugi::xpath_node& found : root().select_nodes(".//Binary/Value/@Ref")) {
        const size_t before = found.attribute().as_ullong();
        if (!places.contains(before)) {
            places[before] = kept.size();
            // Each attachment is moved out once, as `places` answers for every later reference to
            // it. A reference beyond the list gets a single zero byte of its own, so that its new
            // number is valid.
            kept.push_back(before < m_payload.attachments.size() ? std::move(m_payload.attachments[before]) : Bytes(1));
        }
        found.attribute() = places[before];
    }
    m_payload.attachments = std::move(kept);
}

}  // namespace zelk::service::kdbx
