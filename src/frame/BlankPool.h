#pragma once

// Memory for blank objects. A host keeps tens of thousands of blanks of some kilobytes each;
// taken from the general heap, freeing them one after another merges each with the free
// neighbours before it and sweeps the heap's bins of small pieces every time, half of a
// shutdown's time. Blocks are carved from large slabs instead and kept on a free list per
// block size for the next blanks; the slabs go back to the heap at shutdown, once the last
// blank is gone (ReleaseUnused), all but the first: a host that starts and stops the plug-in
// over and over (the message fuzzer does, thousands of times a second) would otherwise map
// and unmap a slab each time. Blocks have the default new alignment (no blank type asks for
// more).
//
// A freed block serves the next blank of its size at once, so a pointer kept to a released
// blank then points at a live one and no sanitizer can tell. SetReuseDelay makes freed
// blocks wait (poisoned under the address sanitizer) until that many more have been freed;
// in sanitizer builds the environment variable PT_BLANK_POOL_REUSE_DELAY sets it for a whole
// process, the module loaded by a host included.

#include <cstddef>

namespace pt::blank_pool {

void* Allocate(std::size_t size);
// `size` as given to Allocate.
void Free(void* block, std::size_t size) noexcept;
// Returns the slabs to the heap when no block is handed out.
void ReleaseUnused();
// How many freed blocks wait before the oldest of them is used again (0: none wait).
void SetReuseDelay(std::size_t blocks);
// Blocks handed out and not freed, and slabs held.
std::size_t LiveBlocks();
std::size_t Slabs();

} // namespace pt::blank_pool
