#include "common/memory_return.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ponderon {

void GiveBackFreeMemory() {
#if defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}

}  // namespace ponderon
