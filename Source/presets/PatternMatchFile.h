#pragma once

#include "patterns/DrawnPattern.h"

#include <string>

namespace tarvelin::presets
{
// The pattern-match preset file: the 96 steps of the drawn pattern, one per line as 0 or 1 with
// CR LF (288 bytes).
std::string writePatternMatchPreset (const patterns::DrawnPattern& pattern);

// The steps of a file's text: line j + 1 is step j, on when its number is not 0. Steps without a
// line or with a line that holds no number are off; lines after the 96th are not read.
patterns::DrawnPattern readPatternMatchPreset (const std::string& text);
} // namespace tarvelin::presets
