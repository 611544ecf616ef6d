// Any bytes as a vault file, and as its compressed payload. The seed's password is "fuzz".
#include "service/kdbx/Database.h"
#include "service/kdbx/Gzip.h"

using namespace zelk::service::kdbx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Key key("fuzz");
    const ByteView bytes(data, size);
    try {
        Database::open(QByteArrayView(bytes).toByteArray(), key);
    } catch (const zelk::ZelkError&) {
    }
    try {
        gunzip(bytes);
    } catch (const zelk::ZelkError&) {
    }
    return 0;
}
