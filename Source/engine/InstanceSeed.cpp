/*
 * Builds a 64-bit seed for each new instance from the system entropy source, the steady clock and
 * a process-wide call count. Each input is passed through a splitmix64 mixing step before the
 * three are combined.
 */
#include "engine/InstanceSeed.h"

#include <atomic>
#include <chrono>
#include <random>

namespace tarvelin
{
namespace
{
std::uint64_t mix (std::uint64_t z) noexcept
{
    // splitmix64
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::uint64_t systemEntropy() noexcept
{
    try
    {
        std::random_device device;
        // Two draws fill the high and low halves of the 64-bit value.
        return ((std::uint64_t) device() << 32) ^ (std::uint64_t) device();
    }
    catch (...)
    {
        return 0; // no entropy source: the clock and the count still tell instances apart
    }
}
} // namespace

std::uint64_t freshInstanceSeed() noexcept
{
    static std::atomic<std::uint64_t> calls { 0 };
    // fetch_add is atomic, so instances created at the same time on different threads still get
    // different counts.
    const auto count = calls.fetch_add (1) + 1;
    const auto clock = (std::uint64_t) std::chrono::steady_clock::now().time_since_epoch().count();
    // Each input is mixed before it is XORed in, so inputs that differ in only a few bits still
    // give seeds that differ in most bits.
    return mix (systemEntropy() ^ mix (clock ^ mix (count)));
}
} // namespace tarvelin
