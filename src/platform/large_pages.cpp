#include "platform/large_pages.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace plat {

void PreferLargePages(void* p, std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Only a hint: where the system refuses, the table works the same in small pages.
  (void)madvise(p, size, MADV_HUGEPAGE);
#else
  (void)p, (void)size;
#endif
}

}  // namespace plat
