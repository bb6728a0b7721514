#pragma once

namespace gw::text {

// Collection copies whole pages from one text pass to the next. glibc serves blocks of that
// size with fresh mappings and hands a freed top of the heap back to the system at once, so
// every pass paid for its memory again in page faults (a sixth of the time on a 150 KB page).
// Programs call this first thing: blocks up to 4 MB come from the heap, and up to 8 MB of
// freed heap is kept for the next page.
void keepPageSizedBlocks();

} // namespace gw::text
