// The fast search against a literal one: controls set candidate by candidate, the sequencer's
// rhythm recomputed by the shared generator into a work array, scored step by step as the engine
// plays it (one cell per step, round after length x speed cells). And every result against the
// loop its fitted sequencers play.

#include "patterns/PatternMatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace tarvelin::patterns;

namespace
{
// The sequencer's six controls, set one at a time by the literal search; the zero defaults are
// never read, since every field is written before the first changeEuclid call.
struct SequencerControls
{
    int length = 0;
    int pulses = 0;
    bool inverted = false;
    bool reversed = false;
    int offset = 0;
    int speed = 0;
};

// Repacks the controls in the order EuclideanSettings takes them (length, pulses, speed, offset,
// inverted, reversed), so speed moves from last to third; the cell count the generator returns is
// dropped because callers wrap at length x speed themselves.
void changeEuclid (const SequencerControls& controls, PatternCells& rhythm)
{
    makeEuclideanPattern ({ controls.length, controls.pulses, controls.speed, controls.offset, controls.inverted, controls.reversed }, rhythm);
}

// m is the master loop id and the loop is m - 1 steps; ids below 2 return the default result with
// no stage run. Up to four stages each scan every candidate, keep the best, and strip the onsets
// it plays from the target before the next stage.
PatternMatchResult literalPatternMatch (const DrawnPattern& drawn, int m, bool allSpeeds)
{
    PatternMatchResult result;
    if (m < 2)
        return result;

    // For example id 17 gives a loop of 16, while id 100000 is capped at 96, the same loop as id
    // 97.
    const int L = std::min (m - 1, 96);
    result.loopSteps = L;
    std::vector<int> T ((size_t) L);
    for (int t = 0; t < L; ++t)
        T[(size_t) t] = drawn[(size_t) t] != 0 ? 1 : 0;

    // T stays the drawn loop and is used for the rest check; target loses the onsets each fitted
    // stage plays.
    std::vector<int> target = T;
    PatternCells rhythm {};
    SequencerControls controls;
    int best = 0;

    for (int n = 0; n < 4; ++n)
    {
        // best still holds the previous stage's score here, so a later stage runs only while that
        // stage matched fewer than all L steps.
        if (n > 0 && best >= L)
            break;

        auto& stage = result.stages[(size_t) n];
        stage.ran = true;
        best = 0;
        std::optional<SequencerControls> record;

        // Scan order is length 3..34, pulses 1..k-2, flags f (0 plain, 1 inverted, 2 reversed, 3
        // both), offset 1..k, then speed; the order decides which of several equal scores is
        // recorded.
        for (int k = 3; k <= 34; ++k)
            for (int p = 1; p <= k - 2; ++p)
                for (int f = 0; f <= 3; ++f)
                    for (int o = 1; o <= k; ++o)
                        for (int s = 1; s <= (allSpeeds ? 16 : 1); ++s)
                        {
                            controls.length = k;
                            controls.pulses = p;
                            controls.inverted = f == 1 || f == 3;
                            controls.reversed = f == 2 || f == 3;
                            controls.offset = o;
                            controls.speed = s;
                            changeEuclid (controls, rhythm);

                            int score = 0;
                            int c = 0;
                            for (int t = 0; t < L; ++t)
                            {
                                const int x = rhythm[(size_t) c];
                                // A trigger on a rest of the drawn loop sets the score to -10101,
                                // and at most 96 later matches can follow, so the total stays
                                // below zero and below best, which starts at 0.
                                if (x == 1 && T[(size_t) t] == 0)
                                    score = -10101;
                                // Scored against target, not T: a step an earlier stage already
                                // plays counts only where this candidate rests, and playing it
                                // again earns nothing but costs nothing.
                                if (x == target[(size_t) t])
                                    score = score + 1;
                                c = c + 1;
                                // One cell per step, wrapping after length x speed cells, as the
                                // engine plays the rhythm.
                                if (c == k * s)
                                    c = 0;
                            }

                            // Lengths shorter than the id take ties, so the last equal score in
                            // scan order wins and even a score of 0 is recorded; lengths from the
                            // id upward must beat best outright.
                            if (k < m ? score >= best : score > best)
                            {
                                best = score;
                                record = controls;
                            }
                        }

        // Every candidate either hit a rest or never beat best, so the stage reports no record,
        // keeps the whole target as its remainder and ends the search, since a later stage would
        // scan the same target.
        if (! record)
        {
            best = 0;
            for (int t = 0; t < L; ++t)
                stage.remainder[(size_t) t] = target[(size_t) t];
            result.remainder = stage.remainder;
            break;
        }

        // The scan left controls and rhythm at the last candidate, so both are reset to the winner
        // before its onsets are removed.
        controls = *record;
        changeEuclid (controls, rhythm);
        stage.record = EuclideanSettings { record->length, record->pulses, record->speed, record->offset, record->inverted, record->reversed };
        stage.bestScore = best;

        // An onset stays in the remainder only while no fitted sequencer plays it.
        int c = 0;
        for (int t = 0; t < L; ++t)
        {
            target[(size_t) t] = target[(size_t) t] == 1 && rhythm[(size_t) c] == 0 ? 1 : 0;
            stage.remainder[(size_t) t] = target[(size_t) t];
            c = c + 1;
            // Wraps at the winner's length x speed, the same cycle its score was counted on.
            if (c == record->length * record->speed)
                c = 0;
        }
        result.remainder = stage.remainder;
    }

    // Truncates toward zero from the last stage's best: 15 of 16 gives 93.75, so 93; a stage that
    // recorded nothing has set best to 0, giving 0.
    result.percentage = (int) ((double) best / (double) L * 100.0);
    return result;
}

// Failure text: loop length and percentage, then for each stage that ran its best score, its
// settings or "no record", and its remainder as digits over the loop.
std::string describe (const PatternMatchResult& r)
{
    std::ostringstream text;
    text << "loop " << r.loopSteps << ", " << r.percentage << "%";
    for (size_t n = 0; n < r.stages.size(); ++n)
    {
        const auto& stage = r.stages[n];
        if (! stage.ran)
            continue;
        text << "\n  stage " << n + 1 << " best " << stage.bestScore << ": ";
        if (const auto& s = stage.record)
            text << "length " << s->length << " pulses " << s->pulses << " offset " << s->offset << " speed " << s->speed
                 << (s->inverted ? " inv" : "") << (s->reversed ? " rev" : "");
        else
            text << "no record";
        text << ", remainder ";
        for (int t = 0; t < r.loopSteps; ++t)
            text << stage.remainder[(size_t) t];
    }
    return text.str();
}

// Compares all four stages, those that never ran included, so both searches must leave unrun
// stages identical.
bool sameResult (const PatternMatchResult& a, const PatternMatchResult& b)
{
    if (a.loopSteps != b.loopSteps || a.percentage != b.percentage || a.remainder != b.remainder)
        return false;
    for (size_t n = 0; n < a.stages.size(); ++n)
    {
        const auto& x = a.stages[n];
        const auto& y = b.stages[n];
        if (x.ran != y.ran || x.record != y.record || x.bestScore != y.bestScore || x.remainder != y.remainder)
            return false;
    }
    return true;
}

// Patterns a speed-1 sequencer can partly play: a few Euclidean rhythms laid over each other
// (their first `length` cells cycled over the loop), then a few steps flipped or not. Fully
// random ones would almost never fit at speed 1.
DrawnPattern layeredPattern (std::mt19937& random, int loopSteps, int layers, int flips)
{
    auto pick = [&random] (int low, int high) { return std::uniform_int_distribution<int> (low, high) (random); };
    DrawnPattern pattern {};
    for (int layer = 0; layer < layers; ++layer)
    {
        // The same ranges the literal search scans at speed 1, so each layer alone is a candidate
        // it can reach.
        const int length = pick (3, 34);
        const EuclideanSettings s { length, pick (1, length - 2), 1, pick (1, length), pick (0, 1) == 1, pick (0, 1) == 1 };
        PatternCells cells {};
        makeEuclideanPattern (s, cells);
        // At speed 1 the generator writes length cells, which repeat every length steps.
        for (int t = 0; t < loopSteps; ++t)
            pattern[(size_t) t] |= cells[(size_t) (t % length)];
    }
    // The guard keeps pick from being called with an empty range; a step drawn twice is flipped
    // back.
    for (int flip = 0; flip < flips && loopSteps > 0; ++flip)
        pattern[(size_t) pick (0, loopSteps - 1)] ^= 1;
    return pattern;
}

DrawnPattern randomPattern (std::mt19937& random, int loopSteps, double onsetChance)
{
    std::bernoulli_distribution onset (onsetChance);
    DrawnPattern pattern {};
    for (int t = 0; t < loopSteps; ++t)
        pattern[(size_t) t] = onset (random) ? 1 : 0;
    return pattern;
}

// The same id goes to both searches, and every field of the two results must agree.
void expectSameAsLiteral (const DrawnPattern& pattern, int masterLoopId, PatternMatchSpeeds speeds)
{
    const auto fast = findPatternMatch (pattern, masterLoopId, speeds);
    const auto literal = literalPatternMatch (pattern, masterLoopId, speeds == PatternMatchSpeeds::allSpeeds);
    EXPECT_TRUE (sameResult (fast, literal)) << "master loop id " << masterLoopId << "\nfast:    " << describe (fast)
                                             << "\nliteral: " << describe (literal);
}
} // namespace

TEST (PatternMatcherReference, SpeedOneSearchMatchesTheLiteralSearch)
{
    std::mt19937 random (20240611);
    // Lengths 0 and 1 give ids 1 and 2, where no stage runs; 33 to 35 sit at the longest candidate
    // length, where the tie rule at 137 changes for length 34.
    const int loopSteps[] = { 0, 1, 2, 3, 5, 12, 16, 24, 33, 34, 35, 48, 64, 96, 96, 40, 17, 72, 60, 90 };
    int index = 0;
    for (const int steps : loopSteps)
    {
        // Five pattern kinds in turn, from one clean layer to sparse random loops.
        const int kind = index++ % 5;
        const auto pattern = kind == 0 ? layeredPattern (random, steps, 1, 0)
                           : kind == 1 ? layeredPattern (random, steps, 2, 0)
                           : kind == 2 ? layeredPattern (random, steps, 3, 2)
                           : kind == 3 ? randomPattern (random, steps, 0.8)
                                       : randomPattern (random, steps, 0.1); // long loops: nothing fits
        // The id is the loop length plus one, as the matcher reads id - 1 steps.
        expectSameAsLiteral (pattern, steps + 1, PatternMatchSpeeds::speedOneOnly);
    }
}

TEST (PatternMatcherReference, AllSpeedsSearchMatchesTheLiteralSearch)
{
    std::mt19937 random (97);
    // Each stage scans sixteen speeds, so the slow literal search gets only two patterns here.
    expectSameAsLiteral (layeredPattern (random, 20, 2, 1), 21, PatternMatchSpeeds::allSpeeds);
    expectSameAsLiteral (randomPattern (random, 96, 0.3), 97, PatternMatchSpeeds::allSpeeds);
}

namespace
{
// What the fitted sequencers play over one loop, stepped as the engine steps them: each starts
// the loop on cell 0 and moves one cell per step, wrapping after length x speed cells.
std::vector<int> playedByFittedSequencers (const PatternMatchResult& r)
{
    // A step counts as played if any fitted stage triggers it, so an onset two stages play is one
    // played step.
    std::vector<int> played ((size_t) r.loopSteps, 0);
    for (const auto& stage : r.stages)
    {
        if (! stage.record)
            continue;
        PatternCells cells {};
        // count is length x speed, the cells the sequencer steps through before it comes round.
        const int count = makeEuclideanPattern (*stage.record, cells);
        for (int t = 0, position = 0; t < r.loopSteps; ++t, position = (position + 1) % count)
            played[(size_t) t] |= cells[(size_t) position] != 0 ? 1 : 0;
    }
    return played;
}

void expectClaimsWhatPlays (const DrawnPattern& pattern, int loopSteps, PatternMatchSpeeds speeds, const std::string& context)
{
    const auto r = findPatternMatch (pattern, loopSteps + 1, speeds);
    const auto played = playedByFittedSequencers (r);
    int uncovered = 0;
    for (int t = 0; t < loopSteps; ++t)
    {
        const int onset = pattern[(size_t) t] != 0 ? 1 : 0;
        // A fitted sequencer must never trigger where the drawn loop rests.
        EXPECT_FALSE (played[(size_t) t] == 1 && onset == 0) << context << ": a trigger on the rest at step " << t;
        // The remainder must be exactly the onsets no fitted sequencer plays.
        EXPECT_EQ (r.remainder[(size_t) t], onset == 1 && played[(size_t) t] == 0 ? 1 : 0)
            << context << ": remainder at step " << t << "\n" << describe (r);
        uncovered += r.remainder[(size_t) t];
    }
    // Steps past the loop are never drawn, so no remainder may appear there.
    for (int t = loopSteps; t < 96; ++t)
        EXPECT_EQ (r.remainder[(size_t) t], 0) << context << ": remainder past the loop at step " << t;
    // The status line may claim no more of the loop than the sequencers play right.
    EXPECT_LE (r.percentage, patternMatchPercentage (loopSteps - uncovered, loopSteps)) << context << "\n" << describe (r);
}
} // namespace

// The remainder is the onsets the fitted sequencers leave unplayed (an onset two of them play is
// covered), and the percentage never claims more than the loop plays, at speed 1 and with every
// speed.
TEST (PatternMatcherReference, RemainderAndPercentageTellWhatTheFittedSequencersPlay)
{
    std::mt19937 random (7351);
    auto pick = [&random] (int low, int high) { return std::uniform_int_distribution<int> (low, high) (random); };
    for (int run = 0; run < 60; ++run)
    {
        // One run in three uses every speed; even runs draw random loops with an onset chance from
        // 0.2 to 0.8 in steps of 0.06.
        const bool allSpeeds = run % 3 == 0;
        const int steps = pick (3, 96);
        const auto pattern = run % 2 == 0 ? randomPattern (random, steps, 0.2 + 0.6 * pick (0, 10) / 10.0)
                                          : layeredPattern (random, steps, pick (1, 3), pick (0, 2));
        expectClaimsWhatPlays (pattern, steps, allSpeeds ? PatternMatchSpeeds::allSpeeds : PatternMatchSpeeds::speedOneOnly,
                               "run " + std::to_string (run) + (allSpeeds ? " (+)" : "") + ", loop " + std::to_string (steps));
    }
}
