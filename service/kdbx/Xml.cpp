/*
 * Reads and writes the small parts that KDBX trees are built of: child nodes found by name or key,
 * texts, times and custom data. Lookups give a null node when nothing is found, which pugixml lets
 * callers read as empty, while the ensure functions add what is missing. Texts pass through textOf
 * and setText, so that callers needn't know whether a value is protected and thus held as Base64.
 */
#include "service/kdbx/Xml.h"

#include "core/Clock.h"
#include "core/Dates.h"
#include "service/kdbx/Crypto.h"

#include <QStringDecoder>

namespace zelk::service::kdbx {
namespace {

// In the order that KeePass applications write them.
constexpr std::array timeNames = {
    "CreationTime", "LastModificationTime", "LastAccessTime", "ExpiryTime", "Expires", "UsageCount", "LocationChanged"};

// Times are seconds from the start of the year 1.
constexpr uint64_t unixEpoch = 62'135'596'800;
// The first second that is no longer accepted.
constexpr uint64_t year10000 = 315'537'897'600;

QByteArray base64(ByteView bytes)
{
    return QByteArrayView(bytes).toByteArray().toBase64();
}

QByteArray encoded(const QDateTime& time)
{
    return base64(littleEndian(uint64_t(time.toSecsSinceEpoch()) + unixEpoch));
}

QString decoded(QByteArrayView utf8)
{
    // Qt's default drops a byte-order mark at the start of a text.
    using Flag = QStringDecoder::Flag;
    return QStringDecoder(QStringDecoder::Utf8, Flag::Stateless | Flag::ConvertInitialBom)(utf8);
}

}  // namespace

pugi::xml_node ensureChild(pugi::xml_node parent, const char* name)
{
    const pugi::xml_node child = parent.child(name);
    return child ? child : parent.append_child(name);
}

pugi::xml_node keyedChild(pugi::xml_node parent, const char* name, const char* key)
{
    pugi::xml_node child = parent.child(name);
    while (child && qstrcmp(child.child_value("Key"), key) != 0)
        child = child.next_sibling(name);
    return child;
}

pugi::xml_node ensureKeyedChild(pugi::xml_node parent, const char* name, const char* key)
{
    // A new node gets its key at once, so that the next lookup finds it instead of adding another.
    pugi::xml_node child = keyedChild(parent, name, key);
    if (!child) {
        child = parent.append_child(name);
        child.append_child("Key").text() = key;
    }
    return child;
}

void requireStorable(const QString& text)
{
    const auto isForbidden = [](QChar unit) {
        // Tab, line feed and carriage return are the only characters below the blank that XML 1.0
        // allows; it also rules out U+FFFE and U+FFFF.
        return (unit < u' ' && unit != u'\t' && unit != u'\n' && unit != u'\r') || unit.unicode() >= 0xFFFE;
    };
    if (!text.isValidUtf16() || std::ranges::any_of(text, isForbidden))
        throw badRequest("that text holds a control character that a KeePass file can't store");
}

bool isProtected(pugi::xml_node node)
{
    return node.attribute("Protected").as_bool();
}

QString textOf(pugi::xml_node node)
{
    return isProtected(node) ? decoded(QByteArray::fromBase64(node.child_value())) : decoded(node.child_value());
}

void setText(pugi::xml_node node, const QString& text)
{
    // Checked before anything is removed, so a refused text leaves the old value in place.
    requireStorable(text);
    node.remove_children();
    node.text() = (isProtected(node) ? text.toUtf8().toBase64() : text.toUtf8()).constData();
}

std::optional<QDateTime> timeOf(pugi::xml_node node)
{
    const QByteArray bytes = QByteArray::fromBase64(node.child_value());
    // Eight bytes are a count of seconds; anything else is tried as a written date.
    if (bytes.size() != sizeof(uint64_t))
        return Dates::parse(textOf(node));
    const auto seconds = numberIn<uint64_t>(viewOf(bytes));
    if (seconds == 0 || seconds >= year10000)
        return std::nullopt;
    // For example, 62,135,596,860 less the epoch is 60: one minute past midnight on 1 January
    // 1970.
    return QDateTime::fromSecsSinceEpoch(qint64(seconds - unixEpoch), Qt::UTC);
}

void setTime(pugi::xml_node node, const QDateTime& time)
{
    node.text() = encoded(time).constData();
}

pugi::xml_node appendObject(pugi::xml_node parent, const char* name)
{
    pugi::xml_node object = parent.append_child(name);
    object.append_child("UUID").text() = base64(randomBytes(16)).constData();
    object.append_child("Times");
    completeTimes(object);
    return object;
}

void completeTimes(pugi::xml_node object)
{
    pugi::xml_node times = ensureChild(object, "Times");
    const char* made = times.child_value("CreationTime");
    // Missing times get the creation time, or the present when that is missing too.
    const QByteArray fallback = *made ? QByteArray(made) : encoded(Clock::now());
    pugi::xml_node previous;
    for (const char* name : timeNames) {
        pugi::xml_node time = times.child(name);
        if (!time) {
            // Placed right after the time before it in the list, or in front of all when it is the
            // first.
            time = previous ? times.insert_child_after(name, previous) : times.prepend_child(name);
            const bool isFlag = qstrcmp(name, "Expires") == 0;
            const bool isCount = qstrcmp(name, "UsageCount") == 0;
            time.text() = isFlag ? "False" : isCount ? "0" : fallback.constData();
        }
        previous = time;
    }
}

QString customData(pugi::xml_node owner, const char* key)
{
    const pugi::xml_node item = keyedChild(owner.child("CustomData"), "Item", key);
    return item ? textOf(item.child("Value")) : QString();
}

void setCustomData(pugi::xml_node owner, const char* key, const QString& text)
{
    // An empty text means no item, so customData reads the same before and after. Nothing happens
    // when there is no such item.
    if (text.isEmpty())
        owner.child("CustomData").remove_child(keyedChild(owner.child("CustomData"), "Item", key));
    else
        setText(ensureChild(ensureKeyedChild(ensureChild(owner, "CustomData"), "Item", key), "Value"), text);
}

}  // namespace zelk::service::kdbx
