/*
 * Formats integers and six-decimal reals for preset files and reads numbers back out of text
 * without ever yielding a value outside the target type's range. A reader such as
 * readSubsetSequencePreset calls fileLines, then linePieces on each line, then leadingInt or
 * leadingReal on each piece. Those two return nullopt where a caller would otherwise narrow a bad
 * value. The splitters return views into the caller's text, so that text must outlive the vectors
 * they return.
 */
#include "presets/PresetText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tarvelin::presets
{
namespace
{
bool isDigit (char c) noexcept
{
    return c >= '0' && c <= '9';
}

// Returns the index of the first character at or after i that is neither a space nor a tab, or
// s.size() when there is none.
std::size_t skipBlanks (std::string_view s, std::size_t i) noexcept
{
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    return i;
}
} // namespace

std::string integerText (std::int64_t value)
{
    return std::to_string (value);
}

std::string realText (double value)
{
    if (! std::isfinite (value) || value == 0.0)
        return "0.000000";

    // Wide enough for any double in fixed form; to_chars ignores the locale, unlike printf.
    char buffer[400];
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), value, std::chars_format::fixed, 6);
    if (result.ec != std::errc())
        return "0.000000";
    std::string text (buffer, result.ptr);
    // A tiny negative such as -0.0000004 rounds to "-0.000000" and is written as "0.000000", the
    // same text as the zero case above.
    return text == "-0.000000" ? "0.000000" : text;
}

std::optional<int> leadingInt (std::string_view token) noexcept
{
    std::size_t i = skipBlanks (token, 0);
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-'))
        negative = token[i++] == '-';

    if (i >= token.size() || ! isDigit (token[i]))
        return std::nullopt;

    // Accumulated in 64 bits and stopped as soon as it leaves the int range, so a run of a
    // thousand digits neither overflows nor takes long.
    std::int64_t magnitude = 0;
    // The limit is one above INT_MAX, so "-2147483648" (magnitude 2147483648) survives the loop
    // and passes the range check below, while "2147483648" fails that check.
    constexpr std::int64_t limit = (std::int64_t) std::numeric_limits<int>::max() + 1;
    for (; i < token.size() && isDigit (token[i]); ++i)
    {
        magnitude = magnitude * 10 + (token[i] - '0');
        // The magnitude is at most about 2.1e9 before each step, so multiplying by 10 and adding a
        // digit always fits in 64 bits.
        if (magnitude > limit)
            return std::nullopt;
    }

    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return std::nullopt;
    return (int) value;
}

std::optional<float> leadingReal (std::string_view token) noexcept
{
    std::size_t i = skipBlanks (token, 0);
    if (i < token.size() && token[i] == '+')
        ++i; // from_chars takes a minus sign only

    const std::size_t start = i;
    if (i < token.size() && token[i] == '-')
        ++i;

    // Digits before and after the point are counted together, so ".5" and "5." are accepted but
    // "." or "-" alone are not.
    std::size_t digits = 0;
    for (; i < token.size() && isDigit (token[i]); ++i)
        ++digits;
    if (i < token.size() && token[i] == '.')
        for (++i; i < token.size() && isDigit (token[i]); ++i)
            ++digits;
    if (digits == 0)
        return std::nullopt;

    // An exponent counts only when digits follow it; "3e" reads as 3.
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E'))
    {
        std::size_t j = i + 1;
        if (j < token.size() && (token[j] == '+' || token[j] == '-'))
            ++j;
        if (j < token.size() && isDigit (token[j]))
        {
            while (j < token.size() && isDigit (token[j]))
                ++j;
            i = j;
        }
    }

    double value = 0.0;
    // The range ends at i, the end of the scanned number, so trailing text such as "\r" or "abc"
    // is ignored. "inf" and "nan" never get here because they contain no digit.
    const auto result = std::from_chars (token.data() + start, token.data() + i, value, std::chars_format::general);
    if (result.ec != std::errc() || ! std::isfinite (value))
        return std::nullopt;
    // A finite double beyond the float range, such as 1e39, is rejected rather than cast to
    // infinity.
    if (std::abs (value) > (double) std::numeric_limits<float>::max())
        return std::nullopt;
    return (float) value;
}

std::vector<std::string_view> fileLines (std::string_view text, std::size_t maxLines)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size() && lines.size() < maxLines)
    {
        const auto end = text.find ('\n', start);
        auto line = text.substr (start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (! line.empty() && line.back() == '\r')
            line.remove_suffix (1);
        lines.push_back (line);
        // A final LF moves start to text.size(), so the loop stops without adding an empty line:
        // "a\nb\n" gives two lines.
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

std::vector<std::string_view> linePieces (std::string_view line, std::size_t maxPieces)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (pieces.size() < maxPieces)
    {
        const auto end = line.find ('#', start);
        if (end == std::string_view::npos)
        {
            // "a#b#" gives "a" and "b", and "#a" gives "" and "a". Once maxPieces is reached the
            // rest of the line is ignored, so "a#b#c" with a limit of 2 gives "a" and "b".
            if (start < line.size())
                pieces.push_back (line.substr (start));
            break;
        }
        pieces.push_back (line.substr (start, end - start));
        start = end + 1;
    }
    return pieces;
}
} // namespace tarvelin::presets
