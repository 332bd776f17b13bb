/*
 * Builds the relation table's rhythm vectors as 32-bit cell masks by running the sequencers'
 * Euclidean generator and packing its cells, then lists every vector in table order with its cells
 * already computed.
 */
#include "RhythmCells.h"

#include "patterns/EuclideanRhythm.h"

namespace relgen
{
std::uint32_t vectorCells (int beats, int steps, int form)
{
    tarvelin::patterns::EuclideanSettings settings;
    settings.length = beats;
    settings.pulses = steps;
    settings.inverted = (form & 1) != 0;
    settings.reversed = (form & 2) != 0;
    tarvelin::patterns::PatternCells pattern {};
    const int count = tarvelin::patterns::makeEuclideanPattern (settings, pattern);

    std::uint32_t cells = 0;
    // The generator's returned count bounds the read, and 32 bounds the shift, since a uint32 has
    // only bits 0..31; any nonzero cell counts as an onset.
    for (int i = 0; i < count && i < 32; ++i)
        if (pattern[static_cast<std::size_t> (i)] != 0)
            cells |= 1u << i;
    return cells;
}

std::vector<Vector> tableVectors()
{
    std::vector<Vector> vectors;
    for (int beats = 5; beats <= 32; ++beats)
        for (int steps = 3; steps <= beats - 2; ++steps)
        {
            // The half-filled rhythm E(b, b/2) is not part of the table.
            if (steps == beats / 2)
                continue;
            // Form is the innermost loop, so a rhythm's four forms sit side by side.
            for (int form = 0; form < 4; ++form)
                vectors.push_back ({ beats, steps, form, vectorCells (beats, steps, form) });
        }
    return vectors;
}
} // namespace relgen
