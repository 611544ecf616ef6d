#include "service/kdbx/History.h"

#include "service/kdbx/Crypto.h"
#include "service/kdbx/Xml.h"

namespace zelk::service::kdbx::History {
namespace {

// What KeePass applications assume for a file that doesn't say.
constexpr qint64 defaultMostVersions = 10;
constexpr qint64 defaultLargestSize = qint64(6) << 20;

/// Where an entry lies, which moves it without changing it.
bool isLocation(pugi::xml_node item)
{
    return qstrcmp(item.child_value("Key"), "zelk.former_group") == 0;
}

QByteArray part(const char* label, const QString& text)
{
    QByteArray bytes = text.toUtf8();
    return label + QByteArray::number(bytes.size()) + ':' + bytes;
}

const Bytes* attachmentOf(pugi::xml_node binary, const std::vector<Bytes>& attachments)
{
    const pugi::xml_attribute ref = binary.child("Value").attribute("Ref");
    return ref && ref.as_ullong() < attachments.size() ? &attachments[ref.as_ullong()] : nullptr;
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

Bytes contentOf(pugi::xml_node entry, const std::vector<Bytes>& attachments)
{
    QList<QByteArray> parts;
    for (const pugi::xml_node string : entry.children("String")) {
        const QString text = textOf(string.child("Value"));
        // An empty string is the same as none to every application.
        if (!text.isEmpty())
            parts.append(part("s", textOf(string.child("Key"))) + part("", text));
    }
    for (const pugi::xml_node binary : entry.children("Binary")) {
        const Bytes* attachment = attachmentOf(binary, attachments);
        const Bytes hash = attachment ? sha256({*attachment}) : Bytes();
        parts.append(part("b", textOf(binary.child("Key")))
            + QByteArray::fromRawData(reinterpret_cast<const char*>(hash.data()), qsizetype(hash.size())));
    }
    for (const pugi::xml_node item : entry.child("CustomData").children("Item")) {
        if (!isLocation(item))
            parts.append(part("d", textOf(item.child("Key"))) + part("", textOf(item.child("Value"))));
    }
    std::ranges::sort(parts);

    const pugi::xml_node times = entry.child("Times");
    const bool expires = times.child("Expires").text().as_bool();
    parts.append(part("i", textOf(entry.child("IconID")).isEmpty() ? "0" : textOf(entry.child("IconID"))));
    for (const char* name : {"CustomIconUUID", "ForegroundColor", "BackgroundColor", "OverrideURL", "Tags"})
        parts.append(part(name, textOf(entry.child(name))));
    parts.append(part("e", expires ? textOf(times.child("ExpiryTime")) : QString()));

    QByteArray joined;
    for (const QByteArray& piece : parts)
        joined += piece + '\n';
    return sha256({viewOf(joined)});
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
        const auto count = qint64(versions.end() - oldest);
        if ((mostVersions < 0 || count <= mostVersions) && (largestSize < 0 || size <= largestSize))
            break;
        size -= sizeOf(*oldest, attachments);
        entry.child("History").remove_child(*oldest);
    }
    if (entry.child("History") && !entry.child("History").first_child())
        entry.remove_child("History");
}

}  // namespace zelk::service::kdbx::History
