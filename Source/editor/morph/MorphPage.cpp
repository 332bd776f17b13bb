// The morph page's controls: the two morph modes, the triangle pad (X and Y sliders with locks
// and read-outs), the animation toggle and the triangle's tuning sliders, the toggles that decide
// what a morph may change, and the footer's A/B slider with its end toggles and patch letters.
#include "editor/morph/PatchesAndMorphing.h"

#include "morph/MorphPad.h"

#include <array>

namespace
{
// The page's three shared inks; grey is the tick colour of every disabled toggle that styleTick
// styles.
const juce::Colour white (0xffffffff);
const juce::Colour orange (0xffff3300);
const juce::Colour grey (0xff888888);

// Sets the caption without notification, so styling a label never fires its listeners.
void styleLabel (juce::Label& l, const char* text, float height, juce::Justification j, juce::Colour ink)
{
    l.setText (text, juce::dontSendNotification);
    l.setFont (juce::Font (height));
    l.setJustificationType (j);
    l.setColour (juce::Label::textColourId, ink);
}

// Only the enabled tick takes the given colour; a disabled tick always falls back to grey.
void styleTick (juce::Button& b, juce::Colour tick)
{
    b.setColour (juce::ToggleButton::tickColourId, tick);
    b.setColour (juce::ToggleButton::tickDisabledColourId, grey);
}

// Every bar on this page is a plain horizontal slider with no text box and no popup, so its value
// shows only in a separate read-out label where one is laid out; the owner and popup delay passed
// here have no effect while the popup is disabled.
void styleBar (juce::Slider& s, double low, double high, double interval, juce::Component* owner)
{
    s.setSliderStyle (juce::Slider::LinearHorizontal);
    s.setRange (low, high, interval);
    s.setTextBoxStyle (juce::Slider::NoTextBox, false, 90, 0);
    s.setPopupDisplayEnabled (false, false, owner, 2000);
    s.setTextValueSuffix ({});
}

// One override toggle: its button name and its top edge in layOutMorphPage, where x is always 25.
struct OverrideToggle
{
    const char* name;
    int y;
};

// Each beside its setting's row on the settings page.
constexpr std::array<OverrideToggle, 11> overrideToggles { {
    { "VelocitySteps_OverideButton", 88 }, { "PitchSequencerLength_OverideButton", 113 },
    { "PitchSequencerPath_OverideButton", 138 }, { "PitchSequencerRange_OverideButton", 163 },
    { "PitchSequencerTranspose_OverideButton", 188 }, { "CompressInvert_OverideButton", 213 },
    { "Humanise_OverideButton", 238 }, { "Swing_OverideButton", 263 }, { "GateLength_OverideButton", 288 },
    { "PitchInvert_OverideButton", 313 }, { "StepSize_OverideButton", 413 },
} };

// One scope toggle: button, caption, top edge and width for layOutMorphPage, and the enabled tick
// colour as ARGB.
struct ScopeToggle
{
    const char* name;
    const char* text;
    int y, width;
    juce::uint32 tick;
};

// The toggle at y 65 is the only one layOutMorphPage moves by layoutShift (0); the other three
// keep their fixed rows.
constexpr std::array<ScopeToggle, 4> scopeToggles { {
    { "View_SequencerButton", "Sequencer Settings", 65, 175, 0xffffffff },
    { "Morph_OveriderButton", "Override Selected", 338, 175, 0xffff3300 },
    { "ExcludeRhythmButton", "Exclude Rhythm Morph", 363, 200, 0xffff3300 },
    { "ExcludeRhythmDynamicsButton", "Exclude Dynamics Morph", 388, 175, 0xffff3300 },
} };
} // namespace

using tarvelin::editor::PatchesAndMorphing;

// Styles every morph-page control first, then writes the triangle geometry into the shared state,
// and only then calls setUpMorphDrivers, so the drivers start with that geometry in place.
void PatchesAndMorphing::setUpMorphPage()
{
    // The lock toggles carry no text; their "Lock" captions are the separate labels styled below.
    for (const char* lock : { "Lock_Morph_XButton", "Lock_Morph_YButton" })
    {
        button (lock).setButtonText ({});
        styleTick (button (lock), white);
    }
    for (const auto& t : scopeToggles)
    {
        button (t.name).setButtonText (t.text);
        styleTick (button (t.name), juce::Colour (t.tick));
    }
    auto& animation = button ("AnimationButton");
    animation.setButtonText ("Animate");
    styleTick (animation, white);
    for (const auto& t : overrideToggles)
    {
        // Only the Step Size toggle has a caption, which is why layOutMorphPage gives it 100
        // pixels against 25 for the others.
        button (t.name).setButtonText (t.name == std::string_view ("StepSize_OverideButton") ? "Step Size" : "");
        styleTick (button (t.name), orange);
    }

    for (const char* pad : { "Sequencer_Morph_XSlider", "Sequencer_Morph_YSlider" })
    {
        auto& s = slider (pad);
        // Both pad sliders span 0 to 100 with the orange thumb and a dark red track that set them
        // apart from the white-thumbed tuning bars.
        styleBar (s, 0.0, 100.0, pad[15] == 'X' ? 1.0 : 0.1, &parts.window);
        s.setColour (juce::Slider::thumbColourId, orange);
        s.setColour (juce::Slider::backgroundColourId, juce::Colour (0xffaaaaaa));
        s.setColour (juce::Slider::trackColourId, juce::Colour (0xff93282c));
    }
    // Sensitivity runs 50 to 150 in steps of 0.5, matching the "50%" and "150%" labels at its
    // ends; animation speed runs 1 to 100 in whole steps.
    for (const auto& [name, low, high, interval] : { std::tuple { "Morph_SensitivitySlider", 50.0, 150.0, 0.5 },
                                                     std::tuple { "AnimationSpeedSlider", 1.0, 100.0, 1.0 } })
    {
        auto& s = slider (name);
        styleBar (s, low, high, interval, &parts.window);
        s.setColour (juce::Slider::thumbColourId, white);
        s.setColour (juce::Slider::backgroundColourId, juce::Colour (0xffaaaaaa));
        s.setColour (juce::Slider::trackColourId, juce::Colour (0xffaaaaaa));
    }

    const auto centred = juce::Justification::centred;
    styleLabel (label ("MorphXLabel"), "<-- morph X -->", 11, centred, white);
    styleLabel (label ("MorphYLabel"), "<-- morph Y -->", 11, centred, white);
    styleLabel (label ("Sequencer_Morph_XValueLabel"), "[ ]", 10, juce::Justification::left, juce::Colour (0xffd1d0d2));
    styleLabel (label ("Sequencer_Morph_YValueLabel"), "[ ]", 10, juce::Justification::right, juce::Colour (0xffd1d0d2));
    styleLabel (label ("Lock_Morph_XLabel"), "Lock", 10, juce::Justification::right, juce::Colour (0xffd1d0d2));
    styleLabel (label ("Lock_Morph_YLabel"), "Lock", 10, juce::Justification::left, juce::Colour (0xffd1d0d2));
    styleLabel (label ("AnimationSpeedLabel"), "[-] Animation Speed [+]", 11, centred, white);
    styleLabel (label ("MorphSensitivityLabel"), "[-] Morph Sensitivity [+]", 11, centred, white);
    styleLabel (label ("Sensitivity50Label"), "50%", 10, juce::Justification::right, white);
    styleLabel (label ("Sensitivity150Label"), "150%", 10, juce::Justification::left, white);
    styleLabel (label ("AnimateLabel"), "Animate 2D", 12, centred, white);

    // Both mode buttons share radio group 1001, so turning one on turns the other off; 2D starts
    // on, and the notification is withheld so no mode handler runs during setup.
    for (const auto& [name, text, on] : { std::tuple { "Morph_2DButton", "Morph 2D", true },
                                          std::tuple { "Morph_3DButton", "Morph 3D", false } })
    {
        auto& b = button (name);
        b.setButtonText (text);
        b.setRadioGroupId (1001, juce::dontSendNotification);
        // Off shows an orange face with white text, on the reverse, so the selected mode reads
        // white.
        b.setColour (juce::TextButton::buttonColourId, orange);
        b.setColour (juce::TextButton::buttonOnColourId, white);
        b.setColour (juce::TextButton::textColourOffId, white);
        b.setColour (juce::TextButton::textColourOnId, orange);
        b.setToggleState (on, juce::dontSendNotification);
    }

    // The corner letters start grey; colourPatchLetters later whitens the selected patch's letter
    // here and in the row.
    for (const auto& [name, text] : { std::pair { "TriangleALabel", "A" }, std::pair { "TriangleBLabel", "B" },
                                      std::pair { "TriangleCLabel", "C" } })
        styleLabel (label (name), text, 12, centred, juce::Colour (0xffaaaaaa));

    // Footer: the A/B slider between its end toggles, and the patch letters under the circles.
    auto& ab = slider ("Sequencer_Morph_ABSlider");
    // The A/B slider spans 0 to 100 in whole steps, like the pad sliders' range.
    styleBar (ab, 0.0, 100.0, 1.0, &parts.window);
    ab.setColour (juce::Slider::thumbColourId, white);
    ab.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff8e989b));
    ab.setColour (juce::Slider::trackColourId, juce::Colour (0xff8e989b));
    styleLabel (label ("ABSequenceMorphLabel"), "<-- a/b sequence morph -->", 11, centred, white);
    styleLabel (label ("SequenceMorphALabel"), "[A]", 13, juce::Justification::right, white);
    styleLabel (label ("SequenceMorphBLabel"), "[B]", 13, juce::Justification::left, white);
    // Unlike styleTick, the end toggles keep a white tick even when disabled.
    for (const char* end : { "MSlider_1Button", "MSlider_2Button" })
    {
        auto& b = button (end);
        b.setButtonText ({});
        b.setColour (juce::ToggleButton::textColourId, white);
        b.setColour (juce::ToggleButton::tickColourId, white);
        b.setColour (juce::ToggleButton::tickDisabledColourId, white);
    }
    for (const auto& [name, text] : { std::pair { "PatchALabel", "A" }, std::pair { "PatchBLabel", "B" },
                                      std::pair { "PatchCLabel", "C" } })
        styleLabel (label (name), text, 12, juce::Justification::left, white);
    // The letters mark the instance's selected patch, which outlives the window. An instance
    // that has not painted yet has chosen none: its first paint selects patch A.
    if (! state.First_Run)
        colourPatchLetters();

    // The triangle's place is fixed by the window's size; every window of the instance uses it.
    const auto t = tarvelin::morph::morphTriangleGeometry (getWidth(), getHeight());
    // The radii are fixed numbers, the same for every window size; only the triangle points depend
    // on getWidth and getHeight.
    auto& s = state;
    s.radi_3 = 10; s.radi_8 = 30; s.radi_9 = 20; s.radi_10 = 12; s.radi_11 = 6;
    // The outer corners feed the corner letters in layOutMorphPage; the Adjusted corners hold the
    // geometry's inner triangle.
    s.T1_x1 = t.x1; s.T1_y1 = t.y1; s.T1_x2 = t.x2; s.T1_y2 = t.y2; s.T1_x3 = t.x3; s.T1_y3 = t.y3;
    s.Adjusted_T1_x1 = t.innerX1; s.Adjusted_T1_y1 = t.innerY1;
    s.Adjusted_T1_x2 = t.innerX2; s.Adjusted_T1_y2 = t.innerY2;
    s.Adjusted_T1_x3 = t.innerX3; s.Adjusted_T1_y3 = t.innerY3;
    // Three points 50 pixels apart on row 525; each patch letter in layOutMorphPage sits 30 to the
    // left of its point, at x 35, 85 and 135.
    s.Save_R1_x = 65;  s.Save_R1_y = 525;
    s.Save_R2_x = 115; s.Save_R2_y = 525;
    s.Save_R3_x = 165; s.Save_R3_y = 525;

    setUpMorphDrivers();
}

// Most bounds are fixed pixels; only the read-outs, the animation toggle and the footer follow the
// window's width and height, and the corner letters read the state's corners, so setUpMorphPage
// must have run first.
void PatchesAndMorphing::layOutMorphPage()
{
    const int w = getWidth(), h = getHeight(), half = w / 2;

    button ("Morph_2DButton").setBounds (375, 30, 60, 18);
    button ("Morph_3DButton").setBounds (440, 30, 60, 18);
    // Each letter just above its corner's circle.
    label ("TriangleALabel").setBounds ((int) state.T1_x1 - 15, (int) state.T1_y1 - 37, 30, 20);
    label ("TriangleBLabel").setBounds ((int) state.T1_x2 - 15, (int) state.T1_y2 - 37, 30, 20);
    label ("TriangleCLabel").setBounds ((int) state.T1_x3 - 15, (int) state.T1_y3 - 37, 30, 20);

    // The pad row under the triangle. The read-outs and lock captions get their place here too,
    // so every window shows them, not only the one open when the instance first painted.
    label ("MorphXLabel").setBounds (185, 422, 200, 20);
    label ("MorphYLabel").setBounds (490, 422, 200, 20);
    slider ("Sequencer_Morph_XSlider").setBounds (185, 440, 200, 10);
    slider ("Sequencer_Morph_YSlider").setBounds (490, 440, 200, 10);
    // The read-outs flank the window's centre with a 12-pixel gap each side: at width 800, half is
    // 400, the X read-out spans 348 to 388 and the Y read-out 412 to 452, leaving room for the
    // animation toggle at 387 to 412.
    label ("Sequencer_Morph_XValueLabel").setBounds (half - 52, 435, 40, 20);
    label ("Sequencer_Morph_YValueLabel").setBounds (half + 12, 435, 40, 20);
    button ("Lock_Morph_XButton").setBounds (160, 435, 21, 20);
    button ("Lock_Morph_YButton").setBounds (690, 435, 21, 20);
    label ("Lock_Morph_XLabel").setBounds (120, 435, 40, 20);
    label ("Lock_Morph_YLabel").setBounds (717, 435, 40, 20);

    button ("AnimationButton").setBounds (half - 13, 433, 25, 25);
    label ("AnimateLabel").setBounds (half - 36, 416, 71, 20);
    label ("MorphSensitivityLabel").setBounds (652, 350, 150, 20);
    label ("Sensitivity50Label").setBounds (625, 365, 30, 20);
    label ("Sensitivity150Label").setBounds (799, 365, 30, 20);
    slider ("Morph_SensitivitySlider").setBounds (652, 370, 150, 10);
    slider ("AnimationSpeedSlider").setBounds (652, 395, 150, 10);
    label ("AnimationSpeedLabel").setBounds (652, 402, 150, 20);

    for (const auto& t : scopeToggles)
        button (t.name).setBounds (25, t.y + (t.y == 65 ? layoutShift (0) : 0), t.width, 25);
    for (const auto& t : overrideToggles)
        button (t.name).setBounds (25, t.y, t.name == std::string_view ("StepSize_OverideButton") ? 100 : 25, 25);

    // The footer hangs from the bottom edge: at height 600 the slider sits at y 575, its caption
    // at 560, and the end toggles and [A]/[B] labels at 570 just beyond the slider's 200-pixel
    // span.
    slider ("Sequencer_Morph_ABSlider").setBounds (half - 100, h - 25, 200, 10);
    label ("ABSequenceMorphLabel").setBounds (half - 75, h - 40, 150, 20);
    label ("SequenceMorphALabel").setBounds (half - 170, h - 30, 50, 20);
    label ("SequenceMorphBLabel").setBounds (half + 125, h - 30, 50, 20);
    button ("MSlider_1Button").setBounds (half - 125, h - 30, 21, 20);
    button ("MSlider_2Button").setBounds (half + 105, h - 30, 21, 20);
    label ("PatchALabel").setBounds (35, 500, 20, 20);
    label ("PatchBLabel").setBounds (85, 500, 20, 20);
    label ("PatchCLabel").setBounds (135, 500, 20, 20);
}

// Holds the four collaborators by reference, so each must outlive this object; the window parts go
// to the Feature base.
PatchesAndMorphing::PatchesAndMorphing (WindowParts& windowParts, StepPage& stepPage, EuclideanRhythms& euclidean,
                                        PageSwitch& pages, SequencerSettings& modes)
    : Feature (windowParts), pitchSteps (stepPage), rhythms (euclidean), pageSwitch (pages), driveModes (modes)
{
}

// The morph page is set up before the A/B sequence.
void PatchesAndMorphing::setUp()
{
    setUpMorphPage();
    setUpABSequence();
}

// Lays out in the same order as setUp.
void PatchesAndMorphing::layOut()
{
    layOutMorphPage();
    layOutABSequence();
}

// Showing the page refreshes the pad read-outs; each timer tick runs one morph tick.
void PatchesAndMorphing::show() { showPadReadouts(); }
void PatchesAndMorphing::tick() { runMorphTick(); }
