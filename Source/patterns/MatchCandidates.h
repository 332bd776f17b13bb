#pragma once

#include "patterns/EuclideanRhythm.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvelin::patterns
{
// The settings the pattern matcher tries for one sequencer, and the cells it compares of each.

constexpr int shortestMatchLength = 3;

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

// For every candidate, in the order above, the first `length` cells of its rhythm as made by
// makeEuclideanPattern: bit j is cell j. These are all the matcher compares, since it cycles
// through the first `length` cells whatever the speed.
std::vector<std::uint64_t> matchCandidateFirstCells (int maxSpeed);
} // namespace tarvelin::patterns
