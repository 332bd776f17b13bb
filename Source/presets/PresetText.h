#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelin::presets
{
// The number forms and the splitting rules all four preset files share. Every reader goes
// through these, so a number from a file is checked here before anything narrows it.

// "3000", "-12", "0": no plus sign, no leading zeros.
std::string integerText (std::int64_t value);

// Fixed point, exactly six decimals, nearest, never an exponent: "100.000000", "-0.500000",
// "62.330002" for the float nearest to 62.33 widened to double. Zero of either sign is
// "0.000000"; a value that is not finite is written as 0.000000.
std::string realText (double value);

// The leading decimal integer of a token: optional blanks, an optional sign, then digits up to
// the first other character ("1.000000" gives 1, "12\r" gives 12). Nothing without a digit, and
// nothing for a number outside the range of an int.
std::optional<int> leadingInt (std::string_view token) noexcept;

// The leading decimal number of a token ("112.530000", "-3", "1e3", ".5"), as a float. Nothing
// without a digit and nothing outside the range of a float: "inf" and "nan" are not numbers.
std::optional<float> leadingReal (std::string_view token) noexcept;

// The lines of a file: split at LF, a CR that ends a line dropped, and nothing after a final LF
// makes a line. At most `maxLines` lines are returned; later ones are not looked at.
std::vector<std::string_view> fileLines (std::string_view text, std::size_t maxLines);

// The "#"-separated pieces of a line, at most `maxPieces`. An empty piece between two separators
// or before the first counts; text after the last separator counts only when not empty.
std::vector<std::string_view> linePieces (std::string_view line, std::size_t maxPieces);
} // namespace tarvelin::presets
