#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvelin
{
// A number read from a saved state: optional sign, decimal digits with an optional point, an
// optional exponent, surrounded by white space at most. Anything else ("nan", "inf", "0x10",
// "12abc", empty) is no number. A magnitude beyond a double's reads as the largest double of
// its sign, and one below the smallest as 0, so it still clamps to the right end of a range.
std::optional<double> parseStoredNumber (std::string_view text) noexcept;

// An instance's random seed as saved: unsigned decimal digits only, within 64 bits.
std::optional<std::uint64_t> parseStoredSeed (std::string_view text) noexcept;
} // namespace tarvelin
