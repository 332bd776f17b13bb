/*
 * Keeps four Euclidean sequencers, each with its settings, cells and position, plus a 96-step
 * hand-drawn pattern. takeSettings marks the sequencers whose settings changed.
 * sortEuclideanSequencer rebuilds a marked pattern only when that sequencer is next stepped, then
 * adds its weight to the shared triggerSum. triggerFromSum then turns the collected sum into a
 * trigger code. UserPattern unpacks each editor word into sixteen flags that isStepOn reads by
 * clock step.
 */
#include "engine/EuclideanSequencers.h"

namespace tarvelin
{
void EuclideanSequencers::takeSettings (const StepSnapshot& snapshot) noexcept
{
    for (int n = 1; n <= 4; ++n)
    {
        auto& r = records[(size_t) n];
        const int newType = snapshot.euclideanType[(size_t) n];
        const auto& newSettings = snapshot.euclidean[(size_t) n];
        r.changed = r.changed || newType != r.type || newSettings != r.settings;
        r.type = newType;
        r.settings = newSettings;
    }
}

// The weights are powers of five, so with at most four sequencers the sum still shows which kinds
// fired: two rhythm sequencers give 10, but one rhythm and one pitch give 6.
int EuclideanSequencers::weightOf (int type) noexcept
{
    switch (type)
    {
        case ActivityType::pitchOnly: return 1;
        case ActivityType::rhythmOnly: return 5;
        case ActivityType::pitchAndRhythm: return 25;
        default: return 0;
    }
}

// Sums 1..4 come only from pitch sequencers and the multiples of 5 up to 20 only from rhythm ones.
// Any other sum means both kinds fired. For example, 6 (one rhythm plus one pitch) or 25 (one
// pitch-and-rhythm) both give pitchAndRhythm.
int EuclideanSequencers::triggerFromSum (int sum) noexcept
{
    if (sum == 0)
        return Trigger::rest;
    if (sum >= 1 && sum <= 4)
        return Trigger::pitchOnly;
    if (sum == 5 || sum == 10 || sum == 15 || sum == 20)
        return Trigger::rhythmOnly;
    return Trigger::pitchAndRhythm;
}

void EuclideanSequencers::sortEuclideanSequencer (int n) noexcept
{
    if (n < 1 || n > 4)
        return;
    auto& r = records[(size_t) n];
    if (r.changed)
    {
        patterns::makeEuclideanPattern (r.settings, r.pattern);
        r.changed = false;
    }

    // A position left beyond a pattern that has just shrunk reads the cell it finds once more
    // and then wraps; the position itself always stays inside the table.
    const int cells = r.cellCount();
    // A position outside the table from any cause starts again at the first cell.
    if (r.position < 0 || r.position >= patterns::maxPatternCells)
        r.position = 0;
    if (r.pattern[(size_t) r.position] == 1)
        triggerSum += weightOf (r.type);
    // With 8 cells, position 7 fires its cell and then goes back to 0.
    r.position = (r.position + 1 < cells) ? r.position + 1 : 0;
}

void EuclideanSequencers::rewind() noexcept
{
    for (auto& r : records)
        r.position = 0;
}

void UserPattern::convertToBinary (int k, int word) noexcept
{
    if (k < 1 || k > 6)
        return;
    auto& flags = bits[(size_t) k];
    for (int b = 15; b >= 0; --b)
    {
        const int power = 1 << b;
        // q is 1 when this bit is set in what is left of the word. Word 5 sets flags 0 and 2; a
        // negative word gives q <= 0 everywhere.
        const int q = word / power;
        flags[(size_t) b] = q > 0 ? 1 : 0;
        if (q > 0)
            word %= power;
    }
}

bool UserPattern::isStepOn (std::int64_t clockStep) const noexcept
{
    if (clockStep < 1 || clockStep > 96)
        return false;
    const auto s = (int) clockStep - 1;
    // Clock step 17 gives s = 16, so word 2, flag 0; step 96 gives word 6, flag 15.
    return bits[(size_t) (s / 16 + 1)][(size_t) (s % 16)] == 1;
}

} // namespace tarvelin
