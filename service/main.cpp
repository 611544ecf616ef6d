#include "core/Memory.h"
#include "service/CommandLine.h"

#include <QCoreApplication>

#include <cstring>
#include <malloc.h>

// Keys and passwords pass through Qt, pugixml and zlib, none of which wipes what it frees. These two stand in for
// the C library's in the whole process, so that a locked service holds no copy. ASan brings its own.
#if !__has_feature(address_sanitizer)
extern "C" void __libc_free(void* block);  // NOLINT(bugprone-reserved-identifier)

extern "C" void free(void* block) noexcept
{
    if (block)
        explicit_bzero(block, malloc_usable_size(block));
    __libc_free(block);
}

extern "C" void* realloc(void* block, size_t size) noexcept
{
    const size_t held = malloc_usable_size(block);
    if (block && size <= held)
        return block;
    void* larger = malloc(size);
    if (block && larger) {
        memcpy(larger, block, held);
        free(block);
    }
    return larger;
}
#endif

int main(int argc, char** argv)
{
    zelk::forbidCoreDumps();
    zelk::hideFromOtherProcesses();
    const QCoreApplication application(argc, argv);
    return zelk::service::runCommand(QCoreApplication::arguments().mid(1));
}
