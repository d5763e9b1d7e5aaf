#include "frame/BlankPool.h"

#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#else
// A compiler without the sanitizers (mingw-w64): poisoning does nothing, as the header makes it
// in a build without AddressSanitizer.
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace pt::blank_pool {

namespace {

constexpr std::size_t kSlabBytes = std::size_t{1} << 20;
constexpr std::size_t kAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
// A larger object would waste most of a slab: it comes from the heap as before.
constexpr std::size_t kLargestBlock = kSlabBytes / 8;

struct tFreeBlock {
  tFreeBlock* next;
};

struct tSizeClass {
  std::size_t size;
  tFreeBlock* free = nullptr;
};

struct tWaitingBlock {
  void* block;
  std::size_t size;
};

// The reuse delay the environment asks for; sanitizer builds only.
std::size_t ReuseDelayFromEnvironment() {
#if defined(__SANITIZE_ADDRESS__)
  if (const char* text = std::getenv("PT_BLANK_POOL_REUSE_DELAY"))
    return static_cast<std::size_t>(std::strtoul(text, nullptr, 10));
#endif
  return 0;
}

struct tPool {
  std::mutex mutex;
  std::vector<std::unique_ptr<std::byte[]>> slabs;
  std::byte* unused = nullptr; // the start of the current slab's part not handed out yet
  std::size_t unusedBytes = 0;
  std::vector<tSizeClass> classes; // few: one per blank type
  std::size_t live = 0;
  std::size_t reuseDelay = ReuseDelayFromEnvironment();
  std::deque<tWaitingBlock> waiting; // freed, not yet on their free lists; oldest first

  tSizeClass& ClassOf(std::size_t size) {
    for (tSizeClass& sizeClass : classes)
      if (sizeClass.size == size)
        return sizeClass;
    return classes.emplace_back(tSizeClass{size});
  }

  void* Carve(std::size_t size) {
    if (unusedBytes < size) {
      slabs.push_back(std::make_unique_for_overwrite<std::byte[]>(kSlabBytes));
      unused = slabs.back().get();
      unusedBytes = kSlabBytes;
      ASAN_POISON_MEMORY_REGION(unused, unusedBytes);
    }
    void* block = unused;
    unused += size;
    unusedBytes -= size;
    return block;
  }

  void PutOnFreeList(void* block, std::size_t size) {
    tSizeClass& sizeClass = ClassOf(size);
    ASAN_UNPOISON_MEMORY_REGION(block, sizeof(tFreeBlock));
    auto* const freed = static_cast<tFreeBlock*>(block);
    freed->next = sizeClass.free;
    sizeClass.free = freed;
    // A use of a freed blank is caught as with the heap's own blocks.
    ASAN_POISON_MEMORY_REGION(block, size);
  }

  void Retire(void* block, std::size_t size) {
    if (reuseDelay == 0) {
      PutOnFreeList(block, size);
      return;
    }
    ASAN_POISON_MEMORY_REGION(block, size);
    waiting.push_back({block, size});
    while (waiting.size() > reuseDelay) {
      PutOnFreeList(waiting.front().block, waiting.front().size);
      waiting.pop_front();
    }
  }

  // Every block is free: the first slab is kept, whole and poisoned, for the next blanks.
  void ReleaseAllButFirst() {
    waiting.clear();
    classes.clear();
    if (slabs.empty())
      return;
    for (auto slab = slabs.begin() + 1; slab != slabs.end(); ++slab)
      ASAN_UNPOISON_MEMORY_REGION(slab->get(), kSlabBytes);
    slabs.resize(1);
    unused = slabs.front().get();
    unusedBytes = kSlabBytes;
    ASAN_POISON_MEMORY_REGION(unused, unusedBytes);
  }
};

// Never destroyed: blanks may be freed by an exit handler after static destruction.
tPool& Pool() {
  static tPool* const pool = new tPool;
  return *pool;
}

std::size_t Rounded(std::size_t size) { return (size + kAlignment - 1) / kAlignment * kAlignment; }

} // namespace

void* Allocate(std::size_t size) {
  const std::size_t rounded = Rounded(size == 0 ? 1 : size);
  if (rounded > kLargestBlock)
    return ::operator new(size);
  tPool& pool = Pool();
  const std::lock_guard lock(pool.mutex);
  tSizeClass& sizeClass = pool.ClassOf(rounded);
  void* block = nullptr;
  if (sizeClass.free != nullptr) {
    tFreeBlock* const reused = sizeClass.free;
    ASAN_UNPOISON_MEMORY_REGION(reused, rounded);
    sizeClass.free = reused->next;
    block = reused;
  } else {
    block = pool.Carve(rounded);
    ASAN_UNPOISON_MEMORY_REGION(block, rounded);
  }
  ++pool.live;
  return block;
}

void Free(void* block, std::size_t size) noexcept {
  if (block == nullptr)
    return;
  const std::size_t rounded = Rounded(size == 0 ? 1 : size);
  if (rounded > kLargestBlock) {
    ::operator delete(block);
    return;
  }
  tPool& pool = Pool();
  const std::lock_guard lock(pool.mutex);
  --pool.live;
  pool.Retire(block, rounded);
}

void ReleaseUnused() {
  tPool& pool = Pool();
  const std::lock_guard lock(pool.mutex);
  if (pool.live == 0)
    pool.ReleaseAllButFirst();
}

void SetReuseDelay(std::size_t blocks) {
  tPool& pool = Pool();
  const std::lock_guard lock(pool.mutex);
  pool.reuseDelay = blocks;
  while (pool.waiting.size() > blocks) {
    pool.PutOnFreeList(pool.waiting.front().block, pool.waiting.front().size);
    pool.waiting.pop_front();
  }
}

std::size_t LiveBlocks() {
  tPool& pool = Pool();
  const std::lock_guard lock(pool.mutex);
  return pool.live;
}

std::size_t Slabs() {
  tPool& pool = Pool();
  const std::lock_guard lock(pool.mutex);
  return pool.slabs.size();
}

} // namespace pt::blank_pool
