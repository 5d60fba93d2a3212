#include "host/desktop/allocator.h"

#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace vantrel::allocator {

void tune() {
#ifdef __GLIBC__
    constexpr int large_block_bytes = 1 << 20;
    constexpr int kept_free_bytes = 8 << 20;
    mallopt(M_MMAP_THRESHOLD, large_block_bytes);
    mallopt(M_TRIM_THRESHOLD, kept_free_bytes);
#endif
}

void release_gaps() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace vantrel::allocator
