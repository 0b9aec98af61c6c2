/*
 * Fixes glibc malloc's mapping and trim thresholds and caps its arenas at eight.
 */
#include "service/work/MemoryPolicy.h"

#include <malloc.h>

namespace Service {

void ApplyMemoryPolicy() {
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024);
    mallopt(M_ARENA_MAX, 8);
}

}  // namespace Service
