#include "patterns/MatchCandidates.h"

#include <gtest/gtest.h>

#include <algorithm>

using tarvelin::patterns::EuclideanSettings;
using tarvelin::patterns::forEachMatchCandidate;
using tarvelin::patterns::makeEuclideanPattern;
using tarvelin::patterns::matchCandidateCount;
using tarvelin::patterns::matchCandidateCells;
using tarvelin::patterns::MatchCells;
using tarvelin::patterns::PatternCells;

// The table reads every offset as a rotation of one generator call; it must agree with calling
// the generator for each candidate, reversed rhythms and every speed included: all length x speed
// cells, up to the 96 steps of the longest loop.
TEST (MatchCandidates, EveryCandidateHoldsTheGeneratorsCellsUpToTheLongestLoop)
{
    struct Case { int maxSpeed; std::size_t count; };
    for (const auto c : { Case { 1, 49984 }, Case { 16, 799744 } })
    {
        const auto table = matchCandidateCells (c.maxSpeed);
        ASSERT_EQ (table.size(), c.count);
        ASSERT_EQ (matchCandidateCount (c.maxSpeed), c.count);

        std::size_t index = 0;
        int mismatches = 0;
        forEachMatchCandidate (c.maxSpeed, [&] (const EuclideanSettings& s) {
            PatternCells cells {};
            const int count = makeEuclideanPattern (s, cells);
            ASSERT_EQ (count, s.length * s.speed);
            MatchCells expected;
            for (int j = 0; j < std::min (count, 96); ++j)
                expected[(size_t) j] = cells[(size_t) j] != 0;

            if (table[index++] != expected && ++mismatches <= 5)
                ADD_FAILURE() << "length " << s.length << " pulses " << s.pulses << " speed " << s.speed << " offset "
                              << s.offset << (s.inverted ? " inv" : "") << (s.reversed ? " rev" : "");
        });
        EXPECT_EQ (index, c.count);
        EXPECT_EQ (mismatches, 0) << "speeds 1.." << c.maxSpeed;
    }
}
