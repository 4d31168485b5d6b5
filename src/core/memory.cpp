#include "core/memory.h"

#include <malloc.h>

bool returnFreedMemory()
{
#if defined(__GLIBC__)
    // glibc keeps freed blocks for later allocations, and a heap top held by one live block in
    // place; trimming gives back every wholly free page, also inside the heap.
    return malloc_trim(0) == 1;
#else
    return false;
#endif
}
