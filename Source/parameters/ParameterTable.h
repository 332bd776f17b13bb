#pragma once

#include <string>
#include <vector>

namespace tarvelin
{
// One host parameter. Integral settings are floats too; bools carry min 0, max 1.
struct ParamSpec
{
    std::string id;
    std::string name;
    float min = 0.0f;
    float max = 1.0f;
    float def = 0.0f;
    bool isBool = false;
};

constexpr int numParameters = 197;

// The 197 parameters in host order (index 0 is Metre, 196 is masterLoop).
const std::vector<ParamSpec>& parameterTable();

// Table index of a parameter ID, or -1 for an identifier that names no parameter.
int parameterIndex (const std::string& id);

// Positions of the families, so the engine and the editor can address a member by number.
namespace ParamIndex
{
    constexpr int Metre = 0;
    constexpr int Mute_Sequencer = 1;
    constexpr int Morph_2D = 2;
    constexpr int Morph_3D = 3;
    constexpr int Animation = 4;
    constexpr int MSlider_1 = 5;
    constexpr int MSlider_2 = 6;
    constexpr int Subset_Sequencer = 7;
    constexpr int Euclidean_Pattern = 8;
    constexpr int Custom_Pattern = 9;
    constexpr int ExcludeRhythm = 10;
    constexpr int ExcludeRhythmDynamics = 11;
    constexpr int ExcludePrimary = 12;
    constexpr int Sequencer_Morph_X = 13;
    constexpr int Sequencer_Morph_Y = 14;
    constexpr int Sequencer_Morph_AB = 15;
    constexpr int AnimationSpeed = 16;
    constexpr int Morph_Sensitivity = 17;
    constexpr int midiSwing = 18;
    constexpr int ratchetValue = 19;
    constexpr int midiVolume0 = 20;                                  // velocity master
    constexpr int midiVolume (int n) { return 20 + n; }              // n = 1..8 steps, 9 compress
    constexpr int midiPitch (int n) { return 29 + n; }               // n = 1..21
    constexpr int midiControl1 = 51;                                 // velocity steps
    constexpr int midiControl2 = 52;                                 // pitch steps
    constexpr int midiControl3 = 53;                                 // gate length
    constexpr int midiControl4 = 54;                                 // path
    constexpr int midiControl5 = 55;                                 // range
    constexpr int midiControl6 = 56;                                 // transpose
    constexpr int midiControl8 = 57;                                 // humanise
    constexpr int midiControl10 = 58;                                // pivot
    constexpr int midiControl7 = 59;                                 // invert
    constexpr int midiControl9 = 60;                                 // quantiser on
    constexpr int midiQuantiser (int n) { return 60 + n; }           // n = 1..12
    constexpr int midiVelocityMute (int n) { return 72 + n; }        // n = 1..8
    constexpr int midiLegato (int n) { return 80 + n; }              // n = 1..21
    constexpr int midiRatchet (int n) { return 101 + n; }            // n = 1..21
    constexpr int midiSequencer (int n) { return 122 + n; }          // n = 1..42 (kill 1..21, mute 22..42)
    constexpr int euclidBase (int k) { return 165 + 7 * (k - 1); }   // k = 1..4
    constexpr int EuclideanOffset (int k) { return euclidBase (k); }
    constexpr int EuclideanSpeed (int k) { return euclidBase (k) + 1; }
    constexpr int EuclideanType (int k) { return euclidBase (k) + 2; }
    constexpr int EuclideanBeats (int k) { return euclidBase (k) + 3; }
    constexpr int EuclideanSteps (int k) { return euclidBase (k) + 4; }
    constexpr int EuclideanInverted (int k) { return euclidBase (k) + 5; }
    constexpr int EuclideanReversed (int k) { return euclidBase (k) + 6; }
    constexpr int stepSize = 193;
    constexpr int legatoLoop = 194;
    constexpr int ratchetLoop = 195;
    constexpr int masterLoop = 196;
} // namespace ParamIndex

// The fifteen parameters only the editor reads; the engine snapshots the other 182.
bool isEditorOnlyParameter (int index);

// Clamps a value into the parameter's range (NaN becomes the default) and snaps floats to the
// 0.01 grid and bools to 0 or 1, as the host-facing parameter would hold it. The range is checked
// in double, before the value is narrowed, so a number beyond a float's range still clamps.
float sanitiseParameterValue (const ParamSpec& spec, double value);

// The one rule for turning the value of a list or whole-number setting into its item or whole
// number: the nearest whole number, an exact half going to the even one. A list bound to a
// parameter holds one item per whole number from min to max and selects this item, so the
// engine, the editor, patches and presets all taking the same number keeps what a list shows
// what plays. The value is held to the range (not a number: the default), put on the 0.01 grid
// and mapped to a position in single precision, as the list's binding does it, so even a value a
// hair from a half gives the list's own item.
int wholeValueInRange (double value, float min, float max, float def) noexcept;
int wholeParameterValue (const ParamSpec& spec, double value) noexcept;
int wholeParameterValue (int index, double value) noexcept;   // 0 for an index that names no parameter
} // namespace tarvelin
