#pragma once

// Memory for blank objects. A host keeps tens of thousands of blanks of some kilobytes each;
// taken from the general heap, freeing them one after another merges each with the free
// neighbours before it and sweeps the heap's bins of small pieces every time, half of a
// shutdown's time. Blocks are carved from large slabs instead and kept on a free list per
// block size for the next blanks; the slabs go back to the heap at shutdown, once the last
// blank is gone (ReleaseUnused). Blocks have the default new alignment (no blank type asks
// for more).

#include <cstddef>

namespace pt::blank_pool {

void* Allocate(std::size_t size);
// `size` as given to Allocate.
void Free(void* block, std::size_t size) noexcept;
// Returns the slabs to the heap when no block is handed out.
void ReleaseUnused();
// Blocks handed out and not freed, and slabs held.
std::size_t LiveBlocks();
std::size_t Slabs();

} // namespace pt::blank_pool
