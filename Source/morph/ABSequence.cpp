/*
 * Turns the song position into one tick of the automatic A/B sequence. abSegmentLength and
 * abSegmentCount derive segment size and count from the controls, and abSequenceTick places the
 * position in a segment and step, interpolates between whole-number targets and computes the
 * indicator. The caller passes the previous ABSequenceState in and stores the returned one. The
 * colour helpers shade the columns from the length slider and the stored segment.
 */
#include "morph/ABSequence.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvelin::morph
{
namespace
{
// Timer combo ids that take the segment base from the loop length and from half of it.
constexpr int timerLoopLength = 97;
constexpr int timerHalfLoopLength = 98;
constexpr int maxTargets = 7;
constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();

// a x b for a, b >= 0, held at the 64-bit maximum.
std::int64_t saturatingProduct (std::int64_t a, std::int64_t b) noexcept
{
    if (a <= 0 || b <= 0)
        return 0;
    // a x b exceeds the maximum exactly when a > max / b; for example, with b = 21 any a above max
    // / 21 saturates.
    return a > int64Max / b ? int64Max : a * b;
}

std::int64_t saturatingSum (std::int64_t a, std::int64_t b) noexcept
{
    // Every call in this file passes non-negative operands, so only the upper bound is checked.
    return a > int64Max - b ? int64Max : a + b;
}

// Remainder and quotient that round toward minus infinity, so a position before the song's
// start still lands on a segment and a step inside it.
std::int64_t floorDiv (std::int64_t a, std::int64_t b) noexcept
{
    const auto q = a / b;
    // Example: floorDiv (-1, 16) is -1 where plain division gives 0, and floorMod (-1, 16) is 15.
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

std::int64_t floorMod (std::int64_t a, std::int64_t b) noexcept
{
    const auto r = a % b;
    return r < 0 ? r + b : r;
}

// A target slider's value as the whole number the glide starts or ends at.
float wholeTarget (const ABSequenceSettings& s, int k) noexcept
{
    // The clamp keeps the end target (index up to 6 when seven targets are set) inside the seven
    // sliders.
    const double v = s.targets[(size_t) std::clamp (k, 0, maxTargets - 1)];
    // 42.9 becomes 42; NaN or infinity becomes 0.
    return std::isfinite (v) ? (float) std::trunc (std::clamp (v, 0.0, 100.0)) : 0.0f;
}

int wholeLength (double lengthSliderValue) noexcept
{
    if (! std::isfinite (lengthSliderValue))
        return 0;
    return (int) std::clamp (lengthSliderValue, 0.0, (double) maxTargets);
}
} // namespace

std::int64_t abSegmentLength (int timerId, int multiplyId, std::int64_t loopLength) noexcept
{
    std::int64_t base = 0;
    if (timerId >= 1 && timerId <= 96)
        base = timerId;
    else if (timerId == timerLoopLength)
        base = loopLength;
    else if (timerId == timerHalfLoopLength)
        base = loopLength / 2;

    const std::int64_t multiplier = (multiplyId >= 1 && multiplyId <= 21) ? multiplyId : 0;
    return saturatingProduct (base, multiplier);
}

int abSegmentCount (double lengthSliderValue) noexcept
{
    return std::max (0, wholeLength (lengthSliderValue) - 1);
}

ABSequenceTick abSequenceTick (const ABSequenceSettings& settings, std::int64_t songStep,
                               std::int64_t loopLength, const ABSequenceState& previous) noexcept
{
    ABSequenceTick tick;
    tick.state = previous;

    const int segments = abSegmentCount (settings.length);
    const std::int64_t length = abSegmentLength (settings.timerId, settings.multiplyId, loopLength);
    if (segments < 1 || length < 1)
        return tick;

    const std::int64_t total = saturatingProduct (segments, length);
    int segment = 0;
    std::int64_t counter = previous.counter;

    if (settings.loops)
    {
        // Example: length 16, 3 segments, step 50 gives segment 3 mod 3 = 0 and counter 3; step -1
        // gives segment 2 and counter 16, the last step of the last pass.
        segment = (int) floorMod (floorDiv (songStep, length), segments);
        counter = floorMod (songStep, length) + 1;
    }
    else if (songStep < 0)
    {
        // The segment stays 0 as initialised, so the slider sits at target 0 until the song
        // starts.
        counter = 1;
    }
    else if (songStep < total)
    {
        segment = (int) (songStep / length);
        counter = songStep % length + 1;
    }
    else
    {
        // A segment equal to the count marks the end; the counter keeps its previous value.
        segment = segments;
        tick.ended = true;
    }

    tick.holds = false;
    tick.state = { segment, counter };

    if (tick.ended)
        tick.abValue = wholeTarget (settings, segments);
    else if (settings.jumps[(size_t) segment])
        tick.abValue = wholeTarget (settings, segment);
    else
    {
        const float a = wholeTarget (settings, segment);
        const float b = wholeTarget (settings, segment + 1);
        // Counter 1 gives 1/L and counter L gives 1, so with L = 4, a = 0 and b = 100 the steps
        // read 25, 50, 75, 100.
        const auto t = (float) ((double) std::clamp<std::int64_t> (counter, 1, length) / (double) length);
        tick.abValue = a + (b - a) * t;
    }

    // The indicator's range is 0 .. segments x length, never narrower than 0..1.
    const double maximum = (double) std::max<std::int64_t> (1, total);
    // Once ended, the position lies past total, and the min below holds it at the maximum.
    const auto position = saturatingSum (saturatingProduct (length, segment), std::max<std::int64_t> (counter, 0));
    tick.indicator = std::min ((double) position, maximum);
    return tick;
}

std::uint32_t abTargetColour (int k, double lengthSliderValue, int playingSegment) noexcept
{
    // Target columns at or beyond the length are greyed; the column whose index equals the playing
    // segment, its starting target, is highlighted.
    if (k >= wholeLength (lengthSliderValue))
        return 0xFF777777u;
    return k == playingSegment ? 0xFFFFFFFFu : 0xFFD1D0D2u;
}

ABSegmentColours abSegmentColours (int k, double lengthSliderValue, int playingSegment) noexcept
{
    ABSegmentColours c;
    // Segment column k ends at target k, so it lies beyond the sequence when k reaches the target
    // count.
    if (k >= wholeLength (lengthSliderValue))
    {
        c.letters = c.jumpBox = 0x44777777u;
        c.switchJumpOff = true;
        return c;
    }
    c.setsTick = true;
    if (k - 1 == playingSegment)   // the segment that ends at target k
    {
        c.letters = c.jumpBox = 0x77FFFFFFu;
        c.tick = 0xAAFFFFFFu;
    }
    else
    {
        c.letters = c.jumpBox = c.tick = 0xAA777777u;
    }
    return c;
}
} // namespace tarvelin::morph
