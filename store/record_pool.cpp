#include "store/record_pool.h"

#include <algorithm>
#include <functional>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define POOL_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POOL_UNDER_ASAN 1
#endif
#endif

#if defined(POOL_UNDER_ASAN)
#include <sanitizer/asan_interface.h>
#define POOL_POISON(at, size) ASAN_POISON_MEMORY_REGION(at, size)
#define POOL_UNPOISON(at, size) ASAN_UNPOISON_MEMORY_REGION(at, size)
#else
#define POOL_POISON(at, size) ((void)(at), (void)(size))
#define POOL_UNPOISON(at, size) ((void)(at), (void)(size))
#endif

namespace {

constexpr std::size_t kBlockBytes = kPooledRecordsPerBlock * sizeof(EmployeeRecord);

struct Block {
  EmployeeRecord* slots;
  std::size_t givenBack;
};

struct Pool {
  // Ordered by address, so that a record's block is found by a search.
  std::vector<Block> blocks;
  // The block records are taken from: its next free slot and its end.
  EmployeeRecord* filling = nullptr;
  EmployeeRecord* next = nullptr;
  EmployeeRecord* end = nullptr;
};

// Never destroyed: the program ends with its loaded records still in the
// list, and a leak checker then finds each block through the table, held
// rather than lost (the list's links point into the blocks' middles).
Pool& pool = *new Pool();

bool startBlock() {
  // One more entry first, so that a failure after the allocation leaks
  // nothing.
  try {
    pool.blocks.reserve(pool.blocks.size() + 1);
  } catch (const std::bad_alloc&) {
    return false;
  }
  auto* slots = static_cast<EmployeeRecord*>(::operator new(kBlockBytes, std::nothrow));
  if (!slots) return false;
  POOL_POISON(slots, kBlockBytes);
  const auto at = std::upper_bound(pool.blocks.begin(), pool.blocks.end(), slots,
                                   [](const EmployeeRecord* s, const Block& b) {
                                     return std::less<const EmployeeRecord*>()(s, b.slots);
                                   });
  pool.blocks.insert(at, Block{slots, 0});
  pool.filling = slots;
  pool.next = slots;
  pool.end = slots + kPooledRecordsPerBlock;
  return true;
}

// The block that holds record, or the end of the blocks.
std::vector<Block>::iterator blockOf(const EmployeeRecord* record) {
  const std::less<const EmployeeRecord*> before;
  auto at =
      std::upper_bound(pool.blocks.begin(), pool.blocks.end(), record,
                       [&](const EmployeeRecord* r, const Block& b) { return before(r, b.slots); });
  if (at == pool.blocks.begin()) return pool.blocks.end();
  --at;
  return before(record, at->slots + kPooledRecordsPerBlock) ? at : pool.blocks.end();
}

}  // namespace

EmployeeRecord* takePooledEmployee() {
  if (pool.next == pool.end && !startBlock()) return nullptr;
  EmployeeRecord* slot = pool.next++;
  POOL_UNPOISON(slot, sizeof *slot);
  return new (slot) EmployeeRecord();
}

bool givePooledEmployeeBack(EmployeeRecord* record) {
  const auto block = blockOf(record);
  if (block == pool.blocks.end()) return false;
  record->~EmployeeRecord();
  POOL_POISON(record, sizeof *record);
  const bool filling = block->slots == pool.filling;
  const std::size_t handedOut =
      filling ? static_cast<std::size_t>(pool.next - pool.filling) : kPooledRecordsPerBlock;
  if (++block->givenBack < handedOut) return true;
  POOL_UNPOISON(block->slots, kBlockBytes);
  ::operator delete(block->slots);
  pool.blocks.erase(block);
  if (filling) pool.filling = pool.next = pool.end = nullptr;
  return true;
}
