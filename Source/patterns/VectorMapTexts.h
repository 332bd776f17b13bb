#pragma once

#include "patterns/VectorMap.h"

#include <array>
#include <string>

namespace tarvelin::patterns
{
// The subsets page's texts (Update_Vector_Text and the variance label), as plain strings the
// editor sets without notification.

// "[prime]", "[inverse]", "[retrograde]", "[retrograde inversion]".
std::string formWord (int invert, int reverse);

// "p", "i", "r", "ri".
std::string formLetter (int invert, int reverse);

// Everything the texts read. Equal inputs give equal texts, so the editor may skip rewriting.
struct VectorTextInputs
{
    int view = 0;
    int mode = 0;                 // only whether it is 0 matters
    RhythmVector base;
    int basePrimaryInvert = 0, basePrimaryReverse = 0;
    RhythmVector playing;
    VectorMapCounters counters;

    bool operator== (const VectorTextInputs& o) const noexcept
    {
        return view == o.view && mode == o.mode && base == o.base && basePrimaryInvert == o.basePrimaryInvert
            && basePrimaryReverse == o.basePrimaryReverse && playing == o.playing && counters == o.counters;
    }
    bool operator!= (const VectorTextInputs& o) const noexcept { return ! (*this == o); }
};

VectorTextInputs vectorTextInputs (int view, int mode, const MapVectors& vectors, const VectorMapCounters& counters) noexcept;

struct VectorTexts
{
    bool writeSetLines = false;   // views 1..5; other views leave both lines as they are
    std::string setLine;          // KomplexLabel
    std::string currentLine;      // CurrentSubsetLabel
    // PrimeLabel, InverseLabel, RetrogradeLabel, RetrogradeInversionLabel, EventIntervalsLabel,
    // EventDistributionLabel, HybridDistributionLabel.
    std::array<std::string, 7> counterLines;
};

VectorTexts vectorTexts (const VectorTextInputs& inputs);

// SubsetVarianceLabel: "Subset Variance : " + (100 - value, truncated) + "%".
std::string subsetVarianceText (double sliderValue);
} // namespace tarvelin::patterns
