#pragma once

#include <algorithm>
#include <array>

namespace tarvelin::patterns
{
// The pattern drawn on the pattern-match page's rhythm pad: cell i is step i, 1 = onset, 0 = rest.
constexpr int drawnPatternSteps = 96;
using DrawnPattern = std::array<int, drawnPatternSteps>;

// Steps of the master loop for an id of its list ("Off" = 1, "n" = n + 1): 0 for "Off" or any
// id below it, never more than the drawn pattern holds.
constexpr int drawnLoopSteps (int masterLoopId) noexcept
{
    return std::clamp (masterLoopId - 1, 0, drawnPatternSteps);
}

// A random drawn pattern: steps 0 .. masterLoopId - 1 each on or off by one bit of `random`, all
// later steps off. The drawn steps run one past the loop, so even "Off" draws step 0.
// `random` is a uniform random bit generator (std::mt19937 and the like), called once per drawn
// step; the caller owns it, so a seeded one gives the same pattern every time.
// Clearing the pattern is just DrawnPattern {}.
template <typename RandomBits>
DrawnPattern randomDrawnPattern (int masterLoopId, RandomBits& random)
{
    DrawnPattern pattern {};
    const int drawn = std::clamp (masterLoopId, 0, drawnPatternSteps);
    for (int step = 0; step < drawn; ++step)
        pattern[(size_t) step] = (int) ((random() - RandomBits::min()) & 1u);
    return pattern;
}
} // namespace tarvelin::patterns
