#include "patterns/PatternMatcher.h"

#include "patterns/MatchCandidates.h"

#include <bitset>
#include <cstdint>
#include <vector>

namespace tarvelin::patterns
{
namespace
{
using LoopBits = std::bitset<drawnPatternSteps>;

LoopBits onsetsOf (const DrawnPattern& pattern, int loopSteps)
{
    LoopBits bits;
    for (int t = 0; t < loopSteps; ++t)
        bits[(size_t) t] = pattern[(size_t) t] != 0;
    return bits;
}

DrawnPattern cellsOf (const LoopBits& bits)
{
    DrawnPattern cells {};
    for (int t = 0; t < drawnPatternSteps; ++t)
        cells[(size_t) t] = bits[(size_t) t] ? 1 : 0;
    return cells;
}

// A rhythm as the matcher hears it over the loop: step t plays cell t mod length.
LoopBits cycledOverLoop (std::uint64_t firstCells, int length, int loopSteps)
{
    LoopBits bits (firstCells);
    for (int filled = length; filled < loopSteps; filled *= 2)
        bits |= bits << (size_t) filled;
    return bits & (~LoopBits() >> (size_t) (drawnPatternSteps - loopSteps));
}

// For each length, the cells of a rhythm that would play on some rest of the drawn pattern. A
// trigger there drops the score to -10101 plus at most the loop's steps, below the 0 that every
// stage starts from, so such a candidate can never win and is skipped unscored.
std::array<std::uint64_t, maxEuclideanSteps + 1> restCellsByLength (const LoopBits& onsets, int loopSteps)
{
    std::array<std::uint64_t, maxEuclideanSteps + 1> restCells {};
    for (int length = shortestMatchLength; length <= maxEuclideanSteps; ++length)
        for (int t = 0; t < loopSteps; ++t)
            if (! onsets[(size_t) t])
                restCells[(size_t) length] |= std::uint64_t { 1 } << (t % length);
    return restCells;
}

struct StageWinner
{
    EuclideanSettings settings;
    std::uint64_t firstCells = 0;
};
} // namespace

int patternMatchPercentage (int bestScore, int loopSteps) noexcept
{
    if (loopSteps <= 0)
        return 0;
    return (int) ((double) bestScore / (double) loopSteps * 100.0);
}

PatternMatchResult findPatternMatch (const DrawnPattern& pattern, int masterLoopId, PatternMatchSpeeds speeds)
{
    PatternMatchResult result;
    const int loopSteps = drawnLoopSteps (masterLoopId);
    result.loopSteps = loopSteps;
    if (loopSteps == 0)
        return result;

    const int maxSpeed = speeds == PatternMatchSpeeds::allSpeeds ? maxEuclideanSpeed : 1;
    const auto firstCells = matchCandidateFirstCells (maxSpeed);
    const auto onsets = onsetsOf (pattern, loopSteps);
    const auto restCells = restCellsByLength (onsets, loopSteps);

    auto target = onsets;
    for (auto& stage : result.stages)
    {
        stage.ran = true;
        int best = 0;
        std::optional<StageWinner> winner;
        std::size_t index = 0;

        forEachMatchCandidate (maxSpeed, [&] (const EuclideanSettings& candidate) {
            const auto cells = firstCells[index++];
            if ((cells & restCells[(size_t) candidate.length]) != 0)
                return;
            const int score = loopSteps - (int) (cycledOverLoop (cells, candidate.length, loopSteps) ^ target).count();
            const bool accepted = candidate.length <= loopSteps ? score >= best : score > best;
            if (accepted)
            {
                best = score;
                winner = StageWinner { candidate, cells };
            }
        });

        if (winner)
        {
            stage.record = winner->settings;
            stage.bestScore = best;
            target ^= cycledOverLoop (winner->firstCells, winner->settings.length, loopSteps);
        }
        stage.remainder = cellsOf (target);
        result.remainder = stage.remainder;
        result.percentage = patternMatchPercentage (stage.bestScore, loopSteps);

        if (! winner || best >= loopSteps)
            break;
    }
    return result;
}
} // namespace tarvelin::patterns
