/*
 * Turns saved-state text into numbers under a strict grammar. parseStoredNumber trims, strips one
 * sign and lets splitDecimal check the shape, and only then hands the unsigned text to
 * std::from_chars, so spellings from_chars itself would take, such as "inf" or "nan", never reach
 * it. An out-of-range result is settled by isHuge. parseStoredSeed needs only a digit check before
 * from_chars.
 */
#include "state/StoredNumbers.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace tarvelin
{
namespace
{
bool isDigit (char c) noexcept
{
    return c >= '0' && c <= '9';
}

bool isSpace (char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimmed (std::string_view text) noexcept
{
    while (! text.empty() && isSpace (text.front()))
        text.remove_prefix (1);
    while (! text.empty() && isSpace (text.back()))
        text.remove_suffix (1);
    return text;
}

// The parts of a decimal number, or false when the text is not one.
struct DecimalParts
{
    std::string_view integer, fraction;
    bool exponentNegative = false;
    std::string_view exponent;
};

bool splitDecimal (std::string_view text, DecimalParts& parts) noexcept
{
    std::size_t pos = 0;
    const auto digitsFrom = [&text, &pos] {
        const auto start = pos;
        while (pos < text.size() && isDigit (text[pos]))
            ++pos;
        return text.substr (start, pos - start);
    };

    // At least one side of the point needs digits: "5." and ".5" pass, "." fails. An exponent
    // needs digits too, so "1e" and "1e+" fail.
    parts.integer = digitsFrom();
    if (pos < text.size() && text[pos] == '.')
    {
        ++pos;
        parts.fraction = digitsFrom();
    }
    if (parts.integer.empty() && parts.fraction.empty())
        return false;

    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E'))
    {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            parts.exponentNegative = text[pos++] == '-';
        parts.exponent = digitsFrom();
        if (parts.exponent.empty())
            return false;
    }
    // Trailing text such as the "abc" of "12abc" leaves pos short of the end, so the whole text is
    // refused.
    return pos == text.size();
}

// Whether a number too far from 1 for a double is huge rather than tiny: the decimal position
// of its first significant digit plus its exponent.
bool isHuge (const DecimalParts& parts) noexcept
{
    long long position = 0;
    // Position counts the integer digits after leading zeros, so "00123" gives 3. With no nonzero
    // integer digit, it is minus the zeros before the fraction's first nonzero digit, so "0.0005"
    // gives -3. Then "1e400" sums to 401, huge, and "0.0005e-330" to -333, tiny.
    const auto firstInteger = parts.integer.find_first_not_of ('0');
    if (firstInteger != std::string_view::npos)
        position = (long long) (parts.integer.size() - firstInteger);
    else
        position = -(long long) parts.fraction.find_first_not_of ('0');

    long long exponent = 0;
    for (char c : parts.exponent)
        exponent = exponent < 1000000000LL ? exponent * 10 + (c - '0') : exponent;
    return position + (parts.exponentNegative ? -exponent : exponent) > 0;
}
} // namespace

std::optional<double> parseStoredNumber (std::string_view text) noexcept
{
    text = trimmed (text);
    bool negative = false;
    if (! text.empty() && (text.front() == '+' || text.front() == '-'))
    {
        negative = text.front() == '-';
        text.remove_prefix (1);
    }

    DecimalParts parts;
    if (! splitDecimal (text, parts))
        return std::nullopt;

    double value = 0.0;
    const auto [end, error] = std::from_chars (text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error == std::errc::result_out_of_range)
        value = isHuge (parts) ? std::numeric_limits<double>::max() : 0.0;
    else if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // The sign goes on last, so "-1e400" reads as minus the largest double.
    return negative ? -value : value;
}

std::optional<std::uint64_t> parseStoredSeed (std::string_view text) noexcept
{
    if (text.empty())
        return std::nullopt;
    // Only digits pass, so signs and white space are refused. A value above 2^64-1 makes
    // from_chars report result_out_of_range, and no seed is returned.
    for (char c : text)
        if (! isDigit (c))
            return std::nullopt;

    std::uint64_t seed = 0;
    const auto [end, error] = std::from_chars (text.data(), text.data() + text.size(), seed);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return seed;
}
} // namespace tarvelin
