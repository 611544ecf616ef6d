// The earlier versions that a KeePass entry keeps of itself, and what tells one version from another.
#pragma once

#include "service/kdbx/Bytes.h"

#include <pugixml.hpp>

namespace zelk::service::kdbx::History {

/// One version of an entry, with the attachments of its file.
struct Side {
    pugi::xml_node entry;
    const std::vector<Bytes>& attachments;
};

/// Whether a person would tell the two versions apart by their strings, attachments, icon, colours, tags, expiry or the
/// data that applications keep in them. Where an entry lies, and when it was changed or opened, are no part of that.
bool sameContent(const Side& left, const Side& right);

/// The entry's earlier versions, oldest first.
std::vector<pugi::xml_node> versionsOf(pugi::xml_node entry);
/// Appends a copy of `version`, without its own history, to a <History>.
pugi::xml_node append(pugi::xml_node history, pugi::xml_node version);
/// Drops the oldest versions past the file's limits on their number and their size.
void trim(pugi::xml_node entry, pugi::xml_node meta, const std::vector<Bytes>& attachments);

}  // namespace zelk::service::kdbx::History
