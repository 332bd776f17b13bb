#include "patterns/LoopLength.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace tarvelin::patterns
{
namespace
{
constexpr int pitchSteps = 21;
constexpr int largestStepSize = 20;
constexpr int timerLoopLength = 97;
constexpr int timerHalfLoopLength = 98;

// A rhythm that can move the pitch sequence, as the master steps of its triggers within one
// cycle of its cells, and where it stands: its next trigger is trigger `next` of cycle `cycle`.
struct PitchMover
{
    std::array<std::int16_t, maxPatternCells> triggers {};
    int triggerCount = 0;
    int cellCount = 1;
    std::int64_t cycle = 0;
    int next = 0;

    std::int64_t nextTrigger() const noexcept { return cycle * cellCount + triggers[(size_t) next]; }
    void passTrigger() noexcept
    {
        if (++next == triggerCount)
        {
            next = 0;
            ++cycle;
        }
    }
};
} // namespace

bool operator== (const LoopSequencer& a, const LoopSequencer& b) noexcept
{
    return a.type == b.type && a.rhythm == b.rhythm;
}

bool operator== (const PitchCycleSettings& a, const PitchCycleSettings& b) noexcept
{
    return a.steps == b.steps && a.killed == b.killed && a.path == b.path && a.stepSize == b.stepSize;
}

bool operator== (const LoopLengthInputs& a, const LoopLengthInputs& b) noexcept
{
    return a.sequencers == b.sequencers && a.includePitch == b.includePitch && a.pitch == b.pitch
        && a.masterLoopId == b.masterLoopId && a.metreId == b.metreId;
}

bool rhythmCountsInLoop (int activityType) noexcept { return activityType == 3 || activityType == 4; }
bool movesPitchSequence (int activityType) noexcept { return activityType == 2 || activityType == 4; }

std::int64_t leastCommonMultiple (std::int64_t a, std::int64_t b) noexcept
{
    a = std::max<std::int64_t> (a, 1);
    b = std::max<std::int64_t> (b, 1);
    const auto reduced = a / std::gcd (a, b);
    if (reduced > std::numeric_limits<std::int64_t>::max() / b)
        return std::numeric_limits<std::int64_t>::max();
    return reduced * b;
}

std::int64_t rhythmLoopLength (const LoopSequencers& sequencers) noexcept
{
    std::int64_t length = 1;
    for (const auto& s : sequencers)
        if (rhythmCountsInLoop (s.type))
            length = leastCommonMultiple (length, patternCellCount (s.rhythm.length, s.rhythm.speed));
    return length;
}

int pitchCyclePositions (int liveSteps, int path) noexcept
{
    const int v = std::clamp (liveSteps, 0, pitchSteps);
    switch (std::clamp (path, 1, 9))
    {
        case 1: case 2: return v;
        case 3:         return std::max (0, 2 * v - 2);
        case 4:         return 2 * v;
        case 9:         return 0;
        default:        return 3 * v;
    }
}

std::int64_t findPitchSequence (const LoopSequencers& sequencers, const PitchCycleSettings& pitch) noexcept
{
    int liveSteps = 0;
    for (int i = 1; i <= std::clamp (pitch.steps, 0, pitchSteps); ++i)
        if (! pitch.killed[(size_t) i])
            ++liveSteps;

    const int positions = pitchCyclePositions (liveSteps, pitch.path);
    const int stepSize = std::clamp (pitch.stepSize, 1, largestStepSize);

    // With no positions, moves of more than one never come back to the start.
    if (positions == 0 && stepSize > 1)
        return 0;
    const auto advancesPerCycle = positions == 0 ? 0 : leastCommonMultiple (stepSize, positions) / stepSize;

    // Only rhythms with a trigger can ever advance the pitch.
    std::array<PitchMover, 4> movers;
    int moverCount = 0;
    PatternCells cells;
    for (const auto& s : sequencers)
    {
        if (! movesPitchSequence (s.type))
            continue;
        auto& m = movers[(size_t) moverCount];
        m.cellCount = makeEuclideanPattern (s.rhythm, cells);
        for (int c = 0; c < m.cellCount; ++c)
            if (cells[(size_t) c] == 1)
                m.triggers[(size_t) m.triggerCount++] = (std::int16_t) c;
        if (m.triggerCount > 0)
            ++moverCount;
    }
    if (moverCount == 0)
        return 0;

    // A master step advances the pitch once however many movers trigger on it, so the advances
    // are the master steps of all the movers' triggers taken together, in order. Going from one
    // such step to the next costs a few comparisons, where a walk over every master step would
    // pass up to 64 x 544 of them (the loop length is made again on the audio thread).
    const auto wanted = advancesPerCycle + 1;
    for (std::int64_t advances = 1;; ++advances)
    {
        auto t = movers[0].nextTrigger();
        for (int i = 1; i < moverCount; ++i)
            t = std::min (t, movers[(size_t) i].nextTrigger());
        if (advances == wanted)
            return t;
        for (int i = 0; i < moverCount; ++i)
            if (movers[(size_t) i].nextTrigger() == t)
                movers[(size_t) i].passTrigger();
    }
}

LoopLengthFigures computeLoopLength (const LoopLengthInputs& inputs) noexcept
{
    LoopLengthFigures f;
    f.lcm = rhythmLoopLength (inputs.sequencers);
    if (inputs.includePitch)
    {
        const auto pitchCycle = findPitchSequence (inputs.sequencers, inputs.pitch);
        if (pitchCycle > 0)
        {
            f.lcm = leastCommonMultiple (f.lcm, pitchCycle);
            f.pitchCycleIncluded = true;
        }
    }

    const std::int64_t metre = std::clamp (inputs.metreId, 4, 32);
    const auto loop = std::max<std::int64_t> ((std::int64_t) inputs.masterLoopId - 1, 1);
    f.beatCount1 = f.lcm / metre;
    f.remainder1 = (f.lcm % metre) / 4;
    f.beatCount3 = f.lcm / loop;
    f.remainder3 = f.lcm % loop;
    return f;
}

std::int64_t masterLoopSteps (int masterLoopId, std::int64_t loopLength) noexcept
{
    if (masterLoopId >= 2)
        return masterLoopId - 1;
    return std::max<std::int64_t> (loopLength, 1);
}

float loopLengthForProcessor (std::int64_t loopLength) noexcept
{
    return (float) std::clamp<std::int64_t> (loopLength, 1, maxHandedLoopLength);
}

ABIndicatorShape abIndicatorShape (double w, int timerId, int multiplyId, std::int64_t loopLength) noexcept
{
    const double length = std::isfinite (w) ? std::clamp (w, 1.0, 7.0) : 1.0;
    loopLength = std::max<std::int64_t> (loopLength, 1);

    std::int64_t timer = std::clamp (timerId, 1, 96);
    if (timerId == timerLoopLength)
        timer = loopLength;
    else if (timerId == timerHalfLoopLength)
        timer = loopLength / 2;
    const int multiply = std::clamp (multiplyId, 1, 21);

    ABIndicatorShape shape;
    shape.width = (int) std::floor ((length - 1.0) * 31.0);
    // A sequence of one segment, or half of a one-step loop, still gives the slider a range to
    // move in: a range of 0..0 is no range at all.
    shape.maximum = std::max (1.0, std::floor ((length - 1.0) * (double) timer * (double) multiply));
    return shape;
}
} // namespace tarvelin::patterns
