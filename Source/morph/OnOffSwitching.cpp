/*
 * Builds a fixed item list for each category and turns a morph value into how many of a category's
 * differing items show patch q. A caller counts the differences with differenceCount and builds
 * thresholds once from that count with switchThresholds. It then maps each morph value to an index
 * with switchIndex and passes that index to applySwitch. applySwitch walks the same list in the
 * same order, so the earliest differing items in a list are the first to switch.
 */
#include "morph/OnOffSwitching.h"

#include <algorithm>

namespace tarvelin::morph
{
namespace
{
// One item per numbered step, 1..steps, in step order; fieldOf maps a step number to its table
// position, and none of these items carries a guard.
std::vector<SwitchItem> stepItems (int (*fieldOf) (int), int steps)
{
    std::vector<SwitchItem> items;
    for (int n = 1; n <= steps; ++n)
        items.push_back ({ fieldOf (n), MorphGuard::none });
    return items;
}

std::vector<SwitchItem> discreteItems()
{
    std::vector<SwitchItem> items { { FieldIndex::SequencerPath, MorphGuard::pathLock },
                                    { FieldIndex::LegatoLoop, MorphGuard::none } };
    for (int k = 1; k <= 4; ++k)
    {
        items.push_back ({ FieldIndex::ES_Type (k), rhythmGuard (k) });
        items.push_back ({ FieldIndex::ES_Speed (k), rhythmGuard (k) });
    }
    return items;
}

std::vector<SwitchItem> buttonItems()
{
    std::vector<SwitchItem> items { { FieldIndex::InvertPitches, MorphGuard::pitchInvertLock } };
    for (int k : { 1, 3, 2, 4 })
    {
        items.push_back ({ FieldIndex::ES_Invert (k), rhythmGuard (k) });
        items.push_back ({ FieldIndex::ES_Reverse (k), rhythmGuard (k) });
    }
    return items;
}

bool differs (const Patch& p, const Patch& q, int field) noexcept
{
    // Widening keeps int, bool and float values exact, so this is the stored values' own test.
    return storedValue (p, field) != storedValue (q, field);
}
} // namespace

const std::vector<SwitchItem>& switchItems (SwitchCategory category)
{
    // Built on the first call and shared by every later call; the entries sit in SwitchCategory's
    // enum order, which the index in the return line relies on.
    static const std::array<std::vector<SwitchItem>, numSwitchCategories> lists {
        stepItems (FieldIndex::Kill, 21),
        stepItems (FieldIndex::Mute, 21),
        stepItems (FieldIndex::Legato, 21),
        stepItems (FieldIndex::Ratchet, 21),
        discreteItems(),
        buttonItems(),
        stepItems (FieldIndex::VelocityMute, 8),
    };
    // A category value outside the enum is clamped to the first or last list rather than read past
    // the array.
    return lists[(size_t) std::clamp ((int) category, 0, numSwitchCategories - 1)];
}

int differenceCount (const Patch& p, const Patch& q, SwitchCategory category) noexcept
{
    int count = 0;
    for (const auto& item : switchItems (category))
        if (differs (p, q, item.field))
            ++count;
    return count;
}

SwitchThresholds switchThresholds (int differing) noexcept
{
    SwitchThresholds t;
    t.differing = std::clamp (differing, 0, (int) t.at.size() - 2);
    if (t.differing == 0)
        return t;

    // Integer division: 2 differing items give a step of 33 and at = 0, 33, 66, 99; 21 items give
    // a step of 4, so the last threshold is 88 and any morph value from 88 on shows every item as
    // q.
    const unsigned step = 100u / (unsigned) (t.differing + 1);
    for (int i = 0; i <= t.differing + 1; ++i)
        t.at[(size_t) i] = (float) ((unsigned) i * step);
    return t;
}

int switchIndex (const SwitchThresholds& thresholds, float morphValue) noexcept
{
    const int differing = std::clamp (thresholds.differing, 0, (int) thresholds.at.size() - 2);
    if (differing == 0)
        return 0;
    // A NaN morph value fails every comparison, so the index stays 0; with thresholds 0, 33, 66,
    // 99 a value of 50 gives 1 and 100 gives 3.
    int index = 0;
    for (int i = 0; i <= differing + 1; ++i)
        if (morphValue >= thresholds.at[(size_t) i])
            index = i;
    return index;
}

void applySwitch (FieldValues& shown, const Patch& p, const Patch& q, SwitchCategory category,
                  int index, const MorphSettings& settings) noexcept
{
    int left = index;
    for (const auto& item : switchItems (category))
    {
        if (isHeld (item.guard, settings))
            continue;

        // Held items were skipped above, so they neither use up `left` nor change; an item whose p
        // and q agree also uses none of it and shows p, which equals q.
        const bool takeTarget = left > 0 && differs (p, q, item.field);
        if (takeTarget)
            --left;
        const auto& source = takeTarget ? q : p;
        shown[(size_t) item.field] = withinRange (item.field, storedValue (source, item.field));
    }
}
} // namespace tarvelin::morph
