#include "core/Memory.h"

#include <QByteArray>
#include <QString>

#include <cstring>
#include <malloc.h>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace zelk {

namespace {

/// Only what lies on the heap: a literal's characters lie in read-only memory, and raw data is its owner's.
template <typename Text>
void overwrite(Text& text)
{
    auto& stored = text.data_ptr();
    if (stored.d_ptr())
        explicit_bzero(
            const_cast<void*>(static_cast<const void*>(stored.data())), stored.size * sizeof(*stored.data()));
    text = Text();
}

}  // namespace

void wipe(QString& text)
{
    overwrite(text);
}

void wipe(QByteArray& bytes)
{
    overwrite(bytes);
}

QString own(const QString& text)
{
    return QString(text.constData(), text.size());
}

void releaseFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void forbidCoreDumps()
{
    const rlimit none{.rlim_cur = 0, .rlim_max = 0};
    setrlimit(RLIMIT_CORE, &none);
}

void hideFromOtherProcesses()
{
    prctl(PR_SET_DUMPABLE, 0);
}

}  // namespace zelk
