/*
 * Replaces malloc and its relatives, plus every global operator new and delete, so each heap
 * request in the process passes through note() before glibc's __libc_ functions do the work. On a
 * thread whose counting flag is on, note() increments one shared atomic counter and keeps the call
 * stacks of the first maxStacks requests in static storage, so recording them allocates nothing.
 * Frees are passed straight on and never counted. The kept stacks are indexed by the counter, so
 * resetting before a new count makes countedAllocationStacks() describe only that count.
 */
#include "HeapCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <execinfo.h>
#include <new>

namespace
{
// Thread-local, so a thread that never started counting is ignored even while another thread
// counts.
thread_local bool counting = false;
thread_local bool insideNote = false; // the unwinder may allocate; that is not counted twice
std::atomic<long> allocations { 0 };

constexpr int maxStacks = 64;
testsupport::AllocationStack stacks[maxStacks];

// `caller` is the return address of the heap function, so the kept stack starts at the code that
// asked for the memory.
void note (void* caller) noexcept
{
    if (! counting || insideNote)
        return;
    insideNote = true;
    // The index is taken before the increment, so exactly the first maxStacks calls record a
    // stack, while the count itself keeps rising past that.
    const long index = allocations.fetch_add (1, std::memory_order_relaxed);
    if (index < maxStacks)
    {
        void* frames[testsupport::AllocationStack::maxFrames];
        const int size = backtrace (frames, testsupport::AllocationStack::maxFrames);
        // Frames above the caller's return address belong to note() and the heap function and are
        // cut away; if that address is not on the stack, the whole backtrace is kept.
        void** found = std::find (frames, frames + size, caller);
        void** from = found != frames + size ? found : frames;
        auto& stack = stacks[index];
        stack.size = (int) (frames + size - from);
        std::copy (from, frames + size, stack.frames);
    }
    insideNote = false;
}

// glibc loads its unwinder on the first backtrace, allocating as it does; that happens here,
// before anything counts.
[[maybe_unused]] const bool unwinderLoaded = [] {
    void* frame[1];
    return backtrace (frame, 1) >= 0;
}();
} // namespace

namespace testsupport
{
void startCountingAllocations() { counting = true; }
void stopCountingAllocations() { counting = false; }
long countedAllocations() { return allocations.load(); }
// The stored stacks are not cleared; later counted allocations overwrite them from index 0.
void resetCountedAllocations() { allocations = 0; }

std::vector<AllocationStack> countedAllocationStacks()
{
    // The count can exceed the stored slots, so it is capped at maxStacks.
    const auto kept = (int) std::min<long> (allocations.load(), maxStacks);
    return { stacks, stacks + kept };
}
} // namespace testsupport

extern "C"
{
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void* __libc_memalign (size_t, size_t);
void __libc_free (void*);
}

namespace
{
void* allocate (std::size_t size, std::size_t alignment, void* caller) noexcept
{
    note (caller);
    // A request of zero bytes is raised to one, so operator new still returns a distinct non-null
    // pointer.
    if (size == 0)
        size = 1;
    // An alignment of 0 means none was asked for, so plain __libc_malloc serves the request.
    return alignment > 0 ? __libc_memalign (alignment, size) : __libc_malloc (size);
}

void* allocateOrThrow (std::size_t size, std::size_t alignment, void* caller)
{
    if (void* p = allocate (size, alignment, caller))
        return p;
    throw std::bad_alloc();
}
} // namespace

#define CALLER __builtin_return_address (0)

extern "C"
{
void* malloc (size_t size)
{
    note (CALLER);
    return __libc_malloc (size);
}

void* calloc (size_t count, size_t size)
{
    note (CALLER);
    return __libc_calloc (count, size);
}

void* realloc (void* p, size_t size)
{
    note (CALLER);
    return __libc_realloc (p, size);
}

void free (void* p) { __libc_free (p); }

int posix_memalign (void** out, size_t alignment, size_t size)
{
    note (CALLER);
    *out = __libc_memalign (alignment, size);
    return *out != nullptr ? 0 : 12;
}

void* aligned_alloc (size_t alignment, size_t size)
{
    note (CALLER);
    return __libc_memalign (alignment, size);
}

void* memalign (size_t alignment, size_t size)
{
    note (CALLER);
    return __libc_memalign (alignment, size);
}
}

// Each operator passes its own return address, so note() trims the stack to start at the code that
// used new.
void* operator new (std::size_t size) { return allocateOrThrow (size, 0, CALLER); }
void* operator new[] (std::size_t size) { return allocateOrThrow (size, 0, CALLER); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size, 0, CALLER); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size, 0, CALLER); }
void* operator new (std::size_t size, std::align_val_t a) { return allocateOrThrow (size, (std::size_t) a, CALLER); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateOrThrow (size, (std::size_t) a, CALLER); }

// Memory comes from __libc_malloc or __libc_memalign, so every delete form frees it with
// __libc_free.
void operator delete (void* p) noexcept { __libc_free (p); }
void operator delete[] (void* p) noexcept { __libc_free (p); }
void operator delete (void* p, std::size_t) noexcept { __libc_free (p); }
void operator delete[] (void* p, std::size_t) noexcept { __libc_free (p); }
void operator delete (void* p, std::align_val_t) noexcept { __libc_free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { __libc_free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { __libc_free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { __libc_free (p); }
