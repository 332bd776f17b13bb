#pragma once

#include "patterns/SubsetSequence.h"

#include <string>
#include <vector>

namespace tarvelin::presets
{
// The subset-sequence preset file: one line per entry, "E(12,5) [ri]#12#5#1#1" and CR LF, at most
// 98 lines; an empty sequence is an empty file.
std::string writeSubsetSequencePreset (const std::vector<patterns::SubsetEntry>& entries);

// The entries of a file's text, for `SubsetSequence::load`. Only the numbers count (the label is
// rebuilt from them); the sequence ends at the first line with an empty label, and at 98 lines.
// A missing or malformed number takes the entry's default (length 2, 1 pulse, flags off), a length
// or pulse count the lists lack takes the default too, and a flag is on when not 0.
std::vector<patterns::SubsetEntry> readSubsetSequencePreset (const std::string& text);
} // namespace tarvelin::presets
