/*
 * Compares versions of an entry and keeps its earlier ones within the file's limits. sameContent
 * matches strings, custom data and attachments by key and in both directions through keyedAlike,
 * so their order doesn't count. Nodes are handles into the XML document, so append and trim change
 * the document itself. Attachments lie outside the entry, in a list that its references index,
 * which is why a Side carries both.
 */
#include "service/kdbx/History.h"

#include "service/kdbx/Xml.h"

namespace zelk::service::kdbx::History {
namespace {

// What KeePass applications assume for a file that doesn't say.
constexpr qint64 defaultMostVersions = 10;
constexpr qint64 defaultLargestSize = qint64(6) << 20;

/// Where an entry lies, which moves it without changing it, and when KeePassXC last saw its data change, which it
/// writes anew with each of its saves.
bool isBookkeeping(pugi::xml_node item)
{
    const char* key = item.child_value("Key");
    return qstrcmp(key, "zelk.former_group") == 0 || qstrcmp(key, "_LAST_MODIFIED") == 0;
}

const Bytes* attachmentOf(pugi::xml_node binary, const std::vector<Bytes>& attachments)
{
    // An attachment is named by its position in the list: with three attachments, a Ref of 2 finds
    // the last and a Ref of 3 finds none. Null stands for a missing or unmatched Ref.
    const pugi::xml_attribute ref = binary.child("Value").attribute("Ref");
    return ref && ref.as_ullong() < attachments.size() ? &attachments[ref.as_ullong()] : nullptr;
}

bool sameText(pugi::xml_node left, pugi::xml_node right)
{
    // A protected value is held as the Base64 of its bytes, which is one text for one value.
    if (isProtected(left) == isProtected(right))
        return qstrcmp(left.child_value(), right.child_value()) == 0;
    // Only one of the two is protected here, so their stored forms can differ for equal values and
    // can't be compared directly.
    return textOf(left) == textOf(right);
}

bool isEmpty(pugi::xml_node value)
{
    return *value.child_value() == '\0';
}

/// Each keyed child of one that is not empty, nor bookkeeping, has its like in the other, with the same value.
template <typename Same>
bool keyedAlike(pugi::xml_node left, pugi::xml_node right, const char* name, Same same)
{
    for (const pugi::xml_node item : left.children(name)) {
        // An empty value counts as no value, so a version with an empty string equals one without
        // it. An attachment's value may have no text but a Ref, which keeps it from being skipped.
        if ((isEmpty(item.child("Value")) && !item.child("Value").attribute("Ref")) || isBookkeeping(item))
            continue;
        const pugi::xml_node other = keyedChild(right, name, item.child_value("Key"));
        if (!other || !same(item, other))
            return false;
    }
    return true;
}

bool sameStrings(pugi::xml_node left, pugi::xml_node right)
{
    const auto same = [](pugi::xml_node item, pugi::xml_node other) {
        return sameText(item.child("Value"), other.child("Value"));
    };
    // One direction isn't enough: when left has A and right has A and B, everything of left is
    // found in right, and only the way back shows B.
    return keyedAlike(left, right, "String", same) && keyedAlike(right, left, "String", same);
}

bool sameData(pugi::xml_node left, pugi::xml_node right)
{
    const auto same = [](pugi::xml_node item, pugi::xml_node other) {
        return sameText(item.child("Value"), other.child("Value"));
    };
    return keyedAlike(left, right, "Item", same) && keyedAlike(right, left, "Item", same);
}

bool sameAttachments(const Side& left, const Side& right)
{
    const auto sameIn = [](const Side& from, const Side& to) {
        return keyedAlike(from.entry, to.entry, "Binary", [&](pugi::xml_node item, pugi::xml_node other) {
            const Bytes* mine = attachmentOf(item, from.attachments);
            const Bytes* theirs = attachmentOf(other, to.attachments);
            // Two references that both find nothing count as alike, and one that finds nothing
            // differs from one that does.
            return mine && theirs ? *mine == *theirs : mine == theirs;
        });
    };
    return sameIn(left, right) && sameIn(right, left);
}

qint64 limitIn(pugi::xml_node meta, const char* name, qint64 fallback)
{
    const pugi::xml_node limit = meta.child(name);
    return limit ? limit.text().as_llong(fallback) : fallback;
}

/// Roughly what the version adds to the file, as other applications count it.
qint64 sizeOf(pugi::xml_node version, const std::vector<Bytes>& attachments)
{
    qint64 size = 0;
    // Sizes are of the text as stored, so a protected value counts with its Base64 length. An
    // attachment counts in full for each version that refers to it, even when they share it.
    for (const pugi::xml_node string : version.children("String"))
        size += qint64(qstrlen(string.child_value("Key")) + qstrlen(string.child_value("Value")));
    for (const pugi::xml_node binary : version.children("Binary")) {
        const Bytes* attachment = attachmentOf(binary, attachments);
        size += qint64(qstrlen(binary.child_value("Key"))) + (attachment ? qint64(attachment->size()) : 0);
    }
    for (const pugi::xml_node item : version.child("CustomData").children("Item"))
        size += qint64(qstrlen(item.child_value("Key")) + qstrlen(item.child_value("Value")));
    return size;
}

}  // namespace

bool sameContent(const Side& left, const Side& right)
{
    const auto text = [](pugi::xml_node entry, const char* name) { return entry.child_value(name); };
    // A missing element reads as empty text, so a version without Tags equals one whose Tags are
    // empty.
    for (const char* name : {"CustomIconUUID", "ForegroundColor", "BackgroundColor", "OverrideURL", "Tags"}) {
        if (qstrcmp(text(left.entry, name), text(right.entry, name)) != 0)
            return false;
    }
    const auto icon = [](pugi::xml_node entry) { return entry.child("IconID").text().as_int(0); };
    const auto expiry = [](pugi::xml_node entry) {
        const pugi::xml_node times = entry.child("Times");
        // The time counts only while expiry is on: a leftover date in an entry that doesn't expire
        // makes no difference.
        return times.child("Expires").text().as_bool() ? timeOf(times.child("ExpiryTime")) : std::nullopt;
    };
    return icon(left.entry) == icon(right.entry) && sameStrings(left.entry, right.entry)
        && sameData(left.entry.child("CustomData"), right.entry.child("CustomData")) && sameAttachments(left, right)
        && expiry(left.entry) == expiry(right.entry);
}

std::vector<pugi::xml_node> versionsOf(pugi::xml_node entry)
{
    std::vector<pugi::xml_node> versions;
    for (const pugi::xml_node version : entry.child("History").children("Entry"))
        versions.push_back(version);
    return versions;
}

pugi::xml_node append(pugi::xml_node history, pugi::xml_node version)
{
    pugi::xml_node copy = history.append_child("Entry");
    // The version may be the entry itself, whose history is growing.
    for (const pugi::xml_node child : version.children()) {
        if (qstrcmp(child.name(), "History") != 0)
            copy.append_copy(child);
    }
    return copy;
}

void trim(pugi::xml_node entry, pugi::xml_node meta, const std::vector<Bytes>& attachments)
{
    const qint64 mostVersions = limitIn(meta, "HistoryMaxItems", defaultMostVersions);
    const qint64 largestSize = limitIn(meta, "HistoryMaxSize", defaultLargestSize);
    std::vector<pugi::xml_node> versions = versionsOf(entry);
    qint64 size = 0;
    for (const pugi::xml_node version : versions)
        size += sizeOf(version, attachments);
    // A limit below zero is none.
    for (auto oldest = versions.begin(); oldest != versions.end(); ++oldest) {
        // Counts the oldest itself and all after it. With limits of 2 versions and 6 MiB and sizes
        // of 5, 3 and 1 MiB, the first goes (3 versions, 9 MiB) and the loop stops at the second
        // (2 versions, 4 MiB). A limit of 0 versions drops them all.
        const auto count = qint64(versions.end() - oldest);
        if ((mostVersions < 0 || count <= mostVersions) && (largestSize < 0 || size <= largestSize))
            break;
        // Measured before the removal, after which the node can't be read.
        size -= sizeOf(*oldest, attachments);
        entry.child("History").remove_child(*oldest);
    }
    if (entry.child("History") && !entry.child("History").first_child())
        entry.remove_child("History");
}

}  // namespace zelk::service::kdbx::History
