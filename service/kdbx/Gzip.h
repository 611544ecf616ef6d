// The compression inside a KDBX file.
#pragma once

#include "service/kdbx/Bytes.h"

namespace zelk::service::kdbx {

Bytes gzip(ByteView plain);
Bytes gunzip(ByteView packed);

}  // namespace zelk::service::kdbx
