#include "core/Memory.h"

#include <malloc.h>

namespace zelk {

void releaseFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace zelk
