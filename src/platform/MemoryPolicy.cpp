#include "platform/MemoryPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void ReturnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
  // Setting the threshold also stops the library from moving it (and the trim threshold).
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(LargeBlockBytes));
  malloc_trim(0);
#endif
}

}  // namespace platform
