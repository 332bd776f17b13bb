// The drawn pattern as six 16-bit words: kept in the state for the full preset, and handed to
// the processor through the user-pattern hand-off values.
#include "editor/patternmatch/PatternMatchPage.h"

#include <array>

namespace words = tarvelin::patterns;

using tarvelin::editor::PatternMatchPage;

void PatternMatchPage::Convert_FROM_Binary()
{
    const int masterLoopId = combo ("masterLoopCombo").getSelectedId();
    if (words::userPatternWordsReached (masterLoopId) == 0)
        return;

    // The preset keeps everything drawn, also beyond the loop, and so does the processor: it
    // plays the part its own master loop reaches, whatever loop the host sets while no window
    // is open.
    const auto kept = words::packUserPattern (state.PatternToMatch_Original);
    const auto target = state.Digitised_B();
    for (size_t k = 0; k < kept.size(); ++k)
        *target[k] = kept[k];
    publishUserPatternWords (kept);
    publishUserPatternSwitch();
}

void PatternMatchPage::Convert_TO_Binary()
{
    words::UserPatternWords kept {};
    const auto source = state.Digitised_B();
    for (size_t k = 0; k < kept.size(); ++k)
        kept[k] = *source[k];

    const auto cells = words::unpackUserPattern (kept);
    for (int k = 1; k <= words::userPatternWordCount; ++k)
        for (int j = 0; j < words::stepsPerUserPatternWord; ++j)
            state.User_Rhythm[(size_t) k][(size_t) j] = cells[(size_t) ((k - 1) * words::stepsPerUserPatternWord + j)];
    state.PatternToMatch_Original = cells;

    // What the pad now shows is what plays.
    Convert_FROM_Binary();
}

void PatternMatchPage::publishUserPatternWords (const words::UserPatternWords& wordsToHand)
{
    for (int k = 0; k < words::userPatternWordCount; ++k)
        handOff.words[(size_t) k]->store ((float) wordsToHand[(size_t) k]);
}

// The processor's switch says whether the pattern plays once unmuted: a muted pattern comes back
// when the mute is lifted, also by a host while no window is open. The mute itself is the
// processor's parameter, which silences the pattern at once.
void PatternMatchPage::publishUserPatternSwitch()
{
    const bool on = state.User_Pattern_Active || state.Custom_Sequence_Muted;
    handOff.active.sharedValue.store (on ? 1.0f : 0.0f);
}
