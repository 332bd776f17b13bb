#pragma once

#include "morph/Patch.h"

#include <string>
#include <string_view>

namespace tarvelin::presets
{
// One patch as the full and orbelle preset files hold it: 161 values (the block of a full preset)
// or 163 (an orbelle preset, which adds velocity master and compress). The file order differs
// from `morph::patchFields()` after position 152: the velocity mutes come before master and
// compress.
constexpr int patchBlockFields = 161;
constexpr int orbelleRecordFields = 163;

// The patch field (index into morph::patchFields()) at a record position 0..162; -1 outside.
int patchFieldAtPosition (int position) noexcept;

// A patch holding every field's parameter default: what a missing or malformed field reads as.
morph::Patch defaultPresetPatch() noexcept;

// The written form of the value at a record position: integer, flag (0 / 1) or six-decimal real.
// A whole-number setting held as a real is written as the whole number its control shows.
std::string patchValueText (const morph::Patch& patch, int position);

// Reads one token into the field at a record position, by the position's conversion (int, int via
// real, real, flag, or int stored as a float for the velocity mutes). A token without a number, or
// a number outside an int or float, changes nothing; a list or whole-number setting written with
// a fraction takes the whole number its control shows (`wholeValueInRange`); a list choice the
// list lacks takes the field's default; any other value is brought into the field's range.
void readPatchValue (morph::Patch& patch, int position, std::string_view token) noexcept;
} // namespace tarvelin::presets
