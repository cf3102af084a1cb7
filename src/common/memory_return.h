// Giving freed memory back to the system. The C library keeps the memory of
// freed blocks for later allocations, in every arena a worker thread has
// used: after a genome leaves a box or a table of millions of rows closes,
// that is gigabytes the program no longer needs but still holds.
#pragma once

namespace ponderon {

// Returns what the allocator holds free to the system, where it can.
void GiveBackFreeMemory();

}  // namespace ponderon
