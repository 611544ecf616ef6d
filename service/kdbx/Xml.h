// How a KeePass tree writes texts, times, identifiers and the data of other applications.
#pragma once

#include <QDateTime>
#include <QString>
#include <pugixml.hpp>

#include <optional>

namespace zelk::service::kdbx {

/// The child of that name, which is added when it is missing.
pugi::xml_node ensureChild(pugi::xml_node parent, const char* name);
/// The child of that name whose <Key> holds `key`, or an empty node.
pugi::xml_node keyedChild(pugi::xml_node parent, const char* name, const char* key);
pugi::xml_node ensureKeyedChild(pugi::xml_node parent, const char* name, const char* key);

/// Fails with "bad_request" for a text that XML cannot hold.
void requireStorable(const QString& text);

bool isProtected(pugi::xml_node node);
QString textOf(pugi::xml_node node);
void setText(pugi::xml_node node, const QString& text);

std::optional<QDateTime> timeOf(pugi::xml_node node);
void setTime(pugi::xml_node node, const QDateTime& time);

/// Adds an <Entry> or a <Group> with a new identifier, made just now.
pugi::xml_node appendObject(pugi::xml_node parent, const char* name);
/// Gives an <Entry> or a <Group> those of the seven times that KeePass applications read and it lacks.
void completeTimes(pugi::xml_node object);

/// An item of the <CustomData> of an entry or of the file. An empty text stands for no item.
QString customData(pugi::xml_node owner, const char* key);
void setCustomData(pugi::xml_node owner, const char* key, const QString& text);

}  // namespace zelk::service::kdbx
