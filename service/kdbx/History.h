// The earlier versions that a KeePass entry keeps of itself, and what tells one version from another.
#pragma once

#include "service/kdbx/Bytes.h"

#include <pugixml.hpp>

namespace zelk::service::kdbx::History {

/// What tells two versions of an entry apart for a person: its strings, attachments, icon, colours, tags, expiry and
/// the data that applications keep in it. Where it lies and when it was last opened are no part of it.
Bytes contentOf(pugi::xml_node entry, const std::vector<Bytes>& attachments);

/// The entry's earlier versions, oldest first.
std::vector<pugi::xml_node> versionsOf(pugi::xml_node entry);
/// Appends a copy of `version`, without its own history, to a <History>.
pugi::xml_node append(pugi::xml_node history, pugi::xml_node version);
/// Drops the oldest versions past the file's limits on their number and their size.
void trim(pugi::xml_node entry, pugi::xml_node meta, const std::vector<Bytes>& attachments);

}  // namespace zelk::service::kdbx::History
