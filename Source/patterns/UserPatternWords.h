#pragma once

#include "patterns/DrawnPattern.h"

#include <array>
#include <cstdint>

namespace tarvelin::patterns
{
// The drawn 96-step pattern travels to the processor, and into full presets, as six 16-bit words:
// word k (k = 1..6, held at index k - 1) covers steps 16(k - 1) .. 16k - 1, step 16(k - 1) + j
// in bit j. The processor splits the words with the same bit order.
constexpr int userPatternSteps = drawnPatternSteps;
constexpr int userPatternWordCount = 6;
constexpr int stepsPerUserPatternWord = 16;

using UserPatternCells = DrawnPattern;                          // 0 = off, anything else = on
using UserPatternWords = std::array<int, userPatternWordCount>; // 0 .. 65535 each

// All six words of a pattern. Any non-zero cell is an on step: a cell read from a file as 2 or
// -1 sets its own bit and no other.
UserPatternWords packUserPattern (const UserPatternCells& cells) noexcept;

// The steps of six words, as stored in full presets. A word above 65535 reads as bit 15 set plus
// its low 15 bits; a negative word reads as all sixteen steps off.
UserPatternCells unpackUserPattern (const UserPatternWords& words) noexcept;

// How many words, from word 1 on, are written and handed to the processor for a "Master Loop"
// item id: word 1 for any id from 1 ("Off") on, word k > 1 once the loop of id - 1 steps reaches
// step 16(k - 1) (ids 18, 34, 50, 66, 82); none for an id below 1. The others keep their values.
int userPatternWordsReached (int masterLoopId) noexcept;

// The pattern with every step at or beyond `loopSteps` switched off: the part of the drawing a
// loop of that many steps plays. The drawing itself is left as it is.
UserPatternCells cellsInsideLoop (const UserPatternCells& cells, std::int64_t loopSteps) noexcept;

// The words handed to the processor for a loop of `loopSteps` steps: the words of the cells
// inside the loop only, so steps drawn beyond a shortened loop stay drawn but silent.
UserPatternWords userPatternWordsForLoop (const UserPatternCells& cells, std::int64_t loopSteps) noexcept;
} // namespace tarvelin::patterns
