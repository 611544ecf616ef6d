/*
 * Reads and changes the strings and times of one entry directly in the XML tree. A record holds
 * just a node, so changes show at once in the database and in other records of that entry.
 */
#include "service/kdbx/Record.h"

#include "core/Clock.h"

namespace zelk::service::kdbx {

QString Record::id() const
{
    return QString::fromLatin1(QByteArray::fromBase64(m_node.child_value("UUID")).toHex());
}

QStringList Record::stringNames() const
{
    QStringList names;
    for (const pugi::xml_node string : m_node.children("String"))
        names.append(textOf(string.child("Key")));
    return names;
}

QList<std::pair<QString, QString>> Record::strings() const
{
    QList<std::pair<QString, QString>> strings;
    for (const pugi::xml_node string : m_node.children("String"))
        strings.emplace_back(textOf(string.child("Key")), textOf(string.child("Value")));
    return strings;
}

QString Record::string(const QString& name) const
{
    const pugi::xml_node string = keyedChild(m_node, "String", qUtf8Printable(name));
    return string ? textOf(string.child("Value")) : QString();
}

void Record::setString(const QString& name, const QString& text, Protection protection)
{
    requireStorable(name);
    pugi::xml_node value = ensureChild(ensureKeyedChild(m_node, "String", qUtf8Printable(name)), "Value");
    if (protection == Protection::on) {
        // Removing it first avoids a second attribute beside an old one. This has to come before
        // setText, which looks at the attribute to decide whether to store Base64.
        value.remove_attribute("Protected");
        value.append_attribute("Protected") = "True";
    }
    setText(value, text);
}

void Record::removeString(const QString& name)
{
    requireStorable(name);
    m_node.remove_child(keyedChild(m_node, "String", qUtf8Printable(name)));
}

std::optional<QDateTime> Record::modified() const
{
    return timeOf(m_node.child("Times").child("LastModificationTime"));
}

void Record::touch()
{
    // Each version of an entry is later than those that it keeps, also when the clock was behind another's, since a
    // KeePass application can't tell two versions of one second apart.
    QDateTime time = Clock::now();
    for (const pugi::xml_node version : m_node.child("History").children("Entry")) {
        // With the clock at 10:00:00 and a kept version of 10:00:05, the entry gets 10:00:06.
        // Versions without a readable time are passed over.
        if (const std::optional<QDateTime> earlier = Record(version).modified(); earlier && *earlier >= time)
            time = earlier->addSecs(1);
    }
    setTime(ensureChild(ensureChild(m_node, "Times"), "LastModificationTime"), time);
}

}  // namespace zelk::service::kdbx
