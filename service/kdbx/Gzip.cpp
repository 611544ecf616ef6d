/*
 * Packs and unpacks gzip data in memory with one loop, pump, which grows its output until zlib
 * reports the end of the stream or 1 GiB is full.
 */
#include "service/kdbx/Gzip.h"

#include <QScopeGuard>

#define ZLIB_CONST
#include <zlib.h>

namespace zelk::service::kdbx {
namespace {

// Adding 16 to the window bits makes zlib write and expect a gzip header and trailer in place of
// its own.
constexpr int gzipWindowBits = MAX_WBITS + 16;
constexpr size_t largest = size_t(1) << 30;

/// Runs all of the input through `step`, which is zlib's inflate or deflate.
Bytes pump(z_stream& stream, ByteView input, size_t expected, int (*step)(z_streamp, int))
{
    const ZelkError tooLarge = unsupported("the vault is larger than 1 GB");
    if (input.size() > largest)
        throw tooLarge;
    stream.next_in = input.data();
    stream.avail_in = uInt(input.size());

    Bytes output;
    for (size_t room = std::clamp<size_t>(expected, 1024, largest);; room = std::min(2 * room, largest)) {
        output.resize(room);
        // Resizing may move the buffer, so the place to go on is worked out anew from total_out.
        // From 100 packed bytes gunzip expects 800, so room starts at 1024 and doubles to 2048,
        // 4096 and so on.
        stream.next_out = output.data() + stream.total_out;
        stream.avail_out = uInt(room - stream.total_out);
        const int status = step(&stream, Z_FINISH);
        if (status == Z_STREAM_END)
            break;
        // Room left over without the end of the stream means that the input ran out early.
        if ((status != Z_OK && status != Z_BUF_ERROR) || stream.avail_out > 0)
            throw damaged("it can't be unpacked");
        if (room == largest)
            throw tooLarge;
    }
    output.resize(stream.total_out);
    return output;
}

}  // namespace

Bytes gzip(ByteView plain)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, gzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    const QScopeGuard end([&] { deflateEnd(&stream); });
    return pump(stream, plain, plain.size() / 8, deflate);
}

Bytes gunzip(ByteView packed)
{
    z_stream stream{};
    if (inflateInit2(&stream, gzipWindowBits) != Z_OK)
        throw std::bad_alloc();
    const QScopeGuard end([&] { inflateEnd(&stream); });
    return pump(stream, packed, packed.size() * 8, inflate);
}

}  // namespace zelk::service::kdbx
