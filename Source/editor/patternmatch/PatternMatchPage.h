#pragma once

#include "editor/window/Feature.h"
#include "engine/HandoffAtomics.h"
#include "patterns/EuclideanRhythm.h"
#include "patterns/PatternMatcher.h"
#include "patterns/UserPatternWords.h"

#include <array>
#include <atomic>
#include <optional>

namespace tarvelin::editor
{
class EuclideanRhythms;
class SubsetsPage;

// Where the drawn pattern reaches the processor: whether it plays, and its six words.
struct UserPatternHandOff
{
    UserPattern_Active& active;
    std::array<std::atomic<float>*, patterns::userPatternWordCount> words;
};

// The pattern-match page: the rhythm pad the user draws a pattern on, the drawn pattern's words
// for the processor and the full preset, and the matcher that fits the four Euclidean sequencers
// to the drawn pattern.
class PatternMatchPage : public Feature
{
public:
    // A match mutes or fits the Euclidean sequencers and stops the subset sequence's playback.
    PatternMatchPage (WindowParts&, EuclideanRhythms&, SubsetsPage&, UserPatternHandOff);

    void setUp() override;
    void layOut() override;
    void show() override;
    void paint (juce::Graphics&) override;
    void pointerMoved (int x, int y) override;
    void pointerPressed (int x, int y) override;
    void pointerDragged (int x, int y) override;
    void pointerReleased (int x, int y) override;

    // 0 and 1 fit the four Euclidean sequencers to the drawn pattern (1 also tries the step
    // speeds); 2 draws a random pattern; 3 clears it.
    void patternMatch (int mode);
    // Packs the drawn pattern into the six words, kept for the full preset and handed to the
    // processor with the pattern's switch. The processor applies its own master loop to them.
    void Convert_FROM_Binary();
    // Unpacks the six kept words into the drawn pattern, and hands it to the processor as above.
    void Convert_TO_Binary();
    // The pattern's switch for the processor; handed over with every change and on every paint.
    void publishUserPatternSwitch();
    // The status line from the instance's match state.
    void refreshPatternMatchStatus();

private:
    void setUpPatternMatchPage();
    void layOutPatternMatchPage();
    void followCustomPatternButton();
    void setCustomPatternMuted (bool muted);
    void fitSequencersToPattern (int masterLoopId, patterns::PatternMatchSpeeds speeds);
    void applyMatchedSettings (int sequencer, const std::optional<patterns::EuclideanSettings>& record);
    void clearDrawnPattern();
    void publishUserPatternWords (const patterns::UserPatternWords& words);
    void paintPatternMatchPage (juce::Graphics&);
    void paintRhythmPad (juce::Graphics&);
    void takeRhythmPadClick();
    void rhythmPadPointerMoved (int x, int y);
    void rhythmPadPressed (int x, int y);
    void rhythmPadDragged (int x, int y);
    void rhythmPadReleased();

    EuclideanRhythms& rhythms;
    SubsetsPage& subsets;
    UserPatternHandOff handOff;
};
} // namespace tarvelin::editor
