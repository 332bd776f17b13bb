#include "patterns/MatchCandidates.h"

#include <algorithm>
#include <array>

namespace tarvelin::patterns
{
namespace
{
// A rhythm at offset 1 written out twice, so that any rotation of it reads as one unbroken run.
struct RepeatedRhythm
{
    std::array<std::int8_t, 2 * maxPatternCells> cells {};
    int size = 0;

    void make (EuclideanSettings settings) noexcept
    {
        settings.offset = 1;
        PatternCells rhythm {};
        size = makeEuclideanPattern (settings, rhythm);
        std::copy_n (rhythm.begin(), size, cells.begin());
        std::copy_n (rhythm.begin(), size, cells.begin() + size);
    }

    // The first cells (at most 96) at offset id offset. The offset delays the rhythm by
    // offset - 1 cells; reversal runs after the rotation and so turns the delay into an advance.
    MatchCells firstCells (int offset, bool reversed) const noexcept
    {
        MatchCells bits;
        if (size <= 0)
            return bits;
        const int rotation = ((offset - 1) % size + size) % size;
        const int start = reversed ? rotation : size - rotation;
        const int count = std::min (size, drawnPatternSteps);
        for (int j = 0; j < count; ++j)
            if (cells[(size_t) (start + j)] != 0)
                bits.set ((size_t) j);
        return bits;
    }
};
} // namespace

std::size_t matchCandidateCount (int maxSpeed) noexcept
{
    std::size_t count = 0;
    for (int length = shortestMatchLength; length <= maxEuclideanSteps; ++length)
        count += (std::size_t) (length - 2) * 4u * (std::size_t) length;
    return count * (std::size_t) std::clamp (maxSpeed, 0, maxEuclideanSpeed);
}

std::vector<MatchCells> matchCandidateCells (int maxSpeed)
{
    maxSpeed = std::clamp (maxSpeed, 0, maxEuclideanSpeed);
    std::vector<MatchCells> firstCells;
    firstCells.reserve (matchCandidateCount (maxSpeed));

    // An offset only rotates the generator's cells, so one generator call per length, pulses,
    // form and speed serves every offset: 16 times fewer calls than one per candidate.
    std::array<RepeatedRhythm, maxEuclideanSpeed> rhythms;
    forEachMatchCandidate (maxSpeed, [&] (const EuclideanSettings& settings) {
        auto& rhythm = rhythms[(size_t) settings.speed - 1];
        if (settings.offset == 1)
            rhythm.make (settings);
        firstCells.push_back (rhythm.firstCells (settings.offset, settings.reversed));
    });
    return firstCells;
}
} // namespace tarvelin::patterns
