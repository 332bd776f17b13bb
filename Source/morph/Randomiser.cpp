/*
 * Carries out one randomiser menu item on a copy of the controls' values and reports the new
 * values, along with any quantiser, level and generated patches. Run holds the working values,
 * draws every random value from the caller's RandomSource and passes each write through
 * withinRange. Its item method dispatches to the pitch, sequencer, velocity and Euclidean actions
 * and always ends by setting the master and compression velocities. runRandomiserItem adds the
 * patch-generating items, which store patch A and derive B and C from it. Draws happen in a fixed
 * order, so the same seed, input and item give the same outcome.
 */
#include "morph/Randomiser.h"

#include "patterns/ConstantTables.h"
#include "patterns/EuclideanControlRules.h"

#include <algorithm>
#include <cmath>

namespace tarvelin::morph
{
namespace
{
namespace F = FieldIndex;

constexpr int numSteps = 21;
constexpr int basePitch = 48;

// Scale 0 chromatic, 1 diatonic, 2 pentatonic, 3 blues, 4 whole tone, 5 octatonic, in list order.
constexpr int numScales = 6;

int scaleOf (int itemId) noexcept
{
    // The id's distance from the first pitch row, taken modulo six, gives the scale, so a pitch
    // row and a scale run six ids apart share a scale.
    return (itemId - RandomiserItem::firstPitchRow) % numScales;
}

// Offset of entry i (1..entries) of a scale above the base note, and its number of entries.
struct ScaleTable
{
    const int* offsets;   // 1-based
    int entries;
};

ScaleTable scaleTable (int scale) noexcept
{
    using namespace constants;
    switch (scale)
    {
        case 1: return { Diatonic.data(), 15 };
        case 2: return { Pentatonic.data(), 11 };
        case 3: return { Bluesy.data(), 13 };
        case 4: return { WholeTone.data(), 13 };
        case 5: return { Octatonic.data(), 17 };
        // A null table stands for chromatic: pitchAction then uses the drawn index itself as the
        // semitone offset.
        default: return { nullptr, 25 };   // chromatic: every semitone of the two octaves
    }
}

// Fixed 21-step runs, one row per scale in scale order, each starting at basePitch; pitchAction
// and scaleRunPitches copy them onto steps 1..21.
constexpr std::array<std::array<int, numSteps>, numScales> scaleRuns {{
    { 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68 },
    { 48, 50, 52, 53, 55, 57, 59, 60, 62, 64, 65, 67, 69, 71, 72, 71, 69, 67, 65, 64, 62 },
    { 48, 50, 53, 55, 57, 60, 62, 65, 67, 69, 72, 69, 67, 65, 62, 60, 57, 55, 53, 50, 48 },
    { 48, 50, 51, 53, 55, 58, 60, 62, 63, 65, 67, 70, 72, 70, 67, 65, 63, 62, 60, 58, 55 },
    { 48, 50, 52, 54, 56, 58, 60, 62, 64, 66, 68, 70, 72, 70, 68, 66, 64, 62, 60, 58, 56 },
    { 48, 50, 51, 53, 54, 56, 57, 59, 60, 62, 63, 65, 66, 68, 69, 71, 72, 71, 69, 68, 66 },
}};

// The quantiser lets through exactly the pitch classes the scale is built from.
QuantiserKeys quantiserFor (int scale) noexcept
{
    QuantiserKeys keys;
    const auto table = scaleTable (scale);
    if (table.offsets == nullptr)
        std::fill (keys.include.begin() + 1, keys.include.end(), true);
    else
        for (int i = 1; i <= table.entries; ++i)
            keys.include[(size_t) (1 + table.offsets[i] % 12)] = true;
    keys.on = true;
    return keys;
}

// A pulse count that keeps at least one rest and at least one pulse, as the pulse list's own
// clamp would leave it. Without it a patch could hold pulses the list does not keep, and the
// morph and the clamp would flip the rhythm back and forth on every tick.
int pulsesWithRest (int pulses, int length) noexcept
{
    return std::max (1, patterns::pulsesAfterClamp (pulses, length));
}

// A control's value as a whole number inside its range.
int wholeValue (const FieldValues& v, int field) noexcept
{
    // The cast truncates toward zero after the range clamp, so 12.9 reads as 12.
    return (int) withinRange (field, v[(size_t) field]);
}

struct Run
{
    // The working values; every action writes them through set, and the outcome copies them out.
    FieldValues v;
    QuantiserKeys quantiser;
    bool quantiserSet = false;
    // Randomise level 1..4; it chooses the pulse bound in euclideanRhythms and is raised to 4 once
    // those rhythms have run.
    int level = 1;
    bool baseVectorLoadInProgress = false;
    bool loadBaseVector = false;
    // The caller's generator, held by reference so its sequence keeps advancing across items and
    // calls.
    RandomSource& random;

    void set (int field, double value) noexcept { v[(size_t) field] = withinRange (field, value); }

    void pitchAction (int itemId) noexcept
    {
        const int scale = scaleOf (itemId);
        if (itemId < RandomiserItem::firstScaleRun)
        {
            const auto table = scaleTable (scale);
            for (int n = 1; n <= numSteps; ++n)
            {
                // Chromatic draws 0..24 and uses the number itself; other scales draw 0..entries-1
                // and read offsets[1 + i] because their tables are 1-based.
                const int i = random.below (table.entries);
                set (F::Pitch (n), basePitch + (table.offsets == nullptr ? i : table.offsets[1 + i]));
            }
        }
        else
        {
            // Scale runs draw nothing, so they leave the generator's sequence where it was.
            for (int n = 1; n <= numSteps; ++n)
                set (F::Pitch (n), scaleRuns[(size_t) scale][(size_t) (n - 1)]);
        }
        // The quantiser follows the scale the pitches came from, for random rows and fixed runs
        // alike.
        quantiser = quantiserFor (scale);
        quantiserSet = true;
    }

    void sequencerSettings() noexcept
    {
        // k is 0..16, so the pitch steps come out as 5..21 and the step size as 1..k.
        const int k = random.below (17);
        set (F::SequencerSteps, k + 5);
        // Drawing 1 + (r mod 0) has no range: the first step size then, and no draw.
        set (F::SequencerStepSize, k >= 1 ? 1 + random.below (k) : 1);
        set (F::SequencerPath, 1 + random.below (6));
        set (F::SequencerRange, 1 + random.below (176));
        set (F::Swing, 1 + random.below (21));
        // The draw order is fixed by these statements; reordering them changes every later value
        // for a given seed.
        set (F::GateLength, 2001 + random.below (2000));
        set (F::SequencerHumanise, 51 + random.below (200));
        set (F::SequencerCompress, 49 + random.below (24));
        set (F::LegatoLoop, 1);
    }

    void velocities() noexcept
    {
        struct Draw { int base, spread; };
        // Each step's velocity is base + 0..spread-1; step 1 gets 116..125 and step 4 gets
        // 91..120.
        constexpr Draw steps[] = { { 116, 10 }, { 91, 20 }, { 101, 20 }, { 91, 30 },
                                   { 101, 20 }, { 91, 20 }, { 101, 20 }, { 101, 25 } };
        for (int n = 1; n <= 8; ++n)
            set (F::Velocity (n), steps[n - 1].base + random.below (steps[n - 1].spread));
        set (F::VelocitySteps, 3 + random.below (6));
    }

    void euclideanRhythms() noexcept
    {
        for (int k = 1; k <= 4; ++k)
        {
            int type = 4;   // sequencer 1 always drives pitch and rhythm
            if (k == 2 || k == 3)
                type = 2 + random.below (3);
            else if (k == 4)
                type = 1 + random.below (4);
            set (F::ES_Type (k), type);

            // Lengths are 4..34; pulses are drawn as 1..bound, where the bound depends on the
            // level and length, and are then held below the length with at least one pulse.
            const int length = 4 + random.below (31);
            set (F::ES_Beats (k), length);
            const int pulses = 1 + random.below (randomPulseBound (level, length));
            set (F::ES_Steps (k), pulsesWithRest (pulses, length));
        }
        // After one set of rhythms the level becomes 4, the widest bound, and that level is
        // returned in the outcome.
        level = 4;
        // Asks for a base vector load unless one is already in progress; once set, it stays set
        // for the rest of this run.
        loadBaseVector = loadBaseVector || ! baseVectorLoadInProgress;
    }

    void commonTail() noexcept
    {
        // Runs after every item, including ids that match none of the branches above.
        set (F::VelocityMaster, 100);
        set (F::VelocityCompress, 0);
    }

    void item (int itemId) noexcept
    {
        if (itemId == RandomiserItem::everything)
        {
            // Draws one of 12 consecutive pitch actions from the first pitch row on, so random
            // rows and fixed scale runs are both possible.
            pitchAction (RandomiserItem::firstPitchRow + random.below (12));
            sequencerSettings();
            velocities();
            euclideanRhythms();
        }
        else if (itemId >= RandomiserItem::firstPitchRow && itemId <= RandomiserItem::lastPitchAction)
            pitchAction (itemId);
        else if (itemId == RandomiserItem::sequencerSettings)
            sequencerSettings();
        else if (itemId == RandomiserItem::velocities)
            velocities();
        else if (itemId == RandomiserItem::euclideanRhythms)
            euclideanRhythms();
        commonTail();
    }
};
} // namespace

const std::array<const char*, 20>& randomiserItemTexts()
{
    static const std::array<const char*, 20> texts {
        "",
        "Randomise Parameters",
        "Pitch Row (Chromatic)", "Pitch Row (Diatonic)", "Pitch Row (Pentatonic)",
        "Pitch Row (Blues)", "Pitch Row (Whole Tone)", "Pitch Row (Octatonic)",
        "Scale [C] (Chromatic)", "Scale [C] (Diatonic)", "Scale [C] (Pentatonic)",
        "Scale [C] (Blues)", "Scale [C] (Whole Tone)", "Scale [C] (Octatonic)",
        "Sequencer Settings", "Velocity Settings", "Euclidean Rhythms",
        "Randomise ALL Parameters", "Auto Generate ALL Orbelles", "Auto Generate 2 Orbelles"
    };
    return texts;
}

int randomPulseBound (int level, int length) noexcept
{
    switch (level)
    {
        // Level 1 with length 12 gives 4 and with length 8 gives 2; level 2 with length 6 gives 3;
        // level 3 with length 4 gives 4 and with length 10 gives 9.
        case 1: return length / 3 >= 3 ? length / 3 : 2;
        case 2: return length / 2 >= 4 ? length / 2 : 3;
        case 3: return length == 4 ? 4 : length - 1;
        default: return length - 1;
    }
}

std::array<int, 22> scaleRunPitches (int itemId) noexcept
{
    std::array<int, 22> pitches {};
    // A pitch row or an unknown id gives all zeros; a run fills entries 1..21 and leaves entry 0
    // at 0.
    if (itemId >= RandomiserItem::firstScaleRun && itemId <= RandomiserItem::lastPitchAction)
        std::copy (scaleRuns[(size_t) scaleOf (itemId)].begin(), scaleRuns[(size_t) scaleOf (itemId)].end(), pitches.begin() + 1);
    return pitches;
}

RandomiserOutcome runRandomiserItem (int itemId, const RandomiserInput& input, RandomSource& random) noexcept
{
    // The level is clamped to 1..4 so randomPulseBound meets one of its listed cases;
    // loadBaseVector and quantiserSet start false.
    Run run { input.fields, input.quantiser, false, std::clamp (input.level, 1, 4),
              input.baseVectorLoadInProgress, false, random };
    RandomiserOutcome out;

    if (itemId == RandomiserItem::generateThreePatches || itemId == RandomiserItem::generateTwoPatches)
    {
        // Only the three-patch item randomises first, at a random level of 1..4; the two-patch
        // item stores A from the input values as they are.
        if (itemId == RandomiserItem::generateThreePatches)
        {
            run.level = 1 + random.below (4);
            run.item (RandomiserItem::everything);
        }
        out.patchA = storePatch (run.v);

        // B and C keep A's pitch row, settings and rhythms, with one and two pulses more on
        // sequencer 1, one and two pitch steps fewer, and velocities of their own.
        const int length = wholeValue (run.v, F::ES_Beats (1));
        // Read once before the loop so B and C both derive from A; with 5 pulses on a 16-long
        // rhythm and 12 steps, B gets 6 pulses and 11 steps and C gets 7 and 10, as far as the
        // pulse rule and ranges keep them.
        const int pulses = wholeValue (run.v, F::ES_Steps (1));
        const int pitchSteps = wholeValue (run.v, F::SequencerSteps);
        for (int more = 1; more <= 2; ++more)
        {
            run.set (F::ES_Steps (1), pulsesWithRest (pulses + more, length));
            run.set (F::SequencerSteps, pitchSteps - more);
            // The velocities item also runs commonTail, so B and C are stored with master 100 and
            // compression 0.
            run.item (RandomiserItem::velocities);
            (more == 1 ? out.patchB : out.patchC) = storePatch (run.v);
        }

        // The controls are left showing patch A, recalled through the same range rules, and the
        // common tail is applied again.
        run.v = recallPatch (out.patchA);
        run.commonTail();
        out.patchesGenerated = true;
    }
    else
    {
        run.item (itemId);
    }

    // Whichever path ran, the outcome carries the working values, the quantiser (the input one
    // unless quantiserSet) and the final level.
    out.fields = run.v;
    out.quantiser = run.quantiser;
    out.quantiserSet = run.quantiserSet;
    out.level = run.level;
    out.loadBaseVector = run.loadBaseVector;
    return out;
}
} // namespace tarvelin::morph
