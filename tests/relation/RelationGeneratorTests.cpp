// The cells the relation table generator gives each vector: the Euclidean pulse strings, and the
// same cells the sequencers play for that length, pulse count, invert and reverse.

#include "RhythmCells.h"
#include "patterns/EuclideanRhythm.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string cellText (std::uint32_t cells, int length)
{
    std::string text;
    for (int i = 0; i < length; ++i)
        text += (cells >> i) & 1u ? '1' : '0';
    return text;
}
} // namespace

TEST (RelationGeneratorCells, PulseStringsOfKnownRhythms)
{
    struct Case { int pulses, length; const char* cells; };
    for (const auto& c : { Case { 3, 8, "10010010" }, Case { 5, 8, "10110110" }, Case { 4, 16, "1000100010001000" },
                           Case { 5, 13, "1001010010100" }, Case { 7, 12, "101101011010" }, Case { 3, 5, "10101" },
                           Case { 8, 10, "1011110111" }, Case { 30, 32, "10111111111111111011111111111111" } })
        EXPECT_EQ (cellText (relgen::vectorCells (c.length, c.pulses, 0), c.length), c.cells) << c.pulses << "," << c.length;

    // Forms of E(8,3): inverse swaps onsets and rests, retrograde reads backwards.
    EXPECT_EQ (cellText (relgen::vectorCells (8, 3, 1), 8), "01101101");
    EXPECT_EQ (cellText (relgen::vectorCells (8, 3, 2), 8), "01001001");
    EXPECT_EQ (cellText (relgen::vectorCells (8, 3, 3), 8), "10110110");
}

TEST (RelationGeneratorCells, VectorCellsAreWhatTheSequencersPlay)
{
    const auto vectors = relgen::tableVectors();
    ASSERT_EQ (vectors.size(), 1516u);
    for (const auto& v : vectors)
    {
        tarvelin::patterns::EuclideanSettings settings;
        settings.length = v.beats;
        settings.pulses = v.steps;
        settings.inverted = (v.form & 1) != 0;
        settings.reversed = (v.form & 2) != 0;
        tarvelin::patterns::PatternCells cells {};
        ASSERT_EQ (tarvelin::patterns::makeEuclideanPattern (settings, cells), v.beats);
        std::string played;
        for (int i = 0; i < v.beats; ++i)
            played += cells[static_cast<std::size_t> (i)] != 0 ? '1' : '0';
        EXPECT_EQ (cellText (v.cells, v.beats), played) << "E(" << v.beats << "," << v.steps << ") form " << v.form;
    }
}
