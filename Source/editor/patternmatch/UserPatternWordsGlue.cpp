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

    // The preset keeps everything drawn, also beyond the loop; the processor gets only what the
    // loop plays, all six words of it, so a cell drawn beyond a shortened loop stays drawn and
    // stays silent, and no word left from a longer loop plays on (with "Off" the engine's loop
    // can run past the first word).
    const auto& cells = state.PatternToMatch_Original;
    const auto kept = words::packUserPattern (cells);
    const auto target = state.Digitised_B();
    for (size_t k = 0; k < kept.size(); ++k)
        *target[k] = kept[k];

    publishDrawnPatternForLoop();
}

// The processor plays the drawn steps inside the master loop and nothing beyond it; with "Off"
// nothing at all, since the pad then shows every cell outside the loop. Handed over again
// whenever the loop or the drawing may have changed, so no word of an earlier loop plays on.
void PatternMatchPage::publishDrawnPatternForLoop()
{
    const int masterLoopId = combo ("masterLoopCombo").getSelectedId();
    if (words::userPatternWordsReached (masterLoopId) == 0)
        return;
    publishUserPatternWords (words::userPatternWordsForLoop (state.PatternToMatch_Original, words::drawnLoopSteps (masterLoopId)));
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

void PatternMatchPage::publishUserPatternSwitch()
{
    handOff.active.sharedValue.store (state.User_Pattern_Active ? 1.0f : 0.0f);
}
