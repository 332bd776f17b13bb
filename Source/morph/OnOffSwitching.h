#pragma once

#include "morph/MorphSettings.h"
#include "morph/Patch.h"

#include <array>
#include <vector>

namespace tarvelin::morph
{
// Settings that cannot stand between two patches (flags, list choices, the path) switch over one
// at a time while the morph moves from patch p to patch q. Per category: count the items that
// differ, spread that many thresholds over the morph value 0..100, and let the first `index`
// differing items (in list order) show q while every other item shows p.

enum class SwitchCategory { kill, mute, legato, ratchet, discrete, buttons, velocityMute };
constexpr int numSwitchCategories = 7;

// The order in which a morph pass switches the categories.
constexpr std::array<SwitchCategory, numSwitchCategories> switchOrder {
    SwitchCategory::kill, SwitchCategory::mute, SwitchCategory::legato, SwitchCategory::ratchet,
    SwitchCategory::discrete, SwitchCategory::buttons, SwitchCategory::velocityMute
};

struct SwitchItem
{
    int field = 0;                  // position in patchFields()
    MorphGuard guard = MorphGuard::none;  // path lock, pitch-invert lock or rhythm exclusions
};

// A category's items in switch order:
//   kill, mute, legato, ratchet   steps 1..21
//   velocityMute                  steps 1..8
//   discrete                      path, legato loop, then type and speed of sequencers 1, 2, 3, 4
//   buttons                       pitch invert, then invert and reverse of sequencers 1, 3, 2, 4
const std::vector<SwitchItem>& switchItems (SwitchCategory category);

// How many of the category's items differ between p and q. Locked and excluded items count too,
// so the thresholds stay where they are when a lock changes.
int differenceCount (const Patch& p, const Patch& q, SwitchCategory category) noexcept;

// Thresholds for `differing` items: q = 100 / (differing + 1) in whole numbers, and at[i] = i x q
// for i = 0 .. differing + 1 (2 items: 0, 33, 66, 99). The k-th differing item shows patch q from
// morph value at[k] on. A count outside 0..21 is clamped into it.
struct SwitchThresholds
{
    int differing = 0;
    std::array<float, 23> at {};
};

SwitchThresholds switchThresholds (int differing) noexcept;

// The switch index for a morph value: the largest i with at[i] <= morphValue, 0 .. differing + 1;
// 0 for a value below 0 or not a number.
int switchIndex (const SwitchThresholds& thresholds, float morphValue) noexcept;

// Sets the category's items in `shown`: the first `index` items whose p and q values differ show
// q, every other item shows p. Items a lock or exclusion in `settings` holds keep what `shown`
// has and take no share of the index. An index of 0 or less shows p throughout.
void applySwitch (FieldValues& shown, const Patch& p, const Patch& q, SwitchCategory category,
                  int index, const MorphSettings& settings) noexcept;
} // namespace tarvelin::morph
