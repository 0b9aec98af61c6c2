#pragma once

namespace Service {

// Sets the allocator so that freed memory goes back to the system. By default glibc
// raises its threshold for mapping a block of its own after each large free, up to
// 32 MiB, so reports and saves of megabytes end up in the arenas of the many request
// threads, which keep them: a fixed threshold maps every large buffer (returned when
// freed), fewer arenas keep less between requests, and their tops are trimmed sooner.
void ApplyMemoryPolicy();

}  // namespace Service
