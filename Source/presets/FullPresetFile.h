#pragma once

#include "morph/Patch.h"

#include <array>
#include <string>
#include <vector>

namespace tarvelin::presets
{
// The full preset file: one line of 580 "#"-separated fields and no line end. Fields 0..482 are
// the stored patches A, B and C (161 fields each, see PatchRecord.h), 483..579 the other settings
// of the editor below, with velocity master and compress of A, B and C in 539..544 (held in the
// patches here).

constexpr int fullPresetFields = 580;
constexpr int numFullPresetSettings = 91;

// How a setting is read, range-checked and handed on.
enum class SettingKind
{
    comboId,          // a list's selected id; an id the list lacks takes the default
    slider,           // a slider value, read as a float and clamped to the slider's range
    sliderWhole,      // a slider value kept as a whole number (the morph sensitivity), written
                      // and read as `wholeValueInRange` takes it
    toggle,           // a toggle state: on when the number is not 0
    globalNumber,     // an editor-state int, clamped to its range
    globalCode,       // an editor-state int that is a code (activity id, pattern word): outside
                      // its range it takes the default
    globalFlag        // an editor-state bool
};

// How the editor sets the control when loading: `async` a slider or list with an asynchronous
// notification, `sync` a toggle with a synchronous one (its handlers run in field order), `none`
// a toggle without notification, `global` an EditorState member of the same name.
enum class Notification { async, sync, none, global };

struct SettingSpec
{
    int field;             // position in the file, 483..579
    const char* name;      // control name ("ratchetLoopCombo") or EditorState member ("Digitised_B_1")
    SettingKind kind;
    Notification notification;
    double min, max, def;
};

// The 91 settings in file order.
const std::array<SettingSpec, numFullPresetSettings>& fullPresetSettings() noexcept;

// Position of a setting in `fullPresetSettings()` by name, or -1.
int fullPresetSettingIndex (const std::string& name) noexcept;

struct FullPreset
{
    FullPreset();                                     // every field at its default

    std::array<morph::Patch, 3> patches;              // A, B, C
    std::array<double, numFullPresetSettings> settings {}; // in table order; toggles 0 / 1

    double setting (const std::string& name) const noexcept;  // 0 for an unknown name
};

// The file text: 580 fields, 579 "#", no line end.
std::string writeFullPreset (const FullPreset& preset);

// Reads a file's text. Each line is read from field 0 and a later line overrides the fields it
// holds; fields beyond 579 are skipped. A missing or malformed field keeps its default, and every
// value comes out within its range, each patch's Euclidean rhythms with their pulses below their
// lengths as the pulse lists keep them.
FullPreset readFullPreset (const std::string& text);
} // namespace tarvelin::presets
