#include "patterns/PatternMatcher.h"

#include "patterns/MatchCandidates.h"

#include <algorithm>
#include <vector>

namespace tarvelin::patterns
{
namespace
{
using LoopBits = MatchCells;

LoopBits loopMask (int loopSteps)
{
    return ~LoopBits() >> (size_t) (drawnPatternSteps - loopSteps);
}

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

// A rhythm of `cellCount` cells as the engine plays it over the loop: every sequencer starts the
// loop on its first cell and moves one cell per step, so step t plays cell t mod cellCount.
LoopBits playedOverLoop (const LoopBits& firstCells, int cellCount, int loopSteps)
{
    LoopBits bits = firstCells;
    for (int filled = std::max (cellCount, 1); filled < loopSteps; filled *= 2)
        bits |= bits << (size_t) filled;
    return bits & loopMask (loopSteps);
}

struct StageWinner
{
    EuclideanSettings settings;
    LoopBits played;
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
    const auto onsets = onsetsOf (pattern, loopSteps);
    const auto rests = ~onsets & loopMask (loopSteps);

    // Every candidate's cells as one loop plays them; the same for each stage.
    auto played = matchCandidateCells (maxSpeed);
    {
        std::size_t index = 0;
        forEachMatchCandidate (maxSpeed, [&] (const EuclideanSettings& candidate) {
            auto& cells = played[index++];
            cells = playedOverLoop (cells, candidate.length * candidate.speed, loopSteps);
        });
    }

    // Onsets no fitted sequencer plays yet: stage 1 aims at all of them, each later stage at
    // what the earlier ones left. An onset that two sequencers play is covered, not left over.
    auto uncovered = onsets;
    for (auto& stage : result.stages)
    {
        stage.ran = true;
        int best = 0;
        std::optional<StageWinner> winner;
        std::size_t index = 0;

        // A trigger on a rest of the drawn pattern drops the score to -10101 plus at most the
        // loop's steps, below the 0 that every stage starts from, so such a candidate can never
        // win and is skipped unscored.
        forEachMatchCandidate (maxSpeed, [&] (const EuclideanSettings& candidate) {
            const auto& cells = played[index++];
            if ((cells & rests).any())
                return;
            const int score = loopSteps - (int) (cells ^ uncovered).count();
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
            uncovered &= ~winner->played;
        }
        stage.remainder = cellsOf (uncovered);
        result.remainder = stage.remainder;
        result.percentage = patternMatchPercentage (stage.bestScore, loopSteps);

        if (! winner || best >= loopSteps)
            break;
    }
    return result;
}
} // namespace tarvelin::patterns
