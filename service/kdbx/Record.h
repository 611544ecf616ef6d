// A handle on one <Entry> of a database, in KeePass's own terms. It lasts as long as the database does.
#pragma once

#include "service/kdbx/Xml.h"

#include <QStringList>

namespace zelk::service::kdbx {

class Record {
public:
    enum class Protection { asItIs, on };

    explicit Record(pugi::xml_node node)
        : m_node(node)
    {
    }

    /// The UUID in hexadecimal.
    QString id() const;

    QStringList stringNames() const;
    /// Each string's name and text, in the order of the file. Quicker than asking for them one by one.
    QList<std::pair<QString, QString>> strings() const;
    /// Empty when the record has no such string.
    QString string(const QString& name) const;
    void setString(const QString& name, const QString& text, Protection protection = Protection::asItIs);
    void removeString(const QString& name);

    QString data(const char* key) const { return customData(m_node, key); }
    void setData(const char* key, const QString& text) { setCustomData(m_node, key, text); }

    std::optional<QDateTime> modified() const;
    void touch();

    pugi::xml_node node() const { return m_node; }

private:
    pugi::xml_node m_node;
};

}  // namespace zelk::service::kdbx
