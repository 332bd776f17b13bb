/*
 * Turns a snapshot of the map's view, mode, vectors and counters into the subsets page's strings.
 * vectorTextInputs copies the fields the texts depend on into one comparable value. vectorTexts
 * builds the set line, the current line and seven counter lines from that value, and
 * subsetVarianceText formats the slider. formWord and formLetter name an invert/reverse pair by
 * indexing a four-entry table with RhythmVector's form().
 */
#include "patterns/VectorMapTexts.h"

#include <cmath>

namespace tarvelin::patterns
{
namespace
{
std::string n (int value) { return std::to_string (value); }

// Beats then steps, joined by a comma: beats 3 and steps 8 give "3,8".
std::string beatsAndSteps (const RhythmVector& v) { return n (v.beats) + "," + n (v.steps); }
} // namespace

std::string formWord (int invert, int reverse)
{
    static const char* const words[] { "[prime]", "[inverse]", "[retrograde]", "[retrograde inversion]" };
    // The pair is wrapped in a RhythmVector with zero beats and steps, so the table follows that
    // type's form rule; formLetter uses the same expression, so a pair's word and letter always
    // agree.
    return words[RhythmVector { 0, 0, invert, reverse }.form()];
}

std::string formLetter (int invert, int reverse)
{
    static const char* const letters[] { "p", "i", "r", "ri" };
    return letters[RhythmVector { 0, 0, invert, reverse }.form()];
}

VectorTextInputs vectorTextInputs (int view, int mode, const MapVectors& vectors, const VectorMapCounters& counters) noexcept
{
    VectorTextInputs inputs;
    inputs.view = view;
    inputs.mode = mode;
    inputs.base = vectors.base;
    inputs.basePrimaryInvert = vectors.basePrimaryInvert;
    inputs.basePrimaryReverse = vectors.basePrimaryReverse;
    inputs.playing = vectors.playing;
    inputs.counters = counters;
    return inputs;
}

VectorTexts vectorTexts (const VectorTextInputs& in)
{
    const int view = in.view;
    // With mode 0 in the two static views or autoKomplex, the base is named by its primary
    // invert/reverse pair; in any other case it is named by the base vector's own pair.
    const bool fromPrimary = in.mode == 0 && (view == mapView::komplexStatic || view == mapView::subsetsStatic || view == mapView::autoKomplex);
    const auto baseWord = fromPrimary ? formWord (in.basePrimaryInvert, in.basePrimaryReverse)
                                      : formWord (in.base.invert, in.base.reverse);
    const auto playingLetter = formLetter (in.playing.invert, in.playing.reverse);

    VectorTexts texts;
    texts.writeSetLines = view >= mapView::komplexStatic && view <= mapView::autoKomplex;
    switch (view)
    {
        case mapView::komplexStatic:
        case mapView::subsetsStatic:
            // E.g. komplexStatic, base 5,16 whose word is [prime], and playing 3,8 with letter i:
            // "SET : KE(5,16) [prime] - selected subset : E(3,8) i".
            texts.setLine = std::string (view == mapView::komplexStatic ? "SET : KE(" : "SET : E(") + beatsAndSteps (in.base) + ") "
                          + baseWord + " - selected subset : E(" + beatsAndSteps (in.playing) + ") " + playingLetter;
            texts.currentLine = "E(" + beatsAndSteps (in.playing) + ")" + playingLetter;
            break;
        case mapView::komplexProgressive:
        case mapView::subsetsProgressive:
            texts.setLine = std::string (view == mapView::komplexProgressive ? "SET :KE(" : "SET : E(") + beatsAndSteps (in.base) + ") "
                          + baseWord + " - " + n (in.counters.listed) + " related subsets";
            // Progressive views show the base's beats and steps together with the playing vector's
            // letter, e.g. "E(5,16)r".
            texts.currentLine = "E(" + beatsAndSteps (in.base) + ")" + playingLetter;
            break;
        case mapView::autoKomplex:
            texts.setLine = "CURRENT SET : E(" + beatsAndSteps (in.playing) + ") " + playingLetter;
            texts.currentLine = "E(" + beatsAndSteps (in.playing) + ")" + playingLetter;
            break;
        default:
            break;
    }

    const auto& c = in.counters;
    texts.counterLines = {
        "Prime [" + n (c.forms[0]) + "]",
        "Inverse [" + n (c.forms[1]) + "]",
        "Retrograde [" + n (c.forms[2]) + "]",
        "Retrograde Inversion [" + n (c.forms[3]) + "]",
        "Event Intervals - Hybrid - [" + n (c.groups[eventIntervals]) + "]",
        "Event Distribution - Subset - [" + n (c.groups[eventDistribution]) + "]",
        "Event Distribution - Hybrid - [" + n (c.groups[hybridDistribution]) + "]",
    };
    return texts;
}

std::string subsetVarianceText (double sliderValue)
{
    // Held to the slider's range, so the truncation below always has a small finite value.
    const double value = sliderValue >= 70.0 ? (sliderValue <= 100.0 ? sliderValue : 100.0) : 70.0;
    // E.g. 85.6 gives 100 - 85.6 = 14.4, truncated to "Subset Variance : 14%"; 50 and NaN both
    // fail the first test, read as 70 and give 30%.
    return "Subset Variance : " + n (static_cast<int> (100.0 - value)) + "%";
}
} // namespace tarvelin::patterns
