/*
 * Tests the two readers of numbers stored as text. parseStoredNumber takes a plain decimal with
 * optional sign, point, exponent and surrounding spaces. It saturates overflow to the largest
 * double of its sign, flushes underflow to 0, and refuses anything else, nan and inf included.
 * parseStoredSeed takes only bare unsigned digits that fit in 64 bits.
 */
#include "state/StoredNumbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using tarvelin::parseStoredNumber;
using tarvelin::parseStoredSeed;

TEST (StoredNumbers, DecimalNumbersReadAtAnyMagnitude)
{
    const double huge = std::numeric_limits<double>::max();
    struct Case { std::string text; double value; };
    const Case cases[] = {
        { "16", 16.0 },
        { "16.34", 16.34 },
        { " -12.5 ", -12.5 },
        { "+3", 3.0 },
        { ".5", 0.5 },
        { "7.", 7.0 },
        { "1e30", 1.0e30 },
        { "1E39", 1.0e39 },
        { "-1e39", -1.0e39 },
        { "1e400", huge },                       // beyond a double: the largest of its sign
        { "-1e400", -huge },
        { "0.0001e99999999999999999999", huge },
        { "1e-400", 0.0 },                       // below the smallest: nothing
        { "-1e-400", 0.0 },
        { "1" + std::string (400, '0'), huge },
        { "0." + std::string (400, '0') + "1", 0.0 },
        { "0e99999", 0.0 },
    };
    for (const auto& c : cases)
    {
        const auto value = parseStoredNumber (c.text);
        ASSERT_TRUE (value.has_value()) << c.text;
        EXPECT_EQ (*value, c.value) << c.text;
    }
}

TEST (StoredNumbers, AnythingButADecimalNumberIsNone)
{
    // Hexadecimal, commas, doubled signs, a bare exponent and inner spaces are refused outright,
    // not read as their leading part.
    for (const char* text : { "", " ", "nan", "NaN", "-nan", "inf", "-inf", "infinity", "abc", "12abc",
                              "1e", "1e+", "e5", ".", "-", "+-1", "--1", "0x10", "1,5", "1 2", "1.2.3" })
        EXPECT_FALSE (parseStoredNumber (text).has_value()) << text;
}

TEST (StoredNumbers, SeedIsAnUnsignedDecimalWithin64Bits)
{
    EXPECT_EQ (parseStoredSeed ("0"), 0u);
    EXPECT_EQ (parseStoredSeed ("12345"), 12345u);
    EXPECT_EQ (parseStoredSeed ("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());

    // No spaces or signs are allowed, and one past the largest value is refused rather than
    // wrapped.
    for (const char* text : { "", " 12", "12 ", "-1", "+1", "1.0", "1e5", "12abc", "abc",
                              "18446744073709551616", "99999999999999999999999" })
        EXPECT_FALSE (parseStoredSeed (text).has_value()) << text;
}
