#pragma once

#include <cstdint>

namespace tarvelin
{
// A seed for a new instance's random numbers. Without one of its own every instance would draw
// the same humanise offsets and the same random path, and two tracks would play in lockstep.
// Different for every call: the system's entropy source, the clock and a process-wide count of
// calls are mixed, so two instances differ even where the entropy source repeats itself.
std::uint64_t freshInstanceSeed() noexcept;
} // namespace tarvelin
