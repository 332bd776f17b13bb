// The automatic A/B sequence of the 2D animation: its controls on the morph page, the timer's step
// that moves the A/B slider with the song position, and the live colouring of the playing
// segment. The arithmetic lives in morph/ABSequence.h.
#include "editor/morph/PatchesAndMorphing.h"

#include "morph/ABSequence.h"
#include "patterns/LoopLength.h"

#include <string>

namespace
{
// Joins stem, decimal k and tail into a control name: ("AutoMorph_AB_", 3, "Slider") gives
// "AutoMorph_AB_3Slider". Targets are numbered from 0 and segments from 1, so both name families
// depend on the loops below keeping those bases.
std::string numbered (const char* stem, int k, const char* tail)
{
    return stem + std::to_string (k) + tail;
}

// Centred text at the given font height, with ink passed straight to juce::Colour as an ARGB
// value.
void styleLabel (juce::Label& l, const juce::String& text, float height, juce::uint32 ink)
{
    l.setText (text, juce::dontSendNotification);
    l.setFont (juce::Font (height));
    l.setJustificationType (juce::Justification::centred);
    l.setColour (juce::Label::textColourId, juce::Colour (ink));
}

// Steps of 1.0 keep these sliders on whole numbers, and with no text box the value shows only by
// position.
void styleHorizontal (juce::Slider& s, double minimum, double maximum, juce::uint32 thumb, juce::uint32 track, juce::uint32 background)
{
    s.setSliderStyle (juce::Slider::LinearHorizontal);
    s.setRange (minimum, maximum, 1.0);
    s.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    s.setColour (juce::Slider::thumbColourId, juce::Colour (thumb));
    s.setColour (juce::Slider::trackColourId, juce::Colour (track));
    s.setColour (juce::Slider::backgroundColourId, juce::Colour (background));
}

// Seven targets and six segments: the layout puts one segment column between each neighbouring
// pair of targets.
constexpr int numTargets = 7;
constexpr int numSegments = 6;
} // namespace

using tarvelin::editor::PatchesAndMorphing;

// Every value here is set with dontSendNotification, so setting up the page runs none of the
// handlers attached below.
void PatchesAndMorphing::setUpABSequence()
{
    for (int k = 0; k < numTargets; ++k)
    {
        styleLabel (label (numbered ("AutoMorph_AB_", k, "Label")), juce::String (k + 1), 14.0f, 0xffffffff);
        auto& target = slider (numbered ("AutoMorph_AB_", k, "Slider"));
        target.setSliderStyle (juce::Slider::LinearVertical);
        target.setRange (0.0, 100.0, 1.0);
        target.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        target.setPopupDisplayEnabled (true, false, &parts.window, 2000);
        target.setColour (juce::Slider::thumbColourId, juce::Colour (0xffd1d0d2));
        target.setValue (0.0, juce::dontSendNotification);
    }
    for (int n = 1; n <= numSegments; ++n)
    {
        styleLabel (label (numbered ("AutoMorphA", n, "Label")), "A", 13.0f, 0x44777777);
        styleLabel (label (numbered ("AutoMorphB", n, "Label")), "B", 13.0f, 0x44777777);
        auto& jump = button (numbered ("MorphJump_", n, "Button"));
        jump.setColour (juce::ToggleButton::tickDisabledColourId, juce::Colour (0xff888888));
        jump.setToggleState (false, juce::dontSendNotification);
    }

    auto& length = slider ("AutoMorph_AB_LengthSlider");
    styleHorizontal (length, 1.0, 7.0, 0xffff9933, 0x03ffffff, 0x03ffffff);
    length.setValue (2.0, juce::dontSendNotification);
    // A sequence needs two targets; the handler holds it there and recolours the columns.
    length.onValueChange = [this] {
        auto& l = slider ("AutoMorph_AB_LengthSlider");
        if (l.getValue() < 2.0)
            l.setValue (2.0, juce::sendNotificationAsync);
        // The same flag AutoMove2D raises after each moved step; the indicator is refitted because
        // its width depends on the length.
        state.AutoMorph_AB_LiveCheck_Active = true;
        refitABIndicator();
    };

    auto& indicator = slider ("AutoMorph_AB_IndicatorSlider");
    styleHorizontal (indicator, 0.0, 100.0, 0x05ffffff, 0x77ffffff, 0x22ffffff);
    indicator.setValue (0.0, juce::dontSendNotification);

    for (const auto& [caption, text] : { std::pair { "SegmentTimerLabel", "Segment Timer" },
                                         std::pair { "TimerMultLabel", "Timer Mult." },
                                         std::pair { "LoopPathLabel", "Loop Path" } })
        styleLabel (label (caption), text, 11.0f, 0xffffffff);

    auto& timer = combo ("AutoMorph_AB_TimerCombo");
    // Ids 1 to 96 equal their step counts. Ids 97 and 98 carry no count of their own;
    // abIndicatorShape and abSequenceTick receive state.LCM alongside the id.
    for (int steps = 1; steps <= 96; ++steps)
        timer.addItem (juce::String (steps), steps);
    timer.addItem ("LCM", 97);
    timer.addItem ("LCM/2", 98);
    timer.setSelectedId (16, juce::dontSendNotification);
    timer.onChange = [this] { refitABIndicator(); };

    auto& multiply = combo ("AutoMorph_AB_MultiplyCombo");
    // The id equals the factor shown, 1 to 21.
    for (int times = 1; times <= 21; ++times)
        multiply.addItem (juce::String (times), times);
    multiply.setSelectedId (1, juce::dontSendNotification);
    multiply.onChange = [this] { refitABIndicator(); };

    auto& path = combo ("AutoMorph_AB_PathCombo");
    // Only id 2 counts as looping: AutoMove2D sets settings.loops from id == 2.
    path.addItem (" Off ", 1);
    path.addItem (" On  ", 2);
    path.setSelectedId (2, juce::dontSendNotification);
}

void PatchesAndMorphing::layOutABSequence()
{
    // Targets stand 30 pixels apart from half - 95. Segment n's letters and jump box sit at half -
    // 85 + 30(n - 1): for n = 1 that is half - 85, between target 0 at half - 95 and target 1 at
    // half - 65.
    const int half = getWidth() / 2;
    for (int k = 0; k < numTargets; ++k)
    {
        label (numbered ("AutoMorph_AB_", k, "Label")).setBounds (half - 105 + 30 * k, 290, 30, 20);
        slider (numbered ("AutoMorph_AB_", k, "Slider")).setBounds (half - 95 + 30 * k, 320, 10, 80);
    }
    for (int n = 1; n <= numSegments; ++n)
    {
        label (numbered ("AutoMorphB", n, "Label")).setBounds (half - 85 + 30 * (n - 1), 320, 20, 20);
        button (numbered ("MorphJump_", n, "Button")).setBounds (half - 87 + 30 * (n - 1), 350, 21, 20);
        label (numbered ("AutoMorphA", n, "Label")).setBounds (half - 85 + 30 * (n - 1), 380, 20, 20);
    }
    slider ("AutoMorph_AB_LengthSlider").setBounds (half - 95, 280, 190, 10);
    // The indicator's bounds depend on the window width, so each layout refits it.
    refitABIndicator();
    label ("SegmentTimerLabel").setBounds (half - 40, 120, 80, 18);
    combo ("AutoMorph_AB_TimerCombo").setBounds (half - 40, 140, 80, 18);
    label ("TimerMultLabel").setBounds (half - 40, 170, 80, 18);
    combo ("AutoMorph_AB_MultiplyCombo").setBounds (half - 40, 190, 80, 18);
    label ("LoopPathLabel").setBounds (half - 40, 220, 80, 18);
    combo ("AutoMorph_AB_PathCombo").setBounds (half - 40, 240, 80, 18);
}

// The indicator spans the used part of the target row, 31 pixels a segment, and counts the
// sequence's steps.
void PatchesAndMorphing::refitABIndicator()
{
    // The returned width and maximum are derived from the length, the timer id, the multiplier id
    // and the current loop length. A change to any of them needs a refit, which the length, timer
    // and multiplier handlers each do.
    const auto shape = tarvelin::patterns::abIndicatorShape (slider ("AutoMorph_AB_LengthSlider").getValue(),
                                                             combo ("AutoMorph_AB_TimerCombo").getSelectedId(),
                                                             combo ("AutoMorph_AB_MultiplyCombo").getSelectedId(), state.LCM);
    auto& indicator = slider ("AutoMorph_AB_IndicatorSlider");
    // The x of half - 94 is one pixel right of the length slider at half - 95.
    indicator.setBounds (getWidth() / 2 - 94, 308, shape.width, 10);
    // One indicator unit per sequence step, from 0 up to the computed maximum.
    indicator.setRange (0.0, shape.maximum, 1.0);
}

// Reads every A/B control fresh on each timer step and hands them, with the song position and the
// loop length, to abSequenceTick together with the sequence state kept from the last step.
void PatchesAndMorphing::AutoMove2D()
{
    tarvelin::morph::ABSequenceSettings settings;
    settings.length = slider ("AutoMorph_AB_LengthSlider").getValue();
    for (int k = 0; k < numTargets; ++k)
        settings.targets[(size_t) k] = slider (numbered ("AutoMorph_AB_", k, "Slider")).getValue();
    settings.timerId = combo ("AutoMorph_AB_TimerCombo").getSelectedId();
    settings.multiplyId = combo ("AutoMorph_AB_MultiplyCombo").getSelectedId();
    settings.loops = combo ("AutoMorph_AB_PathCombo").getSelectedId() == 2;
    for (int n = 1; n <= numSegments; ++n)
        settings.jumps[(size_t) n - 1] = button (numbered ("MorphJump_", n, "Button")).getToggleState();

    const auto tick = tarvelin::morph::abSequenceTick (settings, state.Current_PPQ, state.LCM, state.abSequence);
    // A holding tick returns before state.abSequence is stored, so the sequence state moves on
    // only with a tick that moves the slider.
    if (tick.holds)
        return;
    state.abSequence = tick.state;
    // The next tick's A/B morph blends at this position; the parameter follows the slider now.
    auto& ab = slider ("Sequencer_Morph_ABSlider");
    // Comparing first means the synchronous notification, and with it the parameter update, fires
    // only when the position really changes.
    if (ab.getValue() != (double) tick.abValue)
        ab.setValue (tick.abValue, juce::sendNotificationSync);
    // The indicator only shows progress, so it moves silently.
    slider ("AutoMorph_AB_IndicatorSlider").setValue (tick.indicator, juce::dontSendNotification);
    state.AutoMorph_AB_LiveCheck_Active = true;
}

void PatchesAndMorphing::AutoMorph_AB_LiveCheck()
{
    // Recolouring is skipped unless page 0 or page 1 is showing.
    if (! state.page_0 && ! state.page_1)
        return;
    const double length = slider ("AutoMorph_AB_LengthSlider").getValue();
    const int playing = state.abSequence.segment;
    for (int k = 0; k < numTargets; ++k)
    {
        // Each target's label and thumb take one colour, derived from its index, the sequence
        // length and the playing segment.
        const juce::Colour c (tarvelin::morph::abTargetColour (k, length, playing));
        label (numbered ("AutoMorph_AB_", k, "Label")).setColour (juce::Label::textColourId, c);
        slider (numbered ("AutoMorph_AB_", k, "Slider")).setColour (juce::Slider::thumbColourId, c);
    }
    for (int k = 1; k <= numSegments; ++k)
    {
        const auto c = tarvelin::morph::abSegmentColours (k, length, playing);
        label (numbered ("AutoMorphA", k, "Label")).setColour (juce::Label::textColourId, juce::Colour (c.letters));
        label (numbered ("AutoMorphB", k, "Label")).setColour (juce::Label::textColourId, juce::Colour (c.letters));
        auto& jump = button (numbered ("MorphJump_", k, "Button"));
        jump.setColour (juce::ToggleButton::tickDisabledColourId, juce::Colour (c.jumpBox));
        // Without setsTick the jump box keeps whatever tick colour it had.
        if (c.setsTick)
            jump.setColour (juce::ToggleButton::tickColourId, juce::Colour (c.tick));
        // Switched off silently, so the button runs no handler from this recolouring pass.
        if (c.switchJumpOff)
            jump.setToggleState (false, juce::dontSendNotification);
    }
}
