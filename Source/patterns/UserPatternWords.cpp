/*
 * Converts the drawn user pattern between one cell per step and packed words of one bit per step,
 * and trims it to a loop before packing.
 */
#include "patterns/UserPatternWords.h"

#include <algorithm>

namespace tarvelin::patterns
{
namespace
{
constexpr int highBit = stepsPerUserPatternWord - 1;
} // namespace

UserPatternWords packUserPattern (const UserPatternCells& cells) noexcept
{
    UserPatternWords words {};
    for (int step = 0; step < userPatternSteps; ++step)
        if (cells[(size_t) step] != 0)
            words[(size_t) (step / stepsPerUserPatternWord)] |= 1 << (step % stepsPerUserPatternWord);
    return words;
}

UserPatternCells unpackUserPattern (const UserPatternWords& words) noexcept
{
    UserPatternCells cells {};
    for (int k = 0; k < userPatternWordCount; ++k)
    {
        const int word = words[(size_t) k];
        // A negative word leaves all of its steps off.
        if (word < 0)
            continue;
        auto* row = cells.data() + k * stepsPerUserPatternWord;
        for (int j = 0; j < highBit; ++j)
            row[j] = (word >> j) & 1;
        // The top cell is read by comparison, so any word at or above that bit's value sets it.
        row[highBit] = word >= (1 << highBit) ? 1 : 0;
    }
    return cells;
}

int userPatternWordsReached (int masterLoopId) noexcept
{
    if (masterLoopId < 1)
        return 0;
    int words = 1;
    // The n-th word is reached once the id is at least (n - 1) x W + 2, capped at the word count.
    while (words < userPatternWordCount && masterLoopId >= words * stepsPerUserPatternWord + 2)
        ++words;
    return words;
}

UserPatternCells cellsInsideLoop (const UserPatternCells& cells, std::int64_t loopSteps) noexcept
{
    UserPatternCells inside {};
    // A negative loop length keeps no cells; a loop longer than the pattern keeps every step.
    const auto kept = (size_t) std::clamp<std::int64_t> (loopSteps, 0, userPatternSteps);
    std::copy_n (cells.begin(), kept, inside.begin());
    return inside;
}

UserPatternWords userPatternWordsForLoop (const UserPatternCells& cells, std::int64_t loopSteps) noexcept
{
    return packUserPattern (cellsInsideLoop (cells, loopSteps));
}
} // namespace tarvelin::patterns
