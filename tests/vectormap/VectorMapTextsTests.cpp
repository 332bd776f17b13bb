// The subsets page's set line, current-vector line, counters and variance label.

#include "Printers.h"
#include "patterns/VectorMapTexts.h"

#include <gtest/gtest.h>

namespace tp = tarvelin::patterns;

TEST (VectorMapTexts, SetLinesOfEachView)
{
    // Base E(12,5) inverse, whose flag copies say retrograde; playing E(24,10) retrograde inversion.
    tp::MapVectors vectors;
    vectors.base = { 12, 5, 1, 0 };
    vectors.basePrimaryInvert = 0;
    vectors.basePrimaryReverse = 1;
    vectors.playing = { 24, 10, 1, 1 };
    tp::VectorMapCounters counters;
    counters.listed = 17;

    // The mode decides the form word in views 1 and 2: 0 takes it from the primary flag copies,
    // other modes from the base's own form. In views 3 and 4 the word stays the base's form at
    // every mode.
    struct Case { int view, mode; bool writes; const char* setLine; const char* currentLine; };
    const Case cases[] {
        { 1, 1, true, "SET : KE(12,5) [inverse] - selected subset : E(24,10) ri", "E(24,10)ri" },
        { 1, 0, true, "SET : KE(12,5) [retrograde] - selected subset : E(24,10) ri", "E(24,10)ri" },
        { 2, 4, true, "SET : E(12,5) [inverse] - selected subset : E(24,10) ri", "E(24,10)ri" },
        { 2, 0, true, "SET : E(12,5) [retrograde] - selected subset : E(24,10) ri", "E(24,10)ri" },
        { 3, 1, true, "SET :KE(12,5) [inverse] - 17 related subsets", "E(12,5)ri" },
        { 3, 0, true, "SET :KE(12,5) [inverse] - 17 related subsets", "E(12,5)ri" },
        { 4, 0, true, "SET : E(12,5) [inverse] - 17 related subsets", "E(12,5)ri" },
        { 5, 1, true, "CURRENT SET : E(24,10) ri", "E(24,10)ri" },
        { 6, 1, false, "", "" },
        { 16, 1, false, "", "" },
        { 0, 1, false, "", "" },
    };
    for (const auto& c : cases)
    {
        const auto texts = tp::vectorTexts (tp::vectorTextInputs (c.view, c.mode, vectors, counters));
        EXPECT_EQ (texts.writeSetLines, c.writes) << c.view;
        // Set and current lines are compared only when the view writes them.
        if (c.writes)
        {
            EXPECT_EQ (texts.setLine, c.setLine) << c.view << " mode " << c.mode;
            EXPECT_EQ (texts.currentLine, c.currentLine) << c.view << " mode " << c.mode;
        }
    }
}

// Any nonzero flag counts as set, so invert 7 and reverse -2 read as retrograde inversion.
TEST (VectorMapTexts, FormWordsAndLetters)
{
    struct Case { int invert, reverse; const char* word; const char* letter; };
    for (const auto& c : { Case { 0, 0, "[prime]", "p" }, Case { 1, 0, "[inverse]", "i" }, Case { 0, 1, "[retrograde]", "r" },
                           Case { 1, 1, "[retrograde inversion]", "ri" }, Case { 7, -2, "[retrograde inversion]", "ri" } })
    {
        EXPECT_EQ (tp::formWord (c.invert, c.reverse), c.word);
        EXPECT_EQ (tp::formLetter (c.invert, c.reverse), c.letter);
    }
}

// The seven counter lines give the four forms first, then the three groups, each with its count in
// brackets. They are produced even for view 9, which writes no set lines.
TEST (VectorMapTexts, CountersNameEachFormAndGroup)
{
    tp::VectorMapCounters counters;
    counters.forms = { 1, 2, 3, 4 };
    counters.groups = { 5, 6, 7 };
    const auto texts = tp::vectorTexts (tp::vectorTextInputs (9, 1, {}, counters));
    const std::array<std::string, 7> expected {
        "Prime [1]", "Inverse [2]", "Retrograde [3]", "Retrograde Inversion [4]",
        "Event Intervals - Hybrid - [5]", "Event Distribution - Subset - [6]", "Event Distribution - Hybrid - [7]",
    };
    EXPECT_EQ (texts.counterLines, expected);
}

// The label shows 100 minus the whole threshold the slider value becomes. 79.6 rounds to 80 and
// reads 20%; out-of-range values clamp to 100 (0%) or 70 (30%).
TEST (VectorMapTexts, VarianceLabelShowsTheShareLeftToDiffer)
{
    struct Case { double value; const char* text; };
    for (const auto& c : { Case { 80.0, "Subset Variance : 20%" }, Case { 70.0, "Subset Variance : 30%" },
                           Case { 100.0, "Subset Variance : 0%" }, Case { 79.6, "Subset Variance : 20%" },
                           Case { 1.0e300, "Subset Variance : 0%" }, Case { -1.0e300, "Subset Variance : 30%" } })
        EXPECT_EQ (tp::subsetVarianceText (c.value), c.text) << c.value;
}
