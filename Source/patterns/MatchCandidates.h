#pragma once

#include "patterns/DrawnPattern.h"
#include "patterns/EuclideanRhythm.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvelin::patterns
{
// The settings the pattern matcher tries for one sequencer, and the cells it compares of each.

constexpr int shortestMatchLength = 3;

// Cells of a rhythm as one loop of the drawn pattern hears them: bit j is cell j (step j of the
// loop while the rhythm has not yet come round).
using MatchCells = std::bitset<drawnPatternSteps>;

// How many settings one stage tries: 49,984 at speed 1 only, 799,744 with speeds 1..16.
std::size_t matchCandidateCount (int maxSpeed) noexcept;

// Calls visit (settings) for every candidate in the order the search tries them, outermost
// first: length 3..34, pulses 1..length - 2, form (plain, inverted, reversed, both), offset id
// 1..length, speed 1..maxSpeed. The order decides ties, so everything that walks the candidates
// walks them through here.
template <typename Visit>
void forEachMatchCandidate (int maxSpeed, Visit&& visit)
{
    for (int length = shortestMatchLength; length <= maxEuclideanSteps; ++length)
        for (int pulses = 1; pulses <= length - 2; ++pulses)
            for (int form = 0; form < 4; ++form)
                for (int offset = 1; offset <= length; ++offset)
                    for (int speed = 1; speed <= maxSpeed; ++speed)
                        visit (EuclideanSettings { length, pulses, speed, offset, (form & 1) != 0, (form & 2) != 0 });
}

// For every candidate, in the order above, the first cells of its rhythm as made by
// makeEuclideanPattern: all length x speed of them, or the first 96 when the rhythm is longer
// than any loop. The engine steps one cell per master step, so at speed s a rhythm comes round
// after length x s steps, and these are the cells a loop can play.
std::vector<MatchCells> matchCandidateCells (int maxSpeed);
} // namespace tarvelin::patterns
