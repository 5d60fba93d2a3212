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
    // Threads share a few arenas, rather than each keeping the gaps of its own.
    constexpr int arenas = 4;
    mallopt(M_ARENA_MAX, arenas);
#endif
}

void release_gaps() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace vantrel::allocator
