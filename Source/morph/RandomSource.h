#pragma once

#include <cstdint>

namespace tarvelin::morph
{
// The randomiser's own generator: one per plug-in instance, seeded once (tests seed it to get a
// known sequence). Small and copyable, it never allocates or locks, so it is also safe where
// rand() is not. The draws come from SplitMix64.
class RandomSource
{
public:
    explicit RandomSource (std::uint64_t seed = 1) noexcept : stateWord (seed) {}

    void seed (std::uint64_t newSeed) noexcept { stateWord = newSeed; }

    // The next draw, 0 .. 2^31 - 1: never negative, like the values the randomiser's rules are
    // written for.
    int next() noexcept
    {
        stateWord += 0x9E3779B97F4A7C15ull;
        auto z = stateWord;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return (int) (z >> 33);
    }

    // next() mod n for n of 1 or more. A bound below 1 has no range to draw from: it returns 0
    // and leaves the sequence untouched, so the caller's other draws stay as they were.
    int below (int n) noexcept
    {
        return n >= 1 ? next() % n : 0;
    }

private:
    std::uint64_t stateWord;
};
} // namespace tarvelin::morph
