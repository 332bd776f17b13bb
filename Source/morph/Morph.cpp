/*
 * Computes one morph pass, from three stored patches and a position on the A/B slider or the
 * triangle, into the values the controls must show. Starting from the shown values, continuous
 * fields are blended row by row from a table built once, and on/off categories are then switched
 * in switchOrder. Every field is afterwards forced into its range, and each Euclidean rhythm is
 * kept playable against the shown values. morphAB and morphTriangle only fill the position and
 * call the shared pass.
 */
#include "morph/Morph.h"

#include "morph/BlendCurve.h"
#include "morph/OnOffSwitching.h"

#include <cmath>
#include <vector>

namespace tarvelin::morph
{
namespace
{
// One continuous field with the guard that can hold it and whether it is skipped when all three
// patches store the same value.
struct ContinuousRow
{
    int field = 0;
    MorphGuard guard = MorphGuard::none;
    bool skipWhenAllAgree = false;
};

std::vector<ContinuousRow> buildContinuousRows()
{
    using G = MorphGuard;
    namespace F = FieldIndex;
    // The nine locked scalars, the only rows that skip when A, B and C agree.
    std::vector<ContinuousRow> rows {
        { F::VelocitySteps, G::velocityStepsLock, true },
        { F::GateLength, G::gateLengthLock, true },
        { F::SequencerHumanise, G::humaniseLock, true },
        { F::SequencerTranspose, G::transposeLock, true },
        { F::Swing, G::swingLock, true },
        { F::SequencerSteps, G::pitchStepsLock, true },
        { F::SequencerStepSize, G::stepSizeLock, true },
        { F::SequencerRange, G::rangeLock, true },
        { F::SequencerCompress, G::compressLock, true },
    };
    // The 21 pitches have no guard and are always blended.
    for (int n = 1; n <= 21; ++n)
        rows.push_back ({ F::Pitch (n) });
    // Each of the four Euclidean sequencers contributes beats, steps, offset and speed; sequencer
    // 1 gets the primary guard.
    for (int k = 1; k <= 4; ++k)
        for (int field : { F::ES_Beats (k), F::ES_Steps (k), F::ES_Offset (k), F::ES_Speed (k) })
            rows.push_back ({ field, rhythmGuard (k) });
    for (int n = 1; n <= 8; ++n)
        rows.push_back ({ F::Velocity (n) });
    rows.push_back ({ F::VelocityMaster, G::dynamics });
    rows.push_back ({ F::VelocityCompress, G::dynamics });
    return rows;
}

const std::vector<ContinuousRow>& continuousRows()
{
    // Built on first use; initialising a function-local static is thread-safe since C++11.
    static const auto rows = buildContinuousRows();
    return rows;
}

// triangle selects whether abSlider or corner drives the blend.
struct Position
{
    bool triangle = false;
    float abSlider = 0.0f;
    TrianglePosition corner;
};

float blendedValue (const Patch& a, const Patch& b, const Patch& c, int field, const Position& at, float divisor) noexcept
{
    const auto pa = (float) storedValue (a, field);
    const auto pb = (float) storedValue (b, field);
    if (! at.triangle)
        return blend (pa, pb, at.abSlider, divisor);

    const auto pc = (float) storedValue (c, field);
    // Inner blend B to C by fromB, outer A to that by fromA; at fromA 0 the outer blend returns
    // pa, so corner A shows patch A.
    return blend (pa, blend (pb, pc, at.corner.fromB, divisor), at.corner.fromA, divisor);
}

void morphContinuous (FieldValues& out, const Patch& a, const Patch& b, const Patch& c, const Position& at,
                      const MorphSettings& settings) noexcept
{
    for (const auto& row : continuousRows())
    {
        if (isHeld (row.guard, settings))
            continue;
        // Compares the stored values, not the blended ones, so the shown value stays when nothing
        // would move.
        if (row.skipWhenAllAgree && storedValue (a, row.field) == storedValue (b, row.field)
            && storedValue (b, row.field) == storedValue (c, row.field))
            continue;

        float v = blendedValue (a, b, c, row.field, at, settings.divisor);
        if (patchFields()[(size_t) row.field].kind == FieldKind::wholeNumber)
            v = std::round (v);
        out[(size_t) row.field] = v;
    }
}

// Patch p with the first `index` of the category's items that differ from q taken from q: where
// the switching stands between two patches. Locks and exclusions do not apply here; the final
// switch into the controls honours them.
Patch switchedTowards (const Patch& p, const Patch& q, SwitchCategory category, float morph) noexcept
{
    Patch result = p;
    const int differing = differenceCount (p, q, category);
    int left = switchIndex (switchThresholds (differing), morph);
    // Items are taken in switchItems order, and equal items are passed over without using up the
    // count.
    for (const auto& item : switchItems (category))
    {
        if (left <= 0)
            break;
        if (storedValue (p, item.field) != storedValue (q, item.field))
        {
            copyField (result, q, item.field);
            --left;
        }
    }
    return result;
}

void switchOnOff (FieldValues& out, const Patch& a, const Patch& b, const Patch& c, const Position& at,
                  const MorphSettings& settings) noexcept
{
    for (auto category : switchOrder)
    {
        if (! at.triangle)
        {
            // The A/B morph compares only A and B; a category with no difference keeps what is
            // shown.
            const int differing = differenceCount (a, b, category);
            if (differing > 0)
                applySwitch (out, a, b, category,
                             switchIndex (switchThresholds (differing), morphValue (at.abSlider, settings.divisor)), settings);
            continue;
        }

        // The triangle switches the way it blends: along the base from B towards C first, then
        // from A towards that point, so each corner shows its own patch exactly.
        const bool baseDiffers = differenceCount (b, c, category) > 0;
        // When B and C agree in this category, the base point is B itself and no switching along
        // the base is needed.
        const Patch onBase = baseDiffers ? switchedTowards (b, c, category, morphValue (at.corner.fromB, settings.divisor)) : b;
        const int differing = differenceCount (a, onBase, category);
        if (differing > 0)
            applySwitch (out, a, onBase, category,
                         switchIndex (switchThresholds (differing), morphValue (at.corner.fromA, settings.divisor)), settings);
        else if (baseDiffers)
            applySwitch (out, a, onBase, category, 0, settings);
    }
}

FieldValues morph (const Patch& a, const Patch& b, const Patch& c, const Position& at,
                   const MorphSettings& settings, const FieldValues& shown) noexcept
{
    // Starting from the shown values keeps the held and skipped fields as they are.
    FieldValues out = shown;
    morphContinuous (out, a, b, c, at, settings);
    // Last, so that a switched Euclidean speed replaces its blended value.
    switchOnOff (out, a, b, c, at, settings);

    // The range clamp follows both passes, so a switched value is clamped too.
    for (int field = 0; field < numPatchFields; ++field)
        out[(size_t) field] = withinRange (field, out[(size_t) field]);
    for (int k = 1; k <= 4; ++k)
        keepRhythmPlayable (out, shown, k);
    return out;
}
} // namespace

FieldValues morphAB (const Patch& a, const Patch& b, const Patch& c, float abSlider,
                     const MorphSettings& settings, const FieldValues& shown) noexcept
{
    Position at;
    at.abSlider = abSlider;
    return morph (a, b, c, at, settings, shown);
}

TrianglePosition trianglePosition (double padX, double padY) noexcept
{
    // fromA is pad Y, and fromB is 100 - X: pad (100, 100), corner B, gives fromA 100 and fromB 0.
    return { (float) padY, (float) (100.0 - padX) };
}

FieldValues morphTriangle (const Patch& a, const Patch& b, const Patch& c, TrianglePosition position,
                           const MorphSettings& settings, const FieldValues& shown) noexcept
{
    Position at;
    at.triangle = true;
    at.corner = position;
    return morph (a, b, c, at, settings, shown);
}
} // namespace tarvelin::morph
