#pragma once
// Counts heap allocations of this test binary (its global operator new is replaced).
#include <cstdint>

namespace coretest {
uint64_t AllocationCount();
}  // namespace coretest
