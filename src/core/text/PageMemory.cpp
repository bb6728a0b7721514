/*
 * Fixes two process-wide malloc thresholds, which also stops glibc adjusting them itself.
 */
#include "PageMemory.h"

#include <malloc.h>

namespace gw::text {

void keepPageSizedBlocks()
{
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 8 * 1024 * 1024);
}

} // namespace gw::text
