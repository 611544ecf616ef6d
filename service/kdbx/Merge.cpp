// Two copies of one vault made one, as KeePass applications do it.
#include "service/kdbx/Crypto.h"
#include "service/kdbx/Database.h"
#include "service/kdbx/History.h"

namespace zelk::service::kdbx {
namespace {

using Tombstones = QHash<QByteArray, QDateTime>;
using Time = std::optional<QDateTime>;

// Custom data item naming the group an entry was moved out of. movedFrom reads it before KeePass's
// PreviousParentGroup, and copyLocation carries it along with the time of the move.
constexpr const char* formerGroupKey = "zelk.former_group";

// The Base64 text as it stands in the file, not decoded, so two UUIDs match only when they are
// written alike. An object without one gives an empty array.
QByteArray uuidOf(pugi::xml_node object)
{
    return object.child_value("UUID");
}

// A time that can't be told comes back empty, and an empty optional compares as earlier than any
// time. The comparisons between the two copies rely on that.
Time timeIn(pugi::xml_node object, const char* name)
{
    return timeOf(object.child("Times").child(name));
}

Time modifiedOf(pugi::xml_node object)
{
    return timeIn(object, "LastModificationTime");
}

bool isChild(pugi::xml_node node)
{
    return qstrcmp(node.name(), "Entry") == 0 || qstrcmp(node.name(), "Group") == 0;
}

// When one object has several records, the latest time counts: 10:00 and 12:00 give 12:00. A
// record without a readable time still gets its place in the table, with an invalid QDateTime.
Tombstones tombstonesIn(pugi::xml_node root)
{
    Tombstones tombstones;
    for (const pugi::xml_node tombstone : root.child("DeletedObjects").children("DeletedObject")) {
        const std::optional<QDateTime> time = timeOf(tombstone.child("DeletionTime"));
        QDateTime& known = tombstones[uuidOf(tombstone)];
        if (time && (!known.isValid() || *time > known))
            known = *time;
    }
    return tombstones;
}

/// Whether the other copy deleted the object after its last change: one changed since is kept, as KeePass does.
bool deletedIn(const Tombstones& tombstones, pugi::xml_node object)
{
    const auto tombstone = tombstones.find(uuidOf(object));
    if (tombstone == tombstones.end())
        return false;
    // With either time unknown, the record alone decides and the object counts as deleted. So does
    // a tie: deleted at 12:00:00 and changed at 12:00:00 is deleted, changed at 12:00:01 is kept.
    const Time modified = modifiedOf(object);
    return !modified || !tombstone->isValid() || *tombstone >= *modified;
}

/// A group's own fields as text, without its times, for telling two versions apart.
QByteArray fieldsOf(pugi::xml_node group)
{
    struct Sink final : pugi::xml_writer {
        void write(const void* data, size_t size) override
        {
            // pugixml may hand over one node in several pieces, so each is appended to what came
            // before.
            bytes.append(static_cast<const char*>(data), qsizetype(size));
        }
        QByteArray bytes;
    } sink;
    for (const pugi::xml_node field : group.children()) {
        // Entries and groups inside are merged on their own, and a difference in times alone is no
        // reason to rewrite a group.
        if (!isChild(field) && qstrcmp(field.name(), "Times") != 0)
            field.print(sink, "", pugi::format_raw);
    }
    return sink.bytes;
}

/// Where a new entry of the group goes, so that its entries stay in the order they came.
pugi::xml_node lastEntryIn(pugi::xml_node group)
{
    // Searches from the end, and gives a null node for a group without entries. Callers then put
    // the entry before the first subgroup, or at the end when there is none.
    pugi::xml_node last = group.last_child();
    while (last && qstrcmp(last.name(), "Entry") != 0)
        last = last.previous_sibling();
    return last;
}

/// Where an entry lies: KeePass's own time and former group, and ours.
void copyLocation(pugi::xml_node from, pugi::xml_node to)
{
    // The assignment copies an empty text too, so a source without a move time leaves none in the
    // target.
    ensureChild(ensureChild(to, "Times"), "LocationChanged").text() =
        from.child("Times").child_value("LocationChanged");
    // An empty text makes setCustomData remove the item, so a former group from an older move
    // doesn't linger.
    setCustomData(to, formerGroupKey, customData(from, formerGroupKey));
    // Removed first, whether or not the source has one: otherwise the target could keep its own
    // beside the copy, or keep one that the source lacks.
    to.remove_child("PreviousParentGroup");
    if (const pugi::xml_node previous = from.child("PreviousParentGroup"))
        to.insert_copy_after(previous, to.child("Times"));
}

// An index over one copy's tree. The nodes are handles into the document, so they stay good when a
// node is moved, but not when it is removed; whoever replaces a node has to update the table.
struct Objects {
    QHash<QByteArray, pugi::xml_node> groups;
    QHash<QByteArray, pugi::xml_node> entries;
    /// Parents first.
    std::vector<pugi::xml_node> groupOrder;
    // UUIDs rather than nodes, because mergeEntry may put a new node in an entry's place. Looking
    // the UUID up in `entries` finds the current one.
    std::vector<QByteArray> entryOrder;

    explicit Objects(pugi::xml_node top) { add(top); }

    // A group is listed before the groups inside it, which mergeGroup needs to find parents and
    // takeTombstones, going backwards, to empty the inner ones first.
    void add(pugi::xml_node group)
    {
        groups.insert(uuidOf(group), group);
        groupOrder.push_back(group);
        for (const pugi::xml_node entry : group.children("Entry")) {
            entries.insert(uuidOf(entry), entry);
            entryOrder.push_back(uuidOf(entry));
        }
        for (const pugi::xml_node child : group.children("Group"))
            add(child);
    }
};

/// One version of an entry, current or earlier, from either copy.
struct Version {
    pugi::xml_node node;
    Time modified;
    // The list that the node's attachment references count in. Each copy has its own, so the same
    // number can mean different files.
    const std::vector<Bytes>* attachments = nullptr;
    bool ours = false;
    // Place in the order of collecting, which settles the order of versions with equal times.
    size_t position = 0;
};

}  // namespace

// Merges ours into theirs, which ends up as the result, while ours is only read. The tables of
// theirs are made before anything changes, so their orders list just what theirs held at the
// start, while the lookups by UUID are kept up to date along the way.
class Merger {
public:
    Merger(Database& theirs, const Database& ours, const Database::Seen& seen)
        : m_theirs(theirs)
        , m_ours(ours)
        , m_seen(seen)
        , m_theirObjects(theirs.top())
        , m_ourObjects(ours.top())
        , m_theirTombstones(tombstonesIn(theirs.root()))
        , m_ourTombstones(tombstonesIn(ours.root()))
    {
    }

    // The order matters. Groups come first, since each entry looks for its group in theirs;
    // deletions come after, once everything that ours holds has its place; the recycle bin can
    // then refer to a group that was brought over. Returns whether theirs was changed.
    bool run()
    {
        // The top group is the same group in both, whatever either calls it.
        m_theirObjects.groups.insert(uuidOf(m_ours.top()), m_theirs.top());
        // The top group heads the list and was matched above, so it is skipped and its own fields
        // stay as theirs has them.
        for (const pugi::xml_node group : m_ourObjects.groupOrder | std::views::drop(1))
            mergeGroup(group);
        for (const QByteArray& uuid : m_ourObjects.entryOrder)
            mergeEntry(m_ourObjects.entries[uuid]);
        takeTombstones();
        takeRecycleBin();
        // Trimming a history can leave an attachment that was just added without a user. This
        // waits until the end because m_attachmentPlaces holds positions in theirs' list, which
        // dropping an element would shift.
        if (m_attachmentsAdded)
            m_theirs.dropUnusedAttachments();
        return m_changed;
    }

private:
    /// Some applications delete without leaving a record of it.
    bool deletedThere(pugi::xml_node ours) const
    {
        // Asked only about objects that theirs lacks. Without a record that settles it, the
        // callback decides from the UUID and ours' time of change; an empty callback means not
        // deleted.
        return deletedIn(m_theirTombstones, ours) || (m_seen && m_seen(uuidOf(ours), modifiedOf(ours)));
    }

    pugi::xml_node theirGroupFor(pugi::xml_node ourObject) const
    {
        // Falls back on the top group when theirs has no such parent. An entry that ours added to
        // a group deleted in theirs thus survives at the top.
        return m_theirObjects.groups.value(uuidOf(ourObject.parent()), m_theirs.top());
    }

    void mergeGroup(pugi::xml_node ours)
    {
        pugi::xml_node theirs = m_theirObjects.groups.value(uuidOf(ours));
        if (!theirs) {
            // The group gets no place in the table, so whatever is kept from inside it lands in
            // the top group.
            if (deletedThere(ours))
                return;
            // Made without its contents, which follow in their own turns. Entering it in the table
            // lets them find it.
            theirs = theirGroupFor(ours).append_child("Group");
            copyFields(ours, theirs);
            m_theirObjects.groups.insert(uuidOf(ours), theirs);
            m_changed = true;
            return;
        }
        if (modifiedOf(ours) > modifiedOf(theirs) && fieldsOf(ours) != fieldsOf(theirs)) {
            // copyFields replaces the times as well. Without putting theirs' move time back, the
            // comparison below would set ours against itself and never move the group. It is a
            // copy of the text, since the node that holds it is removed.
            const QByteArray moved = theirs.child("Times").child_value("LocationChanged");
            copyFields(ours, theirs);
            ensureChild(ensureChild(theirs, "Times"), "LocationChanged").text() = moved.constData();
            m_changed = true;
        }
        // No fallback here: when theirs lacks the parent, the group stays where it is.
        pugi::xml_node parent = m_theirObjects.groups.value(uuidOf(ours.parent()));
        // isWithin prevents a loop: if ours moved A into B while theirs has B inside A, following
        // ours would put A inside itself.
        if (timeIn(ours, "LocationChanged") > timeIn(theirs, "LocationChanged") && parent && parent != theirs.parent()
            && !isWithin(parent, theirs)) {
            parent.append_move(theirs);
            ensureChild(ensureChild(theirs, "Times"), "LocationChanged").text() =
                ours.child("Times").child_value("LocationChanged");
            m_changed = true;
        }
    }

    /// Gives `to` the fields of `from`, leaving the entries and groups inside it as they are.
    void copyFields(pugi::xml_node from, pugi::xml_node to)
    {
        // A group's fields are taken to stand before its first entry or subgroup, so everything
        // ahead of that node is replaced.
        pugi::xml_node inside = to.first_child();
        while (inside && !isChild(inside))
            inside = inside.next_sibling();
        // The next sibling is fetched before the removal, as a removed node can no longer be asked
        // for it.
        for (pugi::xml_node field = to.first_child(); field != inside;)
            to.remove_child(std::exchange(field, field.next_sibling()));
        for (const pugi::xml_node field : from.children()) {
            // Inserting each one before the same node keeps the fields in their source order. With
            // nothing inside, appending does the same.
            if (!isChild(field))
                adopt(inside ? to.insert_copy_before(field, inside) : to.append_copy(field));
        }
    }

    // A node counts as within itself. The walk ends at the null parent above the document.
    static bool isWithin(pugi::xml_node node, pugi::xml_node ancestor)
    {
        for (; node; node = node.parent()) {
            if (node == ancestor)
                return true;
        }
        return false;
    }

    // An entry that theirs lacks is copied whole, with its history. Otherwise the winner of the
    // two current versions becomes the entry, the loser joins the history, and both histories
    // become one. Where the entry lies is settled separately in placeEntry, so an edit in one copy
    // and a move in the other both survive.
    void mergeEntry(pugi::xml_node ours)
    {
        const pugi::xml_node theirs = m_theirObjects.entries.value(uuidOf(ours));
        if (!theirs) {
            if (deletedThere(ours))
                return;
            pugi::xml_node group = theirGroupFor(ours);
            // Entries are kept ahead of subgroups: after the last entry, else before the first
            // subgroup, else at the end.
            const pugi::xml_node after = lastEntryIn(group);
            const pugi::xml_node firstGroup = group.child("Group");
            adopt(after          ? group.insert_copy_after(ours, after)
                    : firstGroup ? group.insert_copy_before(ours, firstGroup)
                                 : group.append_copy(ours));
            m_changed = true;
            return;
        }

        std::vector<Version> versions;
        for (const pugi::xml_node version : History::versionsOf(theirs))
            versions.push_back(versionOf(version, false));
        for (const pugi::xml_node version : History::versionsOf(ours))
            versions.push_back(versionOf(version, true));
        // The current versions stay out of the list for now, since only the loser of the two
        // belongs in the history.
        const Version theirCurrent = versionOf(theirs, false);
        const Version ourCurrent = versionOf(ours, true);

        const bool same = alike(theirCurrent, ourCurrent);
        // The copy that keeps the other's version as an earlier one was made from it, whatever the clocks said.
        const auto descends = [&](bool ours, const Version& other) {
            // Looks in the kept versions of one copy for the other's current one, by time and
            // content. The parameter `ours` is a flag here and hides the entry of that name.
            return std::ranges::any_of(versions, [&](const Version& version) {
                return version.ours == ours && version.modified == other.modified && alike(version, other);
            });
        };
        const bool oursDescends = descends(true, theirCurrent);
        const bool theirsDescend = descends(false, ourCurrent);
        // Within one second, the copy that already keeps what the other holds now is the later.
        const auto isEarlierOfOurs = [&](const Version& version) {
            return version.ours && alike(version, theirCurrent);
        };
        // When just one copy descends from the other, it wins: ours of 10:00 that keeps theirs of
        // 10:05 in its history beats it. Otherwise the later time wins. In a tie ours needs
        // theirs' content among its earlier versions, whatever their times; failing that, theirs
        // stays.
        const bool oursWins = !same
            && (oursDescends != theirsDescend ? oursDescends
                                              : ourCurrent.modified > theirCurrent.modified
                        || (ourCurrent.modified == theirCurrent.modified
                            && std::ranges::any_of(versions, isEarlierOfOurs)));
        const auto isKnown = [&](const Version& version) {
            return std::ranges::any_of(versions, [&](const Version& known) {
                return !known.ours && known.modified == version.modified && alike(known, version);
            });
        };
        if (!same) {
            const Version& loser = oursWins ? theirCurrent : ourCurrent;
            // If ours loses, theirs changes only when it doesn't have that version in its history
            // yet. Merging the same copies again then reports no change.
            m_changed = m_changed || oursWins || !isKnown(loser);
            versions.push_back(loser);
        }

        // Each version once, oldest first.
        std::vector<Version> history;
        // Theirs' kept versions come first in the list, so one that both copies keep goes in as
        // theirs. A version still marked as ours is therefore one that theirs didn't keep.
        for (Version& version : versions) {
            const auto isSame = [&](const Version& kept) {
                return kept.modified == version.modified && alike(kept, version);
            };
            if (std::ranges::none_of(history, isSame)) {
                version.position = history.size();
                history.push_back(std::move(version));
            }
        }
        // This sort isn't stable, so the position breaks ties. Versions without a time come first.
        std::ranges::sort(
            history, {}, [](const Version& version) { return std::pair(version.modified, version.position); });
        const bool historyGrew = std::ranges::any_of(history, &Version::ours);
        // Theirs stays current and lacks no version, so only the place of the entry is left to
        // settle.
        if (!oursWins && !historyGrew)
            return placeEntry(ours, theirs);
        // Theirs lacks a version that ours keeps, which is then written too.
        m_changed = true;

        pugi::xml_node merged = theirs;
        if (oursWins) {
            // Stands right before the old entry, to take over its place in the group. The old one
            // can't go yet: versions in `history` still point into it.
            merged = theirs.parent().insert_child_before("Entry", theirs);
            for (const pugi::xml_node field : ours.children()) {
                // The history is built anew below from both copies.
                if (qstrcmp(field.name(), "History") != 0)
                    adopt(merged.append_copy(field));
            }
            // Ours' fields brought ours' move time along. Theirs' is put back, since the new entry
            // still lies where theirs had it and placeEntry compares the two.
            copyLocation(theirs, merged);
        }
        // Null when ours won, as the new entry has no history yet. Otherwise it has to outlast the
        // loop, which copies versions out of it.
        const pugi::xml_node before = merged.child("History");
        const pugi::xml_node kept = merged.append_child("History");
        for (const Version& version : history) {
            const pugi::xml_node copy = History::append(kept, version.node);
            // Only copies from ours need this. The references of the others already count in
            // theirs' list and would be misread as positions in ours.
            if (version.ours)
                adopt(copy);
        }
        merged.remove_child(before);
        History::trim(merged, m_theirs.meta(), m_theirs.m_payload.attachments);
        if (oursWins) {
            // Everything has been copied out by now. The table must then point at the new node, as
            // takeTombstones looks entries up there.
            theirs.parent().remove_child(theirs);
            m_theirObjects.entries.insert(uuidOf(ours), merged);
        }
        placeEntry(ours, merged);
    }

    Version versionOf(pugi::xml_node node, bool ours) const
    {
        // The address of the list itself, not of an element, so it holds even while attachmentFor
        // appends to it.
        const std::vector<Bytes>& attachments = (ours ? m_ours : m_theirs).m_payload.attachments;
        return {node, modifiedOf(node), &attachments, ours};
    }

    static bool alike(const Version& left, const Version& right)
    {
        return History::sameContent({left.node, *left.attachments}, {right.node, *right.attachments});
    }

    /// Whether the entry says that it was moved out of that group.
    static bool movedFrom(pugi::xml_node entry, pugi::xml_node group)
    {
        QByteArray former = customData(entry, formerGroupKey).toLatin1();
        if (former.isEmpty())
            former = entry.child_value("PreviousParentGroup");
        // An entry that names no former group never matches, not even a group without a UUID.
        return !former.isEmpty() && former == uuidOf(group);
    }

    /// Moves the entry where ours put it, when ours moved it last.
    void placeEntry(pugi::xml_node ours, pugi::xml_node theirs)
    {
        // Null when theirs lacks the group; the entry then stays where it is.
        pugi::xml_node group = m_theirObjects.groups.value(uuidOf(ours.parent()));
        if (!group || group == theirs.parent())
            return;
        const Time ourMove = timeIn(ours, "LocationChanged");
        const Time theirMove = timeIn(theirs, "LocationChanged");
        // Within one second, the copy that moved it out of where the other has it moved it last.
        const bool oursMovedLast = ourMove > theirMove
            || (ourMove == theirMove && movedFrom(ours, theirs.parent()) && !movedFrom(theirs, ours.parent()));
        if (!oursMovedLast)
            return;
        const pugi::xml_node after = lastEntryIn(group);
        const pugi::xml_node firstGroup = group.child("Group");
        after            ? group.insert_move_after(theirs, after)
            : firstGroup ? group.insert_move_before(theirs, firstGroup)
                         : group.append_move(theirs);
        // The time and former group of ours go along, so that a later merge with another copy
        // judges by the move that was followed.
        copyLocation(ours, theirs);
        m_changed = true;
    }

    /// Brings what ours deleted for good into theirs, and deletes it there too.
    void takeTombstones()
    {
        // The record is taken over even if the object itself stays, for instance because theirs
        // changed it since. Where theirs already has a record, its own is kept.
        for (const pugi::xml_node tombstone : m_ours.root().child("DeletedObjects").children("DeletedObject")) {
            const QByteArray uuid = uuidOf(tombstone);
            if (m_theirTombstones.contains(uuid))
                continue;
            ensureChild(m_theirs.root(), "DeletedObjects").append_copy(tombstone);
            m_theirTombstones.insert(uuid, timeOf(tombstone.child("DeletionTime")).value_or(QDateTime()));
            m_changed = true;
        }
        for (const QByteArray& uuid : m_theirObjects.entryOrder) {
            const pugi::xml_node entry = m_theirObjects.entries[uuid];
            // An object that ours still holds is kept whatever ours' records say about it.
            if (!m_ourObjects.entries.contains(uuid) && deletedIn(m_ourTombstones, entry)) {
                entry.parent().remove_child(entry);
                m_changed = true;
            }
        }
        // Innermost first, so that a group emptied of its groups can go too.
        for (const pugi::xml_node group : m_theirObjects.groupOrder | std::views::reverse) {
            // A group that still holds something stays although ours deleted it, so an entry that
            // theirs added or changed later isn't lost with it.
            if (group != m_theirs.top() && !m_ourObjects.groups.contains(uuidOf(group))
                && deletedIn(m_ourTombstones, group) && !group.child("Entry") && !group.child("Group")) {
                group.parent().remove_child(group);
                m_changed = true;
            }
        }
    }

    void takeRecycleBin()
    {
        const pugi::xml_node ourMeta = m_ours.meta();
        const pugi::xml_node theirMeta = m_theirs.meta();
        const QByteArray ourBin = ourMeta.child_value("RecycleBinUUID");
        // Only a group that theirs knows, from before or from this merge, can become its bin.
        if (ourBin == theirMeta.child_value("RecycleBinUUID") || !m_theirObjects.groups.contains(ourBin))
            return;
        const bool theirsHasNone = !m_theirs.recycleBin();
        // Without a bin of its own theirs takes ours whatever the times say; otherwise only a
        // later choice counts.
        if (theirsHasNone
            || timeOf(ourMeta.child("RecycleBinChanged")) > timeOf(theirMeta.child("RecycleBinChanged"))) {
            for (const char* name : {"RecycleBinEnabled", "RecycleBinUUID", "RecycleBinChanged"})
                ensureChild(theirMeta, name).text() = ourMeta.child_value(name);
            m_changed = true;
        }
    }

    /// Points a copy from ours at the attachments and icons of theirs.
    void adopt(pugi::xml_node copy)
    {
        // The search covers the node itself and all below it, including versions in a history. Run
        // it once per copy: a second run would take positions in theirs for positions in ours.
        for (const pugi::xpath_node& found : copy.select_nodes("descendant-or-self::Binary/Value/@Ref")) {
            const size_t ours = found.attribute().as_ullong();
            found.attribute() = attachmentFor(ours);
        }
        for (const pugi::xpath_node& found : copy.select_nodes("descendant-or-self::CustomIconUUID"))
            takeIcon(found.node().child_value());
    }

    size_t attachmentFor(size_t ours)
    {
        // Each position is looked up once. If ours' 0 turned out to be theirs' 3, every further
        // reference to 0 becomes 3 without comparing contents again.
        if (const auto known = m_attachmentPlaces.find(ours); known != m_attachmentPlaces.end())
            return *known;
        std::vector<Bytes>& theirs = m_theirs.m_payload.attachments;
        const std::vector<Bytes>& from = m_ours.m_payload.attachments;
        // A reference beyond the list gets an attachment of just a zero flag byte. Left as it was,
        // the number could point at some unrelated attachment of theirs.
        const Bytes attachment = ours < from.size() ? from[ours] : Bytes(1);
        // An equal attachment, flag byte included, is shared. If none of three is equal, the new
        // one goes to the end and `place`, 3, is already its position.
        auto place = size_t(std::ranges::find(theirs, attachment) - theirs.begin());
        if (place == theirs.size()) {
            theirs.push_back(attachment);
            m_attachmentsAdded = true;
        }
        m_attachmentPlaces.insert(ours, place);
        return place;
    }

    void takeIcon(const char* uuid)
    {
        pugi::xml_node theirIcons = m_theirs.meta().child("CustomIcons");
        // Gives the icon with that UUID, or a null node.
        const auto hasIt = [&](pugi::xml_node icons) {
            for (const pugi::xml_node icon : icons.children("Icon")) {
                if (qstrcmp(icon.child_value("UUID"), uuid) == 0)
                    return icon;
            }
            return pugi::xml_node();
        };
        // Theirs' own icon stays when both have one under the same UUID.
        if (hasIt(theirIcons))
            return;
        if (const pugi::xml_node icon = hasIt(m_ours.meta().child("CustomIcons")))
            ensureChild(m_theirs.meta(), "CustomIcons").append_copy(icon);
    }

    Database& m_theirs;
    const Database& m_ours;
    // A reference, like both databases, so a Merger must not outlive the call that made it.
    const Database::Seen& m_seen;
    Objects m_theirObjects;
    const Objects m_ourObjects;
    Tombstones m_theirTombstones;
    const Tombstones m_ourTombstones;
    QHash<size_t, size_t> m_attachmentPlaces;
    bool m_attachmentsAdded = false;
    bool m_changed = false;
};

// Changes this database and leaves `ours` as it is. Returns whether anything changed.
bool Database::merge(const Database& ours, const Seen& seen)
{
    return Merger(*this, ours, seen).run();
}

// Lists groups first, the top one included, and then entries. The time is empty for an object that
// has no usable one.
std::vector<Database::Version> Database::versions() const
{
    const Objects objects(top());
    std::vector<Version> versions;
    for (const pugi::xml_node group : objects.groupOrder)
        versions.push_back({uuidOf(group), modifiedOf(group)});
    for (const QByteArray& uuid : objects.entryOrder)
        versions.push_back({uuid, modifiedOf(objects.entries[uuid])});
    return versions;
}

}  // namespace zelk::service::kdbx
