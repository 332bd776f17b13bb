// Live colours of the step columns: which steps belong to the sequence, which are killed or
// muted, and which one the processor plays now (read from the hand-off atomics through the
// editor's holders). Runs from the paint pass, thirty times a second while the timer ticks.
#include "editor/steps/StepPage.h"

#include "patterns/StepHighlight.h"
#include "patterns/StepReadouts.h"

using tarvelin::editor::numberedName;
using tarvelin::patterns::ColumnState;

namespace
{
struct ColumnColours
{
    juce::uint32 labels, sliders;
};

ColumnColours coloursOf (ColumnState s)
{
    switch (s)
    {
        case ColumnState::outside: return { 0x11c5c5c5, 0x11c5c5c5 };
        case ColumnState::muted: return { 0xff777777, 0xff777777 };
        case ColumnState::normal: return { 0xffffb806, 0xffc5c5c5 };
        case ColumnState::playing: return { 0xffffffff, 0xffffffff };
        case ColumnState::playingMuted: return { 0xffaaaaaa, 0xffaaaaaa };
    }
    return { 0xffffb806, 0xffc5c5c5 };
}
} // namespace

using tarvelin::editor::StepPage;

void StepPage::SequencerLiveCheck()
{
    if (! state.page_2)
        return;

    std::array<bool, 22> kill {}, mute {};
    for (int k = 1; k <= 21; ++k)
    {
        kill[(size_t) k] = killFlag (k).getToggleState();
        mute[(size_t) k] = muteFlag (k).getToggleState();
    }
    const int steps = wholeSettingOf (slider ("midiControl2Slider"));
    const auto states = tarvelin::patterns::pitchColumnStates (steps, kill, mute, currentPitchStep.sharedValue.load());

    // Every view of a column is coloured, also the hidden ones, so a view switch shows the
    // colours at once.
    for (int k = 1; k <= 21; ++k)
    {
        const auto c = coloursOf (states[(size_t) k]);
        for (const char* stem : { "midiPitch", "StepNote", "StepOctave" })
            label (numberedName (stem, k, "Label")).setColour (juce::Label::textColourId, juce::Colour (c.labels));
        midiPitchSlider (k).setColour (juce::Slider::thumbColourId, juce::Colour (c.sliders));
        windowPitchSlider (1, k).setColour (juce::Slider::thumbColourId, juce::Colour (c.sliders));
        windowPitchSlider (2, k).setColour (juce::Slider::thumbColourId, juce::Colour (c.sliders));
    }
}

void StepPage::VelocityLiveCheck()
{
    if (! state.page_0 && ! state.page_1)
        return;

    const int steps = wholeSettingOf (slider ("midiControl1Slider"));
    const int playing = tarvelin::patterns::playingVelocityColumn (currentVelocityStep.sharedValue.load());
    for (int n = 1; n <= 8; ++n)
    {
        const juce::Colour base (n <= steps ? 0xffd1d0d2 : 0xff777777);
        label (numberedName ("midiVolume", n, "Label")).setColour (juce::Label::textColourId, n == playing ? juce::Colour (0xffff9933) : base);
        slider (numberedName ("midiVolume", n, "Slider")).setColour (juce::Slider::thumbColourId, n == playing ? juce::Colour (0xffffffff) : base);
    }
}

bool StepPage::checkVelocityMute (int step)
{
    if (step < 1 || step > 8)
        return false;
    return button (numberedName ("midiVelocityMute_", step, "Button")).getToggleState();
}
