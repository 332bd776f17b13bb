/*
 * Builds the host parameter table once and answers questions about it: the index of an id, whether
 * an index is editor-only, and how a raw value becomes what a parameter would hold or the whole
 * number a list shows. The order of the add calls in buildTable is the host order and must match
 * the positions in ParamIndex, which the engine and editor use instead of ids; moving or inserting
 * a call shifts every later index. Both the table and the id lookup are function-local statics
 * built on first call.
 */
#include "parameters/ParameterTable.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace tarvelin
{
namespace
{
std::string numbered (const char* stem, int n)
{
    return stem + std::to_string (n);
}

std::string twoDigits (int n)
{
    // Zero-pads to two digits for the display names: 7 gives "07", 12 gives "12".
    return (n < 10 ? "0" : "") + std::to_string (n);
}

std::vector<ParamSpec> buildTable()
{
    std::vector<ParamSpec> t;
    t.reserve (numParameters);

    auto addFloat = [&t] (std::string id, std::string name, float min, float max, float def) {
        t.push_back ({ std::move (id), std::move (name), min, max, def, false });
    };
    auto addBool = [&t] (std::string id, std::string name, bool def) {
        t.push_back ({ std::move (id), std::move (name), 0.0f, 1.0f, def ? 1.0f : 0.0f, true });
    };

    addFloat ("Metre", "Division of Bar", 4, 32, 16);
    addBool ("Mute_Sequencer", "Mute Sequencer", false);
    addBool ("Morph_2D", "Morph 2D", true);
    addBool ("Morph_3D", "Morph 3D", false);
    addBool ("Animation", "Animation", false);
    addBool ("MSlider_1", "Morph A/B [A]", false);
    addBool ("MSlider_2", "Morph A/B [B]", false);
    addBool ("Subset_Sequencer", "Subset Sequencer", false);
    addBool ("Euclidean_Pattern", "Mute Euclidean Sequencers", false);
    addBool ("Custom_Pattern", "Mute Custom Sequencers", false);
    addBool ("ExcludeRhythm", "Exclude Rhythm Morph", false);
    addBool ("ExcludeRhythmDynamics", "Exclude Dynamics Morph", false);
    addBool ("ExcludePrimary", "Exclude Primary Morph", false);
    addFloat ("Sequencer_Morph_X", "Morph_X", 0, 100, 50);
    addFloat ("Sequencer_Morph_Y", "Morph_Y", 0, 100, 50);
    addFloat ("Sequencer_Morph_AB", "Morph_AB", 0, 100, 0);
    addFloat ("AnimationSpeed", "Animation Speed", 1, 100, 75);
    addFloat ("Morph_Sensitivity", "Morph Sensitivity", 50, 150, 100);
    addFloat ("midiSwing", "Swing", 0, 34, 0);
    addFloat ("ratchetValue", "Ratchet", 1, 8, 1);
    addFloat ("midiVolume0", "Velocity Master", 0, 100, 100);

    const float velocityDefaults[] = { 120, 110, 115, 110, 120, 110, 115, 118 };
    for (int n = 1; n <= 8; ++n)
        addFloat (numbered ("midiVolume", n), "Velocity [" + twoDigits (n) + "]", 0, 127, velocityDefaults[n - 1]);

    addFloat ("midiVolume9", "Velocity Compress", 0, 100, 0);

    // Steps 14 and 20 really default to 78.
    const float pitchDefaults[] = { 60, 48, 72, 65, 62, 59, 61, 62, 63, 64, 65,
                                    66, 67, 78, 69, 70, 65, 66, 67, 78, 69 };
    for (int n = 1; n <= 21; ++n)
        addFloat (numbered ("midiPitch", n), "Sequencer Pitch [" + twoDigits (n) + "]", 0, 127, pitchDefaults[n - 1]);

    addFloat ("midiControl1", "Velocity Sequencer Steps", 1, 8, 5);
    addFloat ("midiControl2", "Pitch Sequencer Steps", 1, 21, 8);
    addFloat ("midiControl3", "Gate Length", 100, 9000, 3000);
    addFloat ("midiControl4", "Sequencer Path", 1, 9, 1);
    addFloat ("midiControl5", "Pitch Sequencer Range", 1, 200, 100);
    addFloat ("midiControl6", "Pitch Sequencer Transpose", -36, 36, 0);
    // midiControl8 and midiControl10 come before midiControl7 and midiControl9 here, so indices
    // 57..60 follow this order, not numeric order.
    addFloat ("midiControl8", "Humanise", 0, 1000, 100);
    addFloat ("midiControl10", "Compress / Invert About", 36, 84, 60);
    addBool ("midiControl7", "Invert Pitches", false);
    addBool ("midiControl9", "Quantiser", true);

    const char* keyNames[] = { "C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B" };
    for (int n = 1; n <= 12; ++n)
        addBool (numbered ("midiQuantiser", n), std::string ("Quantiser Include [") + keyNames[n - 1] + "]", true);

    // The sequencer flag family runs 1..42 in one id stem, with 22..42 named as mute steps 1..21.
    for (int n = 1; n <= 8; ++n)
        addBool ("midiVelocityMute_" + std::to_string (n), "Velocity Mute Step [" + twoDigits (n) + "]", false);
    for (int n = 1; n <= 21; ++n)
        addBool ("midiLegato_" + std::to_string (n), "Add Legato Step [" + twoDigits (n) + "]", false);
    for (int n = 1; n <= 21; ++n)
        addBool ("midiRatchet_" + std::to_string (n), "Add Ratchet Step [" + twoDigits (n) + "]", false);
    for (int n = 1; n <= 21; ++n)
        addBool (numbered ("midiSequencer", n), "Kill Sequencer Step [" + twoDigits (n) + "]", false);
    for (int n = 22; n <= 42; ++n)
        addBool (numbered ("midiSequencer", n), "Mute Sequencer Step [" + twoDigits (n - 21) + "]", false);

    // Each of the four Euclidean sequencers adds seven entries in the order euclidBase(k) + 0..6
    // expects; only sequencer 1 defaults its type to 4.
    for (int k = 1; k <= 4; ++k)
    {
        const auto digit = std::to_string (k);
        const auto seq = "Euclidean Sequencer " + digit + " - ";
        addFloat ("EuclideanOffset_" + digit, seq + "Offset", 1, 34, 1);
        addFloat ("EuclideanSpeed_" + digit, seq + "Step Speed", 1, 16, 1);
        addFloat ("EuclideanType_" + digit, seq + "Activity Type", 1, 4, k == 1 ? 4.0f : 1.0f);
        addFloat ("EuclideanBeats_" + digit, seq + "Length in Steps", 2, 34, 16);
        addFloat ("EuclideanSteps_" + digit, seq + "Triggers / Pulses", 1, 34, 4);
        addBool ("EuclideanInverted_" + digit, "Invert Sequencer " + digit + " Rhythm", false);
        addBool ("EuclideanReversed_" + digit, "Reverse Sequencer " + digit + " Rhythm", false);
    }

    addFloat ("stepSize", "Step Size", 1, 21, 1);
    addFloat ("legatoLoop", "Legato Loop", 1, 22, 1);
    addFloat ("ratchetLoop", "Ratchet Loop", 1, 22, 1);
    addFloat ("masterLoop", "Master Loop", 1, 97, 1);
    return t;
}
} // namespace

const std::vector<ParamSpec>& parameterTable()
{
    static const std::vector<ParamSpec> table = buildTable();
    return table;
}

int parameterIndex (const std::string& id)
{
    // Built once from the finished table; emplace keeps the first index if an id were repeated.
    static const auto lookup = [] {
        std::unordered_map<std::string, int> m;
        const auto& t = parameterTable();
        for (int i = 0; i < (int) t.size(); ++i)
            m.emplace (t[(size_t) i].id, i);
        return m;
    }();
    const auto it = lookup.find (id);
    return it == lookup.end() ? -1 : it->second;
}

// Indices 2 through 17 less Custom_Pattern (9): fifteen indices in all.
bool isEditorOnlyParameter (int index)
{
    // Positions 3 to 18 of the host list: the morph, animation and Euclidean-mute settings. The
    // custom pattern's mute among them silences the drawn pattern in the engine itself, so a
    // host's mute holds with the window closed too.
    return index >= ParamIndex::Morph_2D && index <= ParamIndex::Morph_Sensitivity && index != ParamIndex::Custom_Pattern;
}

// Non-finite input, infinities included, gives the default. The snap is measured from min, so the
// grid follows the range's lower end: with min 1, 3.456 becomes about 3.46. The final fmin stops
// float rounding from lifting a snapped value above max.
float sanitiseParameterValue (const ParamSpec& spec, double value)
{
    if (! std::isfinite (value))
        return spec.def;
    if (spec.isBool)
        return value >= 0.5 ? 1.0f : 0.0f;
    const auto clamped = (float) std::clamp (value, (double) spec.min, (double) spec.max);
    const float snapped = spec.min + std::round ((clamped - spec.min) * 100.0f) / 100.0f;
    return std::fmin (spec.max, snapped);
}

int wholeValueInRange (double value, float min, float max, float def) noexcept
{
    if (! std::isfinite (value))
        value = def;
    // A range whose max is not above min collapses to min.
    if (! (max > min))
        return (int) min;

    constexpr float interval = 0.01f;
    float v = (float) std::clamp (value, (double) min, (double) max);
    // Rounds to the nearest 0.01 step from min; the next line clamps again in case that step
    // passed an end.
    v = min + interval * std::floor ((v - min) / interval + 0.5f);
    v = v <= min ? min : (v >= max ? max : v);
    const float proportion = std::clamp ((v - min) / (max - min), 0.0f, 1.0f);
    // The position counts items from min, and the span is truncated to whole items: min 1, max 8
    // gives positions 0..7, and a value of 3.7 gives a position of about 2.7.
    const double position = (double) (proportion * (float) (int) (max - min));

    double whole = std::floor (position);
    const double fraction = position - whole;
    // Round half to even: a position of 2.5 stays 2 and 3.5 becomes 4; 2.7 becomes 3, so 3.7 in
    // 1..8 gives item 4.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod (whole, 2.0) != 0.0))
        whole += 1.0;
    return (int) min + (int) whole;
}

int wholeParameterValue (const ParamSpec& spec, double value) noexcept
{
    return wholeValueInRange (value, spec.min, spec.max, spec.def);
}

int wholeParameterValue (int index, double value) noexcept
{
    const auto& table = parameterTable();
    // An index outside the table gives 0 rather than a ranged value.
    if (index < 0 || index >= (int) table.size())
        return 0;
    return wholeParameterValue (table[(size_t) index], value);
}
} // namespace tarvelin
