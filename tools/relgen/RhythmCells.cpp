#include "RhythmCells.h"

#include <string>

namespace relgen
{
std::uint32_t euclideanCells (int pulses, int length)
{
    std::string x = "1", y = "0";
    int a = pulses, b = length - pulses, c = 0, r = 0;
    for (;;)
    {
        const std::string previousY = y;
        if (a < b)
        {
            c = a;
            r = b - a;
        }
        else
        {
            y = x;
            c = b;
            r = a - b;
        }
        x += previousY;
        if (c < 2 || r < 2)
            break;
        a = c;
        b = r;
    }

    std::string pattern;
    for (int i = 0; i < c; ++i)
        pattern += x;
    for (int i = 0; i < r; ++i)
        pattern += y;

    std::uint32_t cells = 0;
    for (int i = 0; i < length && i < static_cast<int> (pattern.size()); ++i)
        if (pattern[static_cast<std::size_t> (i)] == '1')
            cells |= 1u << i;
    return cells;
}

std::uint32_t formCells (std::uint32_t prime, int length, int form)
{
    std::uint32_t cells = prime;
    if (form & 1)
        cells = ~cells & lowMask (length);
    if (form & 2)
    {
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i)
            if (cells & (1u << i))
                reversed |= 1u << (length - 1 - i);
        cells = reversed;
    }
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
            const auto prime = euclideanCells (steps, beats);
            for (int form = 0; form < 4; ++form)
                vectors.push_back ({ beats, steps, form, formCells (prime, beats, form) });
        }
    return vectors;
}
} // namespace relgen
