// The inside of a KDBX 4 file. The whole XML tree is kept, so that whatever zelk doesn't model is written back.
#pragma once

#include "service/kdbx/Bytes.h"

#include <pugixml.hpp>

namespace zelk::service::kdbx {

struct Payload {
    static Payload read(ByteView bytes);
    /// Protects the tree's values in place while it writes. After a failure the tree is of no further use.
    Bytes write();

    /// A protected value is held as the Base64 of its plain bytes, which no byte can cut short.
    pugi::xml_document xml;
    /// Each with its flag byte in front. Entries refer to them by position.
    std::vector<Bytes> attachments;
};

}  // namespace zelk::service::kdbx
