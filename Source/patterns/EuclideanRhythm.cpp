#include "patterns/EuclideanRhythm.h"

#include <algorithm>

namespace tarvelin::patterns
{
namespace
{
// A pulse or rest string of the pairing, held without allocation. The strings never grow past
// the rhythm's length for lengths the controls allow; anything longer is cut, which only ever
// drops characters beyond the cells that are written.
struct Pattern
{
    static constexpr int capacity = 2 * maxPatternCells;
    std::array<char, capacity> text {};
    int size = 0;

    void append (const Pattern& other) noexcept
    {
        const int n = std::min (other.size, capacity - size);
        std::copy_n (other.text.begin(), n, text.begin() + size);
        size += n;
    }
};
} // namespace

int patternCellCount (int length, int speed) noexcept
{
    if (length <= 0 || speed <= 0)
        return 0;
    const long long cells = (long long) std::min (length, maxPatternCells) * (long long) std::min (speed, maxPatternCells);
    return (int) std::min<long long> (cells, maxPatternCells);
}

int Bjorklund (int pulses, int length, int speed, bool inverted, PatternCells& cells) noexcept
{
    std::fill (cells.begin(), cells.end(), std::int8_t { 0 });
    length = std::clamp (length, 0, maxPatternCells);
    if (length == 0)
        return 0;

    Pattern a, b;
    a.text[0] = '1';
    a.size = 1;
    b.text[0] = '0';
    b.size = 1;

    int k = pulses;
    int m = length - pulses;
    int lastK = k, lastM = m;

    // Each round either pairs every rest with a pulse group or the reverse; the counts shrink
    // every round, so the loop ends; the bound only guards against inputs outside the controls.
    for (int round = 0; round < 4 * maxPatternCells; ++round)
    {
        lastK = k;
        lastM = m;
        if (k >= m)
        {
            const Pattern oldA = a;
            const int newK = m;
            const int newM = k - m;
            a.append (b);
            b = oldA;
            k = newK;
            m = newM;
        }
        else
        {
            m = m - k;
            a.append (b);
        }
        if (k < 2 || m <= 1)
            break;
    }

    // Lay the string out step by step, stopping once `length` steps are placed.
    int placed = 0;
    const int stride = std::max (1, speed);
    auto place = [&] (const Pattern& p) {
        for (int i = 0; i < p.size && placed < length; ++i, ++placed)
        {
            const bool pulse = p.text[(size_t) i] == '1';
            const long long cell = (long long) placed * stride;
            if (cell < maxPatternCells)
                cells[(size_t) cell] = (pulse != inverted) ? 1 : 0;
        }
    };

    if (k > 0)
        for (int r = 0, repeats = std::min (lastK, lastM); r < repeats && placed < length; ++r)
            place (a);
    if (m > 0)
        for (int r = 0; r < m && placed < length; ++r)
            place (b);

    return patternCellCount (length, speed);
}

int makeEuclideanPattern (const EuclideanSettings& settings, PatternCells& cells) noexcept
{
    PatternCells rhythm;
    const int n = Bjorklund (settings.pulses, settings.length, settings.speed, settings.inverted, rhythm);
    if (n <= 0)
        return 0;

    // Offset 1 is no rotation; an offset left beyond a shortened rhythm wraps around it.
    // The target wraps by hand: a division per cell made this the bulk of the loop length's
    // search, which runs on the audio thread.
    int to = (int) (((long long) settings.offset - 1) % n + n) % n;
    for (int i = 0; i < n; ++i)
    {
        cells[(size_t) to] = rhythm[(size_t) i];
        if (++to == n)
            to = 0;
    }

    if (settings.reversed)
        std::reverse (cells.begin(), cells.begin() + n);

    return n;
}
} // namespace tarvelin::patterns
