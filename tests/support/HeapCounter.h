#pragma once

// Counts the heap allocations the calling thread makes while counting is on. A program that
// compiles HeapCounter.cpp replaces malloc and operator new for itself and for every library it
// loads, a plug-in bundle included, so nothing allocates past it unseen.

#include <cstddef>
#include <vector>

namespace testsupport
{
// The return addresses of one counted allocation, from the code that called the heap function
// outwards.
struct AllocationStack
{
    static constexpr int maxFrames = 48;
    void* frames[maxFrames] {};
    int size = 0;
};

// Counting is per thread: another thread's allocations, while this one counts, are not seen.
void startCountingAllocations();
void stopCountingAllocations();

// Allocations counted since the last reset, on every thread that counted.
long countedAllocations();

// The call stacks of the first allocations counted since the last reset (a few dozen are kept,
// in fixed storage, so keeping them allocates nothing).
std::vector<AllocationStack> countedAllocationStacks();

void resetCountedAllocations();
} // namespace testsupport
