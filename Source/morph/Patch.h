#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarvelin::morph
{
// One patch (A, B or C): the 163 sequencer settings that storing copies out of the controls and
// recalling copies back; the morph blends and switches between them and the preset files write
// and read them. Field names are those the patch code and the preset files use; `P1.Pitch[5]` is
// step 5's pitch of patch A. Numbered families are 1-based arrays (element 0 unused).
//
// The order in which every operation visits the fields is not the member order but the order of
// `patchFields()` below.
struct Patch
{
    int VelocitySteps = 0;            // "Velocity Sequencer Steps"
    int SequencerSteps = 1;           // "Pitch Sequencer Steps"
    int SequencerPath = 1;            // "Sequencer Path" 1..9
    int SequencerStepSize = 1;        // "Step Size" item id
    float SequencerRange = 100.0f;    // "Pitch Sequencer Range"
    float SequencerCompress = 60.0f;  // "Compress / Invert About"
    int LegatoLoop = 0;               // "Legato Loop" item id; 0 until a patch is stored
    int InvertPitches = 0;            // "Invert Pitches" as 0 or 1
    int GateLength = 3000;
    int SequencerHumanise = 20;
    float SequencerTranspose = 0.0f;
    float Swing = 0.0f;
    std::array<int, 22> Pitch {};     // steps 1..21

    // Euclidean sequencers 1..4: activity type, length, pulses, offset and speed item ids, and
    // the rhythm's invert and reverse flags.
    std::array<int, 5> ES_Type { 1, 1, 1, 1, 1 };
    std::array<int, 5> ES_Beats { 2, 2, 2, 2, 2 };
    std::array<int, 5> ES_Steps { 1, 1, 1, 1, 1 };
    std::array<int, 5> ES_Offset { 1, 1, 1, 1, 1 };
    std::array<int, 5> ES_Speed { 1, 1, 1, 1, 1 };
    std::array<bool, 5> ES_Invert {};
    std::array<bool, 5> ES_Reverse {};

    // Step flags of steps 1..21.
    std::array<bool, 22> Kill {};
    std::array<bool, 22> Mute {};
    std::array<bool, 22> Legato {};
    std::array<bool, 22> Ratchet {};
    std::array<float, 10> Velocity {};     // 0 master, 1..8 steps, 9 compression
    std::array<float, 9> VelocityMute {};  // steps 1..8 as 0.0 or 1.0
};

constexpr int numPatchFields = 163;

// Which control shows a field. Its name is the parameter id plus "Slider", "Combo" or "Button".
enum class ControlKind : std::uint8_t { slider, comboBox, toggle };

// How the morph treats a field:
//   continuous   blended; the slider takes the blend as it is (gate, humanise, pitches, velocities)
//   wholeNumber  blended, then taken to the nearest whole number (step counts, range, pivot,
//                transpose, swing, step size and the Euclidean lengths, pulses, offsets, speeds;
//                the speeds are also switched with the list settings)
//   list         a choice that switches over at its threshold (path, legato loop, Euclidean types)
//   onOff        a flag that switches over at its threshold
enum class FieldKind : std::uint8_t { continuous, wholeNumber, list, onOff };

// How a patch holds the value: int32 (slider values truncated toward zero, item ids, the pitch
// invert as 0 / 1), float32, or bool. The velocity mutes are float32 0.0 / 1.0.
enum class Storage : std::uint8_t { int32, float32, boolean };

// Where a field lives in `Patch`: the member, and the element for the numbered families.
enum class Member : std::uint8_t
{
    VelocitySteps, SequencerSteps, SequencerPath, SequencerStepSize, SequencerRange, SequencerCompress,
    LegatoLoop, InvertPitches, GateLength, SequencerHumanise, SequencerTranspose, Swing,
    Pitch, ES_Type, ES_Beats, ES_Steps, ES_Offset, ES_Speed, ES_Invert, ES_Reverse,
    Kill, Mute, Legato, Ratchet, Velocity, VelocityMute
};

struct PatchField
{
    std::string name;         // "Pitch_7", "ES_3_Offset", "Velocity_0": the field's stored name
    std::string parameterId;  // "midiPitch7": the parameter and attachment id of its control
    std::string controlName;  // "midiPitch7Slider"
    ControlKind control = ControlKind::slider;
    FieldKind kind = FieldKind::continuous;
    Storage storage = Storage::int32;
    Member member = Member::VelocitySteps;
    int element = 0;          // array element for the numbered families, else 0
    int parameterIndex = -1;  // position in parameterTable()
    double min = 0.0, max = 1.0, def = 0.0;  // the parameter's range and default; item ids for lists
};

// The 163 fields in the one order that store, recall, morph and presets use:
//   0 VelocitySteps, 1 SequencerSteps, 2 SequencerPath, 3 SequencerStepSize, 4 SequencerRange,
//   5 SequencerCompress, 6 LegatoLoop, 7 InvertPitches, 8 GateLength, 9 SequencerHumanise,
//   10 SequencerTranspose, 11 Swing, 12..32 Pitch_1..21,
//   33..60 per Euclidean sequencer 1..4: Type, Beats, Steps, Offset, Speed, Invert, Reverse,
//   61..81 Kill_1..21, 82..102 Mute_1..21, 103..123 Legato_1..21, 124..144 Ratchet_1..21,
//   145..152 Velocity_1..8, 153 Velocity_0 (master), 154 Velocity_9 (compress),
//   155..162 VelocityMute_1..8.
// Built once per process and never changed.
const std::array<PatchField, numPatchFields>& patchFields();

// Table positions, for code that addresses one field.
namespace FieldIndex
{
    constexpr int VelocitySteps = 0;
    constexpr int SequencerSteps = 1;
    constexpr int SequencerPath = 2;
    constexpr int SequencerStepSize = 3;
    constexpr int SequencerRange = 4;
    constexpr int SequencerCompress = 5;
    constexpr int LegatoLoop = 6;
    constexpr int InvertPitches = 7;
    constexpr int GateLength = 8;
    constexpr int SequencerHumanise = 9;
    constexpr int SequencerTranspose = 10;
    constexpr int Swing = 11;
    constexpr int Pitch (int step) { return 11 + step; }                   // step 1..21
    constexpr int euclidBase (int k) { return 33 + 7 * (k - 1); }          // sequencer 1..4
    constexpr int ES_Type (int k) { return euclidBase (k); }
    constexpr int ES_Beats (int k) { return euclidBase (k) + 1; }
    constexpr int ES_Steps (int k) { return euclidBase (k) + 2; }
    constexpr int ES_Offset (int k) { return euclidBase (k) + 3; }
    constexpr int ES_Speed (int k) { return euclidBase (k) + 4; }
    constexpr int ES_Invert (int k) { return euclidBase (k) + 5; }
    constexpr int ES_Reverse (int k) { return euclidBase (k) + 6; }
    constexpr int Kill (int step) { return 60 + step; }
    constexpr int Mute (int step) { return 81 + step; }
    constexpr int Legato (int step) { return 102 + step; }
    constexpr int Ratchet (int step) { return 123 + step; }
    constexpr int Velocity (int step) { return 144 + step; }               // step 1..8
    constexpr int VelocityMaster = 153;
    constexpr int VelocityCompress = 154;
    constexpr int VelocityMute (int step) { return 154 + step; }           // step 1..8
} // namespace FieldIndex

// What the 163 controls of a patch show, in table order: slider values, selected item ids, and
// toggle states as 0.0 or 1.0. The editor reads its controls into one of these to store, and
// sets its controls from one of these to recall or morph.
using FieldValues = std::array<double, numPatchFields>;

// The value a patch holds for a field, widened to double (a bool as 0 or 1), exactly as stored.
// A field index outside the table reads 0.
double storedValue (const Patch& patch, int field) noexcept;

// Stores a control's value into a field: the value is first brought into the field's range (a
// value that is not a number takes the default), then truncated toward zero for an int32 field,
// narrowed for a float32 field, and read as on when not 0 for a flag (the velocity mutes become
// 1.0 or 0.0). So a patch never holds a value its control could not show.
void storeValue (Patch& patch, int field, double controlValue) noexcept;

// `value` brought into the field's range: a list or slider value clamped to min..max, a toggle
// state to 0 or 1 (on when not 0); a value that is not a number takes the default.
double withinRange (int field, double value) noexcept;

// A list or whole-number setting, which its control shows as a whole number (toggles aside).
bool isWholeSetting (const PatchField& field) noexcept;
// The whole number such a field's value stands for: its control's item, the number the engine
// plays (wholeValueInRange).
double wholeValueOf (const PatchField& field, double value) noexcept;

// Copies one field from `from` into `to` exactly as it is held (no range is applied). A field index
// outside the table copies nothing.
void copyField (Patch& to, const Patch& from, int field) noexcept;

// Storing: the 163 controls' values into a patch, field by field as `storeValue` says, each
// rhythm's pulses held below its length as `keepRhythmsPlayable` says.
Patch storePatch (const FieldValues& shown) noexcept;

// Recalling: what each control must show for the patch, within the control's range. A slider of
// an int32 field gets the whole number; a toggle is on when the field is not 0.
FieldValues recallPatch (const Patch& patch) noexcept;

// What Euclidean sequencer 1..4's lists keep when `values` replaces `shown` in them. The pulse
// list corrects pulses that reach the length whenever the length or the pulses change; the
// offset list corrects a new offset beyond the length, and its correction runs after the whole
// pass has been handed over, so it meets the pass's final length. What stays as shown stays:
// lowering a length keeps an offset beyond it. Values handed to the lists must be kept ones, or
// the list's handler corrects them and the next morph pass hands them back, a parameter change
// each way on every pass.
void keepRhythmPlayable (FieldValues& values, const FieldValues& shown, int sequencer) noexcept;

// The pulse rule of `keepRhythmPlayable` alone.
void keepPulsesPlayable (FieldValues& values, const FieldValues& shown, int sequencer) noexcept;

// Each of the patch's rhythms with its pulses below its length, as the pulse list keeps them.
void keepRhythmsPlayable (Patch& patch) noexcept;
} // namespace tarvelin::morph
