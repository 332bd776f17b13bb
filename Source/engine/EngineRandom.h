#pragma once

#include <cstdint>

namespace tarvelin
{
// The engine's own pseudo-random numbers for humanise and the random pitch path. The C library's
// rand() takes a lock, so the audio thread uses this instead. Every step starts the sequence
// afresh from the seed and the step's index, so a replayed or looped passage draws the same
// numbers as the first time through.
class EngineRandom
{
public:
    void setSeed (std::uint64_t newSeed) noexcept { seed = newSeed; state = mix (seed); }

    void startStep (std::int64_t stepIndex) noexcept
    {
        state = mix (seed ^ mix ((std::uint64_t) stepIndex + 0x9e3779b97f4a7c15ull));
        if (state == 0)
            state = 0x853c49e6748fea9bull;
    }

    // A non-negative number below 2^31, like rand().
    int next() noexcept
    {
        // xorshift64*
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return (int) ((state * 0x2545f4914f6cdd1dull) >> 33);
    }

private:
    static std::uint64_t mix (std::uint64_t z) noexcept
    {
        // splitmix64 finaliser
        z += 0x9e3779b97f4a7c15ull;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    std::uint64_t seed = 0x5eed1234abcdull;
    std::uint64_t state = 1;
};
} // namespace tarvelin
