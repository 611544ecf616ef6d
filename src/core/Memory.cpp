#include "core/Memory.h"

#include <malloc.h>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace zelk {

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
