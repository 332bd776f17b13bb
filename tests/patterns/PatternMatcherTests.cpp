#include "patterns/PatternMatcher.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <random>
#include <vector>

using tarvelin::patterns::DrawnPattern;
using tarvelin::patterns::drawnPatternSteps;
using tarvelin::patterns::EuclideanSettings;
using tarvelin::patterns::findPatternMatch;
using tarvelin::patterns::patternMatchPercentage;
using tarvelin::patterns::PatternMatchResult;
using tarvelin::patterns::PatternMatchSpeeds;
using tarvelin::patterns::randomDrawnPattern;

namespace
{
DrawnPattern onsetsAt (std::initializer_list<int> steps)
{
    DrawnPattern pattern {};
    for (const int step : steps)
        pattern[(size_t) step] = 1;
    return pattern;
}

int stagesRun (const PatternMatchResult& result)
{
    int count = 0;
    for (const auto& stage : result.stages)
        count += stage.ran ? 1 : 0;
    return count;
}

// A random bit source whose every bit is 1, so the drawn steps show as onsets.
struct AllOnes
{
    using result_type = unsigned;
    static constexpr unsigned min() { return 0; }
    static constexpr unsigned max() { return std::numeric_limits<unsigned>::max(); }
    unsigned operator()() { ++calls; return max(); }
    int calls = 0;
};
} // namespace

TEST (PatternMatcher, WorkedPatternsFitTheKnownSettingsStageByStage)
{
    struct Stage { EuclideanSettings record; int score; DrawnPattern remainder; };
    struct Case { DrawnPattern pattern; std::vector<Stage> stages; int percentage; };
    const Case cases[] = {
        // Many candidates score 16 (length 4, one pulse, for one); the later one wins the tie.
        { onsetsAt ({ 0, 4, 8, 12 }),
          { { { 16, 12, 1, 15, true, true }, 16, {} } },
          100 },
        { onsetsAt ({ 0, 2, 4, 8, 12 }),
          { { { 16, 12, 1, 15, true, true }, 15, onsetsAt ({ 2 }) },
            { { 16, 1, 1, 14, false, true }, 16, {} } },
          100 },
    };
    for (const auto& c : cases)
    {
        const auto result = findPatternMatch (c.pattern, 17, PatternMatchSpeeds::speedOneOnly);
        ASSERT_EQ (stagesRun (result), (int) c.stages.size());
        for (size_t n = 0; n < c.stages.size(); ++n)
        {
            const auto& stage = result.stages[n];
            ASSERT_TRUE (stage.record.has_value()) << "stage " << n + 1;
            const auto& r = *stage.record;
            EXPECT_TRUE (r == c.stages[n].record) << "stage " << n + 1 << ": length " << r.length << " pulses " << r.pulses
                                                  << " offset " << r.offset << " speed " << r.speed
                                                  << (r.inverted ? " inv" : "") << (r.reversed ? " rev" : "");
            EXPECT_EQ (stage.bestScore, c.stages[n].score) << "stage " << n + 1;
            EXPECT_EQ (stage.remainder, c.stages[n].remainder) << "stage " << n + 1;
        }
        EXPECT_EQ (result.remainder, c.stages.back().remainder);
        EXPECT_EQ (result.percentage, c.percentage);
    }
}

TEST (PatternMatcher, PercentageTruncatesTheDoubleQuotient)
{
    struct Case { int best, loopSteps, percentage; };
    for (const auto c : { Case { 29, 50, 57 }, Case { 15, 16, 93 }, Case { 16, 16, 100 }, Case { 2, 3, 66 },
                          Case { 0, 16, 0 }, Case { 0, 0, 0 }, Case { 7, 0, 0 }, Case { 7, -3, 0 } })
        EXPECT_EQ (patternMatchPercentage (c.best, c.loopSteps), c.percentage) << c.best << " of " << c.loopSteps;
}

// One onset in a loop of 96: at speed 1 every candidate repeats within the loop and so puts a
// trigger on a rest. The stage must say it found nothing, not hand back settings of an earlier
// search (or zeros that leave the sequencer's lists without a selection).
TEST (PatternMatcher, StageThatAcceptsNothingReportsNoRecordInsteadOfAStaleOne)
{
    const auto earlier = findPatternMatch (onsetsAt ({ 0, 4, 8, 12 }), 17, PatternMatchSpeeds::speedOneOnly);
    ASSERT_TRUE (earlier.stages[0].record.has_value());

    const auto lone = onsetsAt ({ 0 });
    const auto result = findPatternMatch (lone, 97, PatternMatchSpeeds::speedOneOnly);
    EXPECT_TRUE (result.stages[0].ran);
    EXPECT_FALSE (result.stages[0].record.has_value());
    EXPECT_EQ (result.stages[0].bestScore, 0);
    EXPECT_EQ (result.stages[0].remainder, lone) << "nothing fitted, so the whole onset is left over";
    EXPECT_EQ (stagesRun (result), 1) << "a later stage would search the same target again";
    EXPECT_EQ (result.remainder, lone);
    EXPECT_EQ (result.percentage, 0);
}

// At speed s a rhythm of length k plays k x s cells before it comes round, one per step. A lone
// onset in a loop of 96 is played exactly by a rhythm whose one trigger opens 96 or more cells:
// the search must find one and say 100 %, and its sequencer must play step 0 and nothing else.
// Comparing only the first k cells, cycled every k steps, would judge a different rhythm than
// the one that plays.
TEST (PatternMatcher, SpeedsAboveOneAreJudgedByTheCellsTheLoopPlays)
{
    const auto lone = onsetsAt ({ 0 });
    const auto result = findPatternMatch (lone, 97, PatternMatchSpeeds::allSpeeds);
    ASSERT_EQ (stagesRun (result), 1);
    const auto& stage = result.stages[0];
    ASSERT_TRUE (stage.record.has_value());
    EXPECT_GE (stage.record->length * stage.record->speed, 96);
    EXPECT_EQ (stage.bestScore, 96);
    EXPECT_EQ (stage.remainder, DrawnPattern {});
    EXPECT_EQ (result.percentage, 100);

    tarvelin::patterns::PatternCells cells {};
    const int count = tarvelin::patterns::makeEuclideanPattern (*stage.record, cells);
    for (int t = 0; t < 96; ++t)
        EXPECT_EQ (cells[(size_t) (t % count)] != 0, t == 0) << "step " << t;
}

TEST (PatternMatcher, MasterLoopOffFitsNothingAndIdsPastTheListStayInsideThePattern)
{
    DrawnPattern full {};
    full.fill (1);
    for (const auto speeds : { PatternMatchSpeeds::speedOneOnly, PatternMatchSpeeds::allSpeeds })
    {
        for (const int offId : { 1, 0, -7 })
        {
            const auto result = findPatternMatch (full, offId, speeds);
            EXPECT_EQ (result.loopSteps, 0);
            EXPECT_EQ (stagesRun (result), 0);
            EXPECT_EQ (result.percentage, 0);
            EXPECT_EQ (result.remainder, DrawnPattern {});
        }
        const auto longest = findPatternMatch (full, 97, speeds);
        for (const int pastId : { 98, 100000 })
        {
            const auto result = findPatternMatch (full, pastId, speeds);
            EXPECT_EQ (result.loopSteps, drawnPatternSteps);
            EXPECT_EQ (result.percentage, longest.percentage);
            EXPECT_EQ (result.remainder, longest.remainder);
        }
    }
}

TEST (DrawnPattern, RandomPatternDrawsTheLoopAndOneStepMoreOnly)
{
    struct Case { int masterLoopId, drawn; };
    for (const auto c : { Case { 17, 17 }, Case { 1, 1 }, Case { 0, 0 }, Case { -4, 0 }, Case { 97, 96 }, Case { 500, 96 } })
    {
        AllOnes bits;
        const auto pattern = randomDrawnPattern (c.masterLoopId, bits);
        EXPECT_EQ (bits.calls, c.drawn) << "id " << c.masterLoopId;
        for (int step = 0; step < drawnPatternSteps; ++step)
            ASSERT_EQ (pattern[(size_t) step], step < c.drawn ? 1 : 0) << "id " << c.masterLoopId << " step " << step;
    }

    std::mt19937 first (7), second (7);
    const auto a = randomDrawnPattern (97, first);
    EXPECT_EQ (a, randomDrawnPattern (97, second)) << "the caller's seed decides the pattern";
    int onsets = 0;
    for (const int cell : a)
        onsets += cell;
    EXPECT_GT (onsets, 20);
    EXPECT_LT (onsets, 76);
}
