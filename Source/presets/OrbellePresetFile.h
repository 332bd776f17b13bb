#pragma once

#include "morph/Patch.h"

#include <string>

namespace tarvelin::presets
{
// The orbelle preset file: patch A alone, 163 "#"-separated values (the full preset's patch block,
// then velocity master and compress) and no line end.
std::string writeOrbellePreset (const morph::Patch& patch);

// Reads a file's text into a patch. Each line is read from position 0 and a later line overrides
// the positions it holds; a missing or malformed value keeps the field's default, and every value
// comes out within its field's range, each Euclidean rhythm with its pulses below its length as
// the pulse list keeps them.
morph::Patch readOrbellePreset (const std::string& text);
} // namespace tarvelin::presets
