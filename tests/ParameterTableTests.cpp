/*
 * Pins the parameter table against the host's list and checks the helpers around it: the rows,
 * their order and ranges, the index helpers of each family, which parameters the engine reads,
 * lookup by id, how values are brought onto a parameter's range and grid, and how ParameterReader
 * reports whole numbers as a setting moves. The expected numbers here are the contract, so a
 * change to the table or to the rounding rules shows up as a failing case.
 */
#include "parameters/ParameterTable.h"
#include "parameters/StepSnapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <set>

using namespace tarvelin;

TEST (ParameterTable, HoldsTheHostListInLayoutOrder)
{
    const auto& t = parameterTable();
    // ASSERT stops the test on a size mismatch, because the spot checks below index the table by
    // position.
    ASSERT_EQ ((int) t.size(), numParameters);

    std::set<std::string> ids;
    for (const auto& p : t)
    {
        // The set catches a repeated id; each row also needs min ≤ default ≤ max and a range that
        // is not empty.
        EXPECT_TRUE (ids.insert (p.id).second) << "duplicate id " << p.id;
        EXPECT_LE (p.min, p.def) << p.id;
        EXPECT_LE (p.def, p.max) << p.id;
        EXPECT_LT (p.min, p.max) << p.id;
    }

    struct Row { int position; const char* id; const char* name; float min, max, def; bool isBool; };
    // Host positions are 1-based; a row per family edge and per irregular default.
    const Row rows[] = {
        { 1, "Metre", "Division of Bar", 4, 32, 16, false },
        { 2, "Mute_Sequencer", "Mute Sequencer", 0, 1, 0, true },
        { 3, "Morph_2D", "Morph 2D", 0, 1, 1, true },
        { 8, "Subset_Sequencer", "Subset Sequencer", 0, 1, 0, true },
        { 16, "Sequencer_Morph_AB", "Morph_AB", 0, 100, 0, false },
        { 18, "Morph_Sensitivity", "Morph Sensitivity", 50, 150, 100, false },
        { 19, "midiSwing", "Swing", 0, 34, 0, false },
        { 20, "ratchetValue", "Ratchet", 1, 8, 1, false },
        { 21, "midiVolume0", "Velocity Master", 0, 100, 100, false },
        { 22, "midiVolume1", "Velocity [01]", 0, 127, 120, false },
        { 29, "midiVolume8", "Velocity [08]", 0, 127, 118, false },
        { 30, "midiVolume9", "Velocity Compress", 0, 100, 0, false },
        { 31, "midiPitch1", "Sequencer Pitch [01]", 0, 127, 60, false },
        { 44, "midiPitch14", "Sequencer Pitch [14]", 0, 127, 78, false },
        { 50, "midiPitch20", "Sequencer Pitch [20]", 0, 127, 78, false },
        { 51, "midiPitch21", "Sequencer Pitch [21]", 0, 127, 69, false },
        { 52, "midiControl1", "Velocity Sequencer Steps", 1, 8, 5, false },
        { 54, "midiControl3", "Gate Length", 100, 9000, 3000, false },
        { 57, "midiControl6", "Pitch Sequencer Transpose", -36, 36, 0, false },
        { 58, "midiControl8", "Humanise", 0, 1000, 100, false },
        { 59, "midiControl10", "Compress / Invert About", 36, 84, 60, false },
        { 60, "midiControl7", "Invert Pitches", 0, 1, 0, true },
        { 61, "midiControl9", "Quantiser", 0, 1, 1, true },
        { 62, "midiQuantiser1", "Quantiser Include [C]", 0, 1, 1, true },
        { 65, "midiQuantiser4", "Quantiser Include [Eb]", 0, 1, 1, true },
        { 73, "midiQuantiser12", "Quantiser Include [B]", 0, 1, 1, true },
        { 74, "midiVelocityMute_1", "Velocity Mute Step [01]", 0, 1, 0, true },
        { 82, "midiLegato_1", "Add Legato Step [01]", 0, 1, 0, true },
        { 103, "midiRatchet_1", "Add Ratchet Step [01]", 0, 1, 0, true },
        { 124, "midiSequencer1", "Kill Sequencer Step [01]", 0, 1, 0, true },
        { 145, "midiSequencer22", "Mute Sequencer Step [01]", 0, 1, 0, true },
        { 165, "midiSequencer42", "Mute Sequencer Step [21]", 0, 1, 0, true },
        { 166, "EuclideanOffset_1", "Euclidean Sequencer 1 - Offset", 1, 34, 1, false },
        { 168, "EuclideanType_1", "Euclidean Sequencer 1 - Activity Type", 1, 4, 4, false },
        { 175, "EuclideanType_2", "Euclidean Sequencer 2 - Activity Type", 1, 4, 1, false },
        { 176, "EuclideanBeats_2", "Euclidean Sequencer 2 - Length in Steps", 2, 34, 16, false },
        { 191, "EuclideanSteps_4", "Euclidean Sequencer 4 - Triggers / Pulses", 1, 34, 4, false },
        { 193, "EuclideanReversed_4", "Reverse Sequencer 4 Rhythm", 0, 1, 0, true },
        { 194, "stepSize", "Step Size", 1, 21, 1, false },
        { 195, "legatoLoop", "Legato Loop", 1, 22, 1, false },
        { 197, "masterLoop", "Master Loop", 1, 97, 1, false },
    };
    for (const auto& r : rows)
    {
        // Positions are 1-based, so position 197, masterLoop, is table index 196, the index
        // parameterIndex gives it further down.
        const auto& p = t[(size_t) r.position - 1];
        EXPECT_EQ (p.id, r.id) << "position " << r.position;
        EXPECT_EQ (p.name, r.name) << r.id;
        EXPECT_EQ (p.isBool, r.isBool) << r.id;
        EXPECT_FLOAT_EQ (p.min, r.min) << r.id;
        EXPECT_FLOAT_EQ (p.max, r.max) << r.id;
        EXPECT_FLOAT_EQ (p.def, r.def) << r.id;
    }
}

TEST (ParameterTable, FamilyIndicesNameTheirOwnMembers)
{
    const auto& t = parameterTable();
    auto idAt = [&t] (int index) { return t[(size_t) index].id; };

    // midiSequencer has 42 members: by the spot rows, 1 to 21 are kill steps and 22 to 42 are mute
    // steps. midiVolume runs from 0 to 9: master, eight velocities and compress.
    for (int n = 1; n <= 21; ++n)
    {
        EXPECT_EQ (idAt (ParamIndex::midiPitch (n)), "midiPitch" + std::to_string (n));
        EXPECT_EQ (idAt (ParamIndex::midiLegato (n)), "midiLegato_" + std::to_string (n));
        EXPECT_EQ (idAt (ParamIndex::midiRatchet (n)), "midiRatchet_" + std::to_string (n));
    }
    for (int n = 1; n <= 42; ++n)
        EXPECT_EQ (idAt (ParamIndex::midiSequencer (n)), "midiSequencer" + std::to_string (n));
    for (int n = 0; n <= 9; ++n)
        EXPECT_EQ (idAt (ParamIndex::midiVolume (n)), "midiVolume" + std::to_string (n));
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ (idAt (ParamIndex::midiQuantiser (n)), "midiQuantiser" + std::to_string (n));
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ (idAt (ParamIndex::midiVelocityMute (n)), "midiVelocityMute_" + std::to_string (n));
    for (int k = 1; k <= 4; ++k)
    {
        const auto d = std::to_string (k);
        EXPECT_EQ (idAt (ParamIndex::EuclideanOffset (k)), "EuclideanOffset_" + d);
        EXPECT_EQ (idAt (ParamIndex::EuclideanSpeed (k)), "EuclideanSpeed_" + d);
        EXPECT_EQ (idAt (ParamIndex::EuclideanType (k)), "EuclideanType_" + d);
        EXPECT_EQ (idAt (ParamIndex::EuclideanBeats (k)), "EuclideanBeats_" + d);
        EXPECT_EQ (idAt (ParamIndex::EuclideanSteps (k)), "EuclideanSteps_" + d);
        EXPECT_EQ (idAt (ParamIndex::EuclideanInverted (k)), "EuclideanInverted_" + d);
        EXPECT_EQ (idAt (ParamIndex::EuclideanReversed (k)), "EuclideanReversed_" + d);
    }

    // The midiControl ids stand in the table out of numeric order (midiControl10 sits before
    // midiControl7), so each single index is checked by name rather than derived from a number.
    const std::pair<int, const char*> singles[] = {
        { ParamIndex::midiControl1, "midiControl1" },   { ParamIndex::midiControl2, "midiControl2" },
        { ParamIndex::midiControl3, "midiControl3" },   { ParamIndex::midiControl4, "midiControl4" },
        { ParamIndex::midiControl5, "midiControl5" },   { ParamIndex::midiControl6, "midiControl6" },
        { ParamIndex::midiControl7, "midiControl7" },   { ParamIndex::midiControl8, "midiControl8" },
        { ParamIndex::midiControl9, "midiControl9" },   { ParamIndex::midiControl10, "midiControl10" },
        { ParamIndex::midiSwing, "midiSwing" },         { ParamIndex::ratchetValue, "ratchetValue" },
        { ParamIndex::stepSize, "stepSize" },           { ParamIndex::legatoLoop, "legatoLoop" },
        { ParamIndex::ratchetLoop, "ratchetLoop" },     { ParamIndex::masterLoop, "masterLoop" },
        { ParamIndex::Mute_Sequencer, "Mute_Sequencer" },
    };
    for (const auto& [index, id] : singles)
        EXPECT_EQ (idAt (index), id);
}

// The custom pattern's mute is the engine's too: it silences the drawn pattern with or without
// a window.
TEST (ParameterTable, EngineReadsAllButTheFifteenEditorSettings)
{
    const std::set<std::string> editorOnly = {
        "Morph_2D", "Morph_3D", "Animation", "MSlider_1", "MSlider_2", "Subset_Sequencer",
        "Euclidean_Pattern", "ExcludeRhythm", "ExcludeRhythmDynamics",
        "ExcludePrimary", "Sequencer_Morph_X", "Sequencer_Morph_Y", "Sequencer_Morph_AB",
        "AnimationSpeed", "Morph_Sensitivity",
    };
    int engineRead = 0;
    for (int i = 0; i < numParameters; ++i)
    {
        const auto& id = parameterTable()[(size_t) i].id;
        // Each index must be editor-only exactly when its id is in the set. The count of the rest
        // is pinned at 182, so a parameter moved into or out of the engine's reach fails here.
        EXPECT_EQ (isEditorOnlyParameter (i), editorOnly.count (id) == 1) << id;
        engineRead += isEditorOnlyParameter (i) ? 0 : 1;
    }
    EXPECT_EQ (engineRead, 182);
}

TEST (ParameterTable, IdentifiersThatAreNoParametersLookUpToNothing)
{
    // The settings page's drive modes and arpeggiator switches are choice controls kept in the
    // editor state, not parameters. Lookup is exact, so "metre" misses "Metre", and the empty id
    // misses too.
    for (const char* id : { "addController", "midiControl11", "midiControl13", "midiControl14",
                            "midiControl17", "Arpeggiator_1", "Arpeggiator_2", "", "metre" })
        EXPECT_EQ (parameterIndex (id), -1) << id;

    EXPECT_EQ (parameterIndex ("Metre"), 0);
    EXPECT_EQ (parameterIndex ("masterLoop"), 196);
}

TEST (ParameterTable, SanitisingKeepsValuesOnTheParameterGrid)
{
    const auto& metre = parameterTable()[ParamIndex::Metre];
    const auto& transpose = parameterTable()[ParamIndex::midiControl6];
    const auto& invert = parameterTable()[ParamIndex::midiControl7];
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    struct Case { const ParamSpec* spec; float in, out; };
    // 16.337 becoming 16.34 and -12.004 becoming -12 show that the nearest grid value is taken,
    // not a truncated one. Out-of-range finite values clamp: 3 goes to the minimum 4 and 1e9 to
    // the maximum 32. NaN and infinity take the default 16. Bools snap to the nearer of 0 and 1,
    // and anything below 0 goes to 0.
    const Case cases[] = {
        { &metre, 16.337f, 16.34f },   // between grid values: the nearest one
        { &metre, 3.0f, 4.0f },        // below the range: its minimum
        { &metre, 1.0e9f, 32.0f },
        { &metre, nan, 16.0f },        // not a number: the default
        { &metre, inf, 16.0f },
        { &transpose, -12.004f, -12.0f },
        { &invert, 0.3f, 0.0f },       // bools read exactly 0 or 1
        { &invert, 0.7f, 1.0f },
        { &invert, -5.0f, 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (sanitiseParameterValue (*c.spec, c.in), c.out, 1.0e-4f) << c.spec->id << " " << c.in;
}

TEST (ParameterTable, NumbersBeyondAFloatClampToTheEndOfTheRange)
{
    const auto& gate = parameterTable()[ParamIndex::midiControl3];
    const auto& transpose = parameterTable()[ParamIndex::midiControl6];
    const auto& invert = parameterTable()[ParamIndex::midiControl7];

    struct Case { const ParamSpec* spec; double in; float out; };
    // These double inputs lie beyond a float: 1e39 narrowed to a float would be infinity, which
    // the float case above turns into the default. The expected range ends show that the value is
    // held to the range before it becomes a float.
    const Case cases[] = {
        { &gate, 1.0e30, 9000.0f },
        { &gate, 1.0e39, 9000.0f },        // no float holds it; it is still a large number
        { &gate, -1.0e39, 100.0f },
        { &gate, 1.0e300, 9000.0f },
        { &transpose, -1.0e39, -36.0f },
        { &transpose, std::numeric_limits<double>::max(), 36.0f },
        { &invert, 1.0e39, 1.0f },
        { &invert, -1.0e39, 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_EQ (sanitiseParameterValue (*c.spec, c.in), c.out) << c.spec->id << " " << c.in;
}

// Lists and whole-number settings take the nearest whole number, an exact half to the even one,
// after the value is held to the range and put on the parameter's grid.
TEST (ParameterTable, WholeValuesAreTheNearestOnTheGridWithHalvesToEven)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { int index; double value; int whole; };
    // Worked cases: 22.76 gives 23; 12.5 gives 12 and 13.5 gives 14 by halves to even; 500 clamps
    // to 97 and -1e300 to 1; NaN gives the default, which is 1 for masterLoop and 4 for
    // EuclideanType (1).
    for (const auto c : { Case { ParamIndex::masterLoop, 22.76, 23 }, Case { ParamIndex::masterLoop, 22.49, 22 },
                          Case { ParamIndex::EuclideanType (1), 2.88, 3 }, Case { ParamIndex::EuclideanSpeed (3), 11.79, 12 },
                          Case { ParamIndex::EuclideanBeats (1), 12.5, 12 }, Case { ParamIndex::EuclideanBeats (1), 13.5, 14 },
                          Case { ParamIndex::Metre, 15.6, 16 }, Case { ParamIndex::stepSize, 19.95, 20 },
                          Case { ParamIndex::midiControl6, -3.6, -4 }, Case { ParamIndex::midiControl6, 0.4, 0 },
                          Case { ParamIndex::masterLoop, 500.0, 97 }, Case { ParamIndex::masterLoop, -1.0e300, 1 },
                          Case { ParamIndex::masterLoop, nan, 1 }, Case { ParamIndex::EuclideanType (1), nan, 4 } })
        EXPECT_EQ (wholeParameterValue (c.index, c.value), c.whole) << parameterTable()[(size_t) c.index].id << " " << c.value;
    // An index outside 0 to numParameters - 1 yields 0 rather than reading past the table.
    EXPECT_EQ (wholeParameterValue (-1, 3.0), 0);
    EXPECT_EQ (wholeParameterValue (numParameters, 3.0), 0);
}

// The reader keeps each setting's last whole number; a setting moved to any value, back again, to
// a NaN or beyond its range must still read as the rule gives it, step after step.
TEST (ParameterReader, WholeNumbersFollowEveryMoveOfTheirSetting)
{
    // Each setting starts at its default, and connect gives the reader one pointer per parameter,
    // in table order.
    std::array<std::atomic<float>, numParameters> values;
    std::array<const std::atomic<float>*, numParameters> sources {};
    for (size_t i = 0; i < values.size(); ++i)
    {
        values[i].store (parameterTable()[i].def);
        sources[i] = &values[i];
    }
    ParameterReader reader;
    reader.connect (sources.data());

    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const int index : { ParamIndex::masterLoop, ParamIndex::midiControl6, ParamIndex::EuclideanOffset (3) })
    {
        const auto& spec = parameterTable()[(size_t) index];
        // The repeats (5, 5; 6.5, 6.5; NaN, NaN) check that keeping a value, or returning to one,
        // reads the same as a first visit. -0.0 followed by 0.0 must read alike, and 5.5 followed
        // by 6.5 must both give 6 by halves to even.
        for (const float value : { 5.0f, 5.0f, 7.4f, nan, 5.0f, 1.0e9f, -0.0f, 0.0f, 5.5f, 6.5f, 6.5f, -1.0e9f, nan, nan, 2.0f })
        {
            values[(size_t) index].store (value);
            // The expected value applies the rule by hand: a finite value is clamped to the range,
            // a NaN or infinity is replaced by the default, and wholeParameterValue of the spec
            // then gives the whole number.
            const float held = std::isfinite (value) ? std::clamp (value, spec.min, spec.max) : spec.def;
            EXPECT_EQ (reader.readWhole (index), wholeParameterValue (spec, held)) << spec.id << " at " << value;
        }
    }
}
