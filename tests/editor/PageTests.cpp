/*
 * Checks which editor children each page switch shows, by rebuilding the expected set of component
 * IDs from name families and comparing it with what is visible. pageContents combines the family
 * builders for a page number and a set of view options. footer takes the union of every page's
 * possible contents, plus the controls that other code governs, and subtracts it from the editor's
 * children to get what no switch touches. Each test opens an editor on a fresh processor, sets
 * selector toggles without notifications, then switches page by tab, by click or by calling the
 * page switch directly. Mismatches are reported through difference.
 */
#include "EditorTestSupport.h"
#include "editor/window/PageSwitch.h"

#include <gtest/gtest.h>

#include <set>

using tarvelin::editor::numberedName;
using Names = std::set<std::string>;

namespace
{
// Inserts numberedName (stem, n, suffix) for each n from first to last inclusive, so
// ("midiVolume", 0, 9, "Label") adds ten names; nothing is added when first exceeds last, and
// repeats collapse in the set.
void addFamily (Names& names, const char* stem, int first, int last, const char* suffix)
{
    for (int n = first; n <= last; ++n)
        names.insert (numberedName (stem, n, suffix));
}

// The morph pad and its lock toggles, which pageContents puts on pages 0, 1 and 2 whatever the
// options.
Names morphPad()
{
    return { "AnimationButton", "AnimateLabel", "Sequencer_Morph_XSlider", "Sequencer_Morph_YSlider", "MorphXLabel",
             "MorphYLabel", "Sequencer_Morph_XValueLabel", "Sequencer_Morph_YValueLabel", "Lock_Morph_XButton",
             "Lock_Morph_YButton", "Lock_Morph_XLabel", "Lock_Morph_YLabel" };
}

// Joins pages 0 and 1 only when the morph3D option is set.
Names morphTuning()
{
    return { "Morph_SensitivitySlider", "MorphSensitivityLabel", "Sensitivity50Label", "Sensitivity150Label",
             "AnimationSpeedSlider", "AnimationSpeedLabel" };
}

// Shown on pages 0 and 1 whatever the options; the families add 12 quantiser buttons, 10 volume
// labels, 10 volume sliders and 8 velocity mute buttons.
Names velocityAndSwing()
{
    Names n { "PolyrhythmicDivLabel", "MetreCombo", "QuantiserLabel", "midiControl9Button", "MasterLabel", "CompLabel",
              "View_SequencerButton", "Morph_OveriderButton",
              "ExcludeRhythmButton", "ExcludeRhythmDynamicsButton" };
    addFamily (n, "midiQuantiser", 1, 12, "Button");
    addFamily (n, "midiVolume", 0, 9, "Label");
    addFamily (n, "midiVolume", 0, 9, "Slider");
    addFamily (n, "midiVelocityMute_", 1, 8, "Button");
    return n;
}

// Rows of page 1; the two families add midiControl1 to midiControl6, each as a slider and a value
// label, and the last test uses this set, minus midiControl2Slider, as the morph page's settings
// overlay.
Names sequencerSettings()
{
    Names n { "VelocitySequencerStepsLabel", "PitchSequencerStepsLabel", "GateLengthLabel", "PitchSequencerPathLabel",
              "PitchSequencerRangeLabel", "TransposeLabel", "HumaniseLabel", "CIPivotLabel", "midiControl8Slider",
              "midiControl10Slider", "midiControl8ValueLabel", "midiControl10ValueLabel", "midiControl10OctaveLabel",
              "midiControl7Button", "SwingLabel", "midiSwingValueLabel", "midiSwingSlider" };
    addFamily (n, "midiControl", 1, 6, "Slider");
    addFamily (n, "midiControl", 1, 6, "ValueLabel");
    return n;
}

// Beside the settings rows, while "Override Selected" is on.
Names settingLocks()
{
    Names n;
    // Appends "_OverideButton" to each of the eleven row keys, so Swing becomes
    // Swing_OverideButton.
    for (const char* lock : { "VelocitySteps", "Swing", "PitchSequencerLength", "GateLength", "PitchSequencerPath",
                              "PitchSequencerRange", "PitchSequencerTranspose", "Humanise", "CompressInvert",
                              "StepSize", "PitchInvert" })
        n.insert (std::string (lock) + "_OverideButton");
    return n;
}

// Fixed step page controls: 21 pitch labels, 21 note labels and 42 sequencer buttons, plus the 21
// StepOctave labels only when addCC is false, so addCC only ever removes names.
Names stepPage (bool addCC)
{
    Names n { "ParallelButton", "ParallelLabel", "LegatoButton", "LegatoLabel", "RatchetButton", "RatchetLabel",
              "RealNoteNameButton", "RealNoteNameLabel", "Octave_AllButton", "Octave_AllLabel", "Octave_1Button",
              "Octave_1Label", "Octave_2Button", "Octave_2Label", "midiControl2Slider" };
    addFamily (n, "midiPitch", 1, 21, "Label");
    addFamily (n, "StepNote", 1, 21, "Label");
    if (! addCC)
        addFamily (n, "StepOctave", 1, 21, "Label");
    addFamily (n, "midiSequencer", 1, 42, "Button");
    return n;
}

Names euclideanPage()
{
    Names n { "ViewerInfoLabel", "ViewerInfo2Label", "IncludePitchLabel", "IncludePitch_LCMButton" };
    // Four sequencers with five rows each, given as a label and a combo, e.g.
    // EuclideanBeats_2Label and EuclideanBeats_2Combo: 40 names.
    for (int k = 1; k <= 4; ++k)
        for (const char* s : { "EuclideanType_", "EuclideanBeats_", "EuclideanSteps_", "EuclideanOffset_", "EuclideanSpeed_" })
        {
            n.insert (numberedName (s, k, "Label"));
            n.insert (numberedName (s, k, "Combo"));
        }
    // The inverted and reversed rows are toggles, so each gets a label and a button: 16 more
    // names.
    for (int k = 1; k <= 4; ++k)
        for (const char* s : { "EuclideanInverted_", "EuclideanReversed_" })
        {
            n.insert (numberedName (s, k, "Label"));
            n.insert (numberedName (s, k, "Button"));
        }
    return n;
}

// The pattern-match page shows the four sequencers' columns above its pad, to show what a match chose.
Names euclideanColumns()
{
    // Starts from the euclidean page and removes its four header controls, leaving the 56
    // per-sequencer names.
    auto n = euclideanPage();
    for (const char* header : { "ViewerInfoLabel", "ViewerInfo2Label", "IncludePitchLabel", "IncludePitch_LCMButton" })
        n.erase (header);
    return n;
}

Names settingsPage()
{
    Names n { "MorphModeButton", "ExpertModeButton", "midiControl11Button", "midiControl13Button", "midiControl14Button",
              "midiControl17Button", "addControllerCombo", "Arpeggiator_1Button", "Arpeggiator_2Button",
              "NoticeLine1Label", "NoticeLine2Label" };
    // Nine info labels, SettingsInfo1Label to SettingsInfo9Label.
    addFamily (n, "SettingsInfo", 1, 9, "Label");
    return n;
}

Names subsetsPage()
{
    return { "Subset_PButton", "Subset_IButton", "Subset_RButton", "Subset_RIButton", "Subset_Interval_Button",
             "Subset_Distribution_Button", "Subset_Hybrid_Button", "PrimeLabel", "InverseLabel", "RetrogradeLabel",
             "RetrogradeInversionLabel", "EventIntervalsLabel", "EventDistributionLabel", "HybridDistributionLabel",
             "SubsetVarianceLabel", "Subset_VarianceSlider", "subSetsCombo", "KomplexLabel", "CurrentSubsetLabel",
             "ExcludePrimaryButton", "ExcludePrimaryLabel", "SubsetSequencerCombpCombo", "SubsetSequencer_AddButton",
             "SubsetSequencer_ReplaceButton", "SubsetSequencer_RemoveButton", "InsertLabel",
             "SubsetSequencer_InsertButton" };
}

// Shown on the subsets page only in some views, or with a subset sequence to play; none in the
// view a window opens with, with an empty sequence.
Names subsetsPageByView()
{
    return { "KMap_1_Label", "KMap_1_Button", "KMap_2_Label", "KMap_2_Button", "SelectSetALabel", "SelectSetBLabel",
             "CommonSubsetsLabel", "KMatrixLabel", "SubsetSequencerButton" };
}

Names presetsPage()
{
    Names n { "PresetNameEditor", "PresetCaptionLabel", "EditNameLabel", "OrbelleCaptionLabel",
              "SubsetSequencerCaptionLabel", "PatternMatchCaptionLabel", "PresetsCombo", "OrbellePresetsCombo",
              "SubsetSequencerPresetsCombo", "PatternMatchPresetsCombo" };
    // One load, save and delete button per preset family, e.g. Orbelle_SaveButton: twelve names.
    for (const char* family : { "Preset", "Orbelle", "SubsetSequencer", "PatternMatch" })
        for (const char* action : { "_LoadButton", "_SaveButton", "_DeleteButton" })
            n.insert (std::string (family) + action);
    return n;
}

Names patternMatchPage()
{
    Names n { "Euclidean_PatternButton", "Pattern_MatchButton", "Pattern_Match_PlusButton", "Custom_PatternButton",
              "Pattern_Match_ClearButton", "Random_PatternButton", "PatternMatchPlusLabel", "RandomPatternLabel",
              "PatternMatchStatusLabel" };
    // Six pattern rows, PatternRow1Label to PatternRow6Label.
    addFamily (n, "PatternRow", 1, 6, "Label");
    return n;
}

// Controls that the page switch hides whatever the page: the painting shows them where they belong.
Names neverShownByPages()
{
    Names n { "SegmentTimerLabel", "AutoMorph_AB_TimerCombo", "TimerMultLabel", "AutoMorph_AB_MultiplyCombo",
              "LoopPathLabel", "AutoMorph_AB_PathCombo", "AutoMorph_AB_IndicatorSlider", "AutoMorph_AB_LengthSlider",
              "TriangleALabel", "TriangleBLabel", "TriangleCLabel", "Mute_CustomButton", "MuteCustomLabel",
              "RatchetsLabel", "ratchetValueCombo" };
    // The 0 to 6 families give seven labels and seven sliders, the A, B and jump families run 1 to
    // 6, and the IntervalMap labels run 1 to 4.
    addFamily (n, "AutoMorph_AB_", 0, 6, "Label");
    addFamily (n, "AutoMorph_AB_", 0, 6, "Slider");
    addFamily (n, "AutoMorphA", 1, 6, "Label");
    addFamily (n, "AutoMorphB", 1, 6, "Label");
    addFamily (n, "MorphJump_", 1, 6, "Button");
    addFamily (n, "IntervalMap", 1, 4, "Label");
    return n;
}

// The step page's three pitch views and three flag rows: shown only through their view selectors.
Names stepViews()
{
    // Three pitch slider views and three flag rows of 21 each; pageContents adds the midiPitch
    // sliders and the legato or ratchet buttons back to page 2 when their option is set.
    Names n;
    addFamily (n, "midiPitch", 1, 21, "Slider");
    addFamily (n, "Octave1Pitch", 1, 21, "Slider");
    addFamily (n, "Octave2Pitch", 1, 21, "Slider");
    addFamily (n, "midiParallel_", 1, 21, "Button");
    addFamily (n, "midiLegato_", 1, 21, "Button");
    addFamily (n, "midiRatchet_", 1, 21, "Button");
    // Inserts both names as an initializer list.
    n.insert ({ "rangeValueLabel", "rangeValueCombo" }); // the window views' octave range
    return n;
}

// Set union into the first argument; a name already present stays once.
void insertAll (Names& into, const Names& from) { into.insert (from.begin(), from.end()); }

// View selections that change a page's contents. The cases fill these positionally, so { true,
// false, false, false } sets only morph3D and leaves overrideSelected at false.
struct Options
{
    bool morph3D = false, ratchetRow = false, fullRangeAndLegato = false, addCC = false, overrideSelected = false;
};

// Builds a page's expected visible names by testing the page number. For example, page 1 with
// overrideSelected gets the morph pad, velocity and swing, the settings rows and the locks, while
// page 2 gets the morph pad but not velocity and swing.
Names pageContents (int page, const Options& o)
{
    Names n;
    if (page <= 2)
        insertAll (n, morphPad());
    if (page <= 1)
    {
        insertAll (n, velocityAndSwing());
        if (o.morph3D)
            insertAll (n, morphTuning());
    }
    if (page == 1)
        insertAll (n, sequencerSettings());
    if (page == 1 && o.overrideSelected)
        insertAll (n, settingLocks());
    if (page == 2)
    {
        // Full range shows the midiPitch sliders and the legato row together; the ratchet row is
        // independent of it.
        insertAll (n, stepPage (o.addCC));
        if (o.fullRangeAndLegato)
        {
            addFamily (n, "midiPitch", 1, 21, "Slider");
            addFamily (n, "midiLegato_", 1, 21, "Button");
        }
        if (o.ratchetRow)
            addFamily (n, "midiRatchet_", 1, 21, "Button");
    }
    if (page == 3) insertAll (n, euclideanPage());
    if (page == 4) insertAll (n, settingsPage());
    if (page == 5)
    {
        // Subsets page contents plus the euclidean names containing "_1", such as
        // EuclideanType_1Combo; with sequencers numbered 1 to 4, no other sequencer's names
        // contain that text.
        insertAll (n, subsetsPage());
        // Sequencer 1's column: the primary rhythm the map loads.
        for (const auto& name : euclideanColumns())
            if (name.find ("_1") != std::string::npos)
                n.insert (name);
    }
    if (page == 6) insertAll (n, presetsPage());
    if (page == 7)
    {
        insertAll (n, patternMatchPage());
        insertAll (n, euclideanColumns());
    }
    // The ratchet division joins every page, 3 to 7 included, while the ratchet row is on.
    if (o.ratchetRow)
        n.insert ({ "RatchetsLabel", "ratchetValueCombo" });
    return n;
}

// Everything a page switch leaves alone: the tabs, the footer, the patch letters and the rest.
Names footer (TarvelinProcessorEditor& editor)
{
    Names touched;
    // Every flag that adds names is set, and addCC, which only removes names, is cleared, so the
    // union over pages 0 to 7 holds every name any page can show.
    for (int page = 0; page < 8; ++page)
        insertAll (touched, pageContents (page, { true, true, true, false, true }));
    // The controls governed by painting, views or the step selectors count as touched, so they are
    // not taken for footer.
    insertAll (touched, neverShownByPages());
    insertAll (touched, subsetsPageByView());
    insertAll (touched, stepViews());
    touched.insert ("Morph_2DButton");
    touched.insert ("Morph_3DButton");

    Names rest;
    // What remains are children whose ID no page set contains, e.g. the tabs and PatchALabel,
    // which the first test checks are present.
    for (auto* child : editor.getChildren())
        if (touched.count (child->getComponentID().toStdString()) == 0)
            rest.insert (child->getComponentID().toStdString());
    return rest;
}

Names visible (TarvelinProcessorEditor& editor)
{
    // The set sorts the names and drops repeats, so difference lists them in a stable order.
    const auto names = editortest::visibleChildren (editor);
    return Names (names.begin(), names.end());
}

// Names in one set but not the other, so a failure says which controls are wrong.
std::string difference (const Names& shown, const Names& expected)
{
    std::string text;
    // For example, shown {A, B} and expected {B, C} give " +A -C"; equal sets give an empty
    // string, which the tests compare against.
    for (const auto& n : shown)
        if (expected.count (n) == 0)
            text += " +" + n;
    for (const auto& n : expected)
        if (shown.count (n) == 0)
            text += " -" + n;
    return text;
}
} // namespace

TEST (Pages, EachTabShowsExactlyItsPageAndTheFooter)
{
    TarvelinProcessor processor;
    auto editor = editortest::openEditor (processor);
    // Painting runs the first page switch, as the third test shows, before the footer set is read.
    editortest::paint (*editor);

    const auto always = footer (*editor);
    // These must fall outside every page set, or they would be expected only on some pages.
    for (const char* name : { "Page_0Button", "stepSizeCombo", "LoopMasterLabel", "masterLoopCombo",
                              "Sequencer_Morph_ABSlider", "PatchALabel" })
        EXPECT_EQ (always.count (name), 1u) << name;

    struct Case { int page; Options options; };
    // Page 4 is absent because it has no tab; it is checked after the loop.
    const Case cases[] = {
        { 0, {} }, { 1, {} }, { 2, {} }, { 3, {} }, { 5, {} }, { 6, {} }, { 7, {} },
        { 0, { true, false, false, false } },  // Morph 3D: the tuning group joins the morph page
        { 2, { true, false, false, false } },  // ... but not the step page
        { 2, { false, false, true, false } },  // full-range sliders and the legato row
        { 2, { false, true, false, true } },   // ratchet row in use, "Add CC" hides the octave labels
        { 3, { false, true, false, false } },  // the ratchet division shows on every page while in use
        { 1, { false, false, false, false, true } }, // "Override Selected" shows the settings' locks
    };
    for (const auto& c : cases)
    {
        // Leave the step page first, so its views are taken afresh from the selectors.
        editortest::showPageByTab (*editor, c.page == 6 ? 5 : 6);
        // Toggles are set without notification, so nothing reacts until the page switch below
        // reads them.
        editor->button ("Morph_3DButton").setToggleState (c.options.morph3D, juce::dontSendNotification);
        editor->button ("RatchetButton").setToggleState (c.options.ratchetRow, juce::dontSendNotification);
        editor->button ("Octave_AllButton").setToggleState (c.options.fullRangeAndLegato, juce::dontSendNotification);
        editor->button ("LegatoButton").setToggleState (c.options.fullRangeAndLegato, juce::dontSendNotification);
        // One drive mode is always on: "Add CC", or back to "Internal".
        editor->button (c.options.addCC ? "midiControl17Button" : "midiControl13Button").setToggleState (true, juce::dontSendNotification);
        editor->button ("Morph_OveriderButton").setToggleState (c.options.overrideSelected, juce::dontSendNotification);

        editortest::showPageByTab (*editor, c.page);
        // Both the page flag and the current page must follow the tab.
        EXPECT_TRUE (processor.getEditorState().pageFlag (c.page));
        EXPECT_EQ (processor.getEditorState().currentPage(), c.page);

        // Expected is the page's contents plus everything no switch touches.
        auto expected = pageContents (c.page, c.options);
        insertAll (expected, always);
        // A mode that does not morph keeps the "sequence morph" tab only while its page shows.
        if (c.options.addCC && c.page != 0)
            expected.erase ("Page_0Button");
        if (c.page == 0)
        {
            // Page 0 shows the 2D/3D selectors, which footer counted as touched.
            expected.insert ({ "Morph_2DButton", "Morph_3DButton" });
            // The morph page's drawing: the triangle view shows its corner letters instead of the
            // patch row; the A/B view shows the segment sequence, and the row without patch C.
            if (c.options.morph3D)
            {
                expected.insert ({ "TriangleALabel", "TriangleBLabel", "TriangleCLabel" });
                for (const char* letter : { "PatchALabel", "PatchBLabel", "PatchCLabel" })
                    expected.erase (letter);
            }
            else
            {
                // Takes the A/B view's controls from the control table by their Shown value
                // instead of listing them here.
                for (const auto& spec : tarvelin::editor::controlTable())
                    if (spec.shown == tarvelin::editor::Shown::abSequence)
                        expected.insert (spec.name);
                expected.erase ("PatchCLabel");
            }
        }
        // An empty difference means exactly the expected set is visible.
        EXPECT_EQ (difference (visible (*editor), expected), "") << "page " << c.page;
    }

    // The settings page has no tab; with its flag set the page switch shows it like any other.
    editortest::showPageByTab (*editor, 5);
    // Clears the ratchet row so no ratchet division is expected on page 4.
    editor->button ("RatchetButton").setToggleState (false, juce::dontSendNotification);
    // Sets the flag directly and calls the page switch, since page 4 has no tab to click.
    processor.getEditorState().showOnlyPage (4);
    editor->pages().page_Visibility();
    auto expected = pageContents (4, {});
    insertAll (expected, always);
    EXPECT_EQ (difference (visible (*editor), expected), "");
    // The page 4 button has zero width and no text, so it takes no room in the tab row.
    EXPECT_EQ (editor->pageButton (4).getWidth(), 0);
    EXPECT_TRUE (editor->pageButton (4).getButtonText().isEmpty());
}

TEST (Pages, TabsRunAlongTheTopInTheirOwnOrder)
{
    TarvelinProcessor processor;
    auto editor = editortest::openEditor (processor);
    struct Tab { int page; const char* text; int x; };
    // Tabs sit 125 pixels apart in display order, not page order: page 7 is fifth at x = 500,
    // ahead of pages 5 and 6.
    const Tab tabs[] = { { 0, "sequence morph", 0 }, { 1, "sequencer settings", 125 }, { 2, "step sequencer", 250 },
                         { 3, "euclidean rhythms", 375 }, { 7, "pattern match", 500 }, { 5, "subsets", 625 },
                         { 6, "load/save presets", 750 } };
    for (const auto& t : tabs)
    {
        auto& tab = editor->pageButton (t.page);
        EXPECT_EQ (tab.getButtonText(), t.text);
        EXPECT_EQ (tab.getBounds(), juce::Rectangle<int> (t.x, 0, 125, 20)) << t.text;
        // Tabs share radio group 1 and do not toggle themselves when clicked.
        EXPECT_EQ (tab.getRadioGroupId(), 1);
        EXPECT_FALSE (tab.getClickingTogglesState());
    }
}

TEST (Pages, SwitchingHappensAtPaintAndOnlyForANewPage)
{
    TarvelinProcessor processor;
    auto& state = processor.getEditorState();
    editortest::keepSettingsAsPatchA (processor); // the default pitches lie in the one-octave window
    auto editor = editortest::openEditor (processor);
    editortest::paint (*editor); // first run: the morph page

    editortest::clickTab (*editor, 3);
    EXPECT_TRUE (editor->pageButton (3).getToggleState());
    EXPECT_FALSE (editor->pageButton (0).getToggleState());
    EXPECT_TRUE (state.page_0); // the click only marks the tab
    // The switch runs here, replacing page_0 with page_3.
    editortest::paint (*editor);
    EXPECT_TRUE (state.page_3);
    EXPECT_FALSE (state.page_0);

    // Clicking the tab of the page already shown runs no page switch: a control shown by other
    // code stays shown.
    auto& subsetFilter = editor->label ("IntervalMap1Label");
    // IntervalMap1Label is among the controls a switch hides, so it would turn invisible if one
    // ran.
    subsetFilter.setVisible (true);
    editortest::showPageByTab (*editor, 3);
    EXPECT_TRUE (subsetFilter.isVisible());

    // Leaving the step page clears its view flags; entering it takes them from the selectors.
    editor->button ("Octave_1Button").setToggleState (true, juce::dontSendNotification);
    editor->button ("RatchetButton").setToggleState (true, juce::dontSendNotification);
    editortest::showPageByTab (*editor, 2);
    EXPECT_TRUE (state.page_2b && state.page_2f);
    EXPECT_FALSE (state.page_2a || state.page_2c || state.page_2d || state.page_2e);
    // Slider 7 stands for its family: the Octave1 view shows and the full-range view stays hidden.
    EXPECT_TRUE (editor->slider ("Octave1Pitch7Slider").isVisible());
    EXPECT_FALSE (editor->slider ("midiPitch7Slider").isVisible());
    // Page 5 leaves the step page, so all six view flags must be cleared.
    editortest::showPageByTab (*editor, 5);
    EXPECT_FALSE (state.page_2a || state.page_2b || state.page_2c || state.page_2d || state.page_2e || state.page_2f);
}

TEST (Pages, MorphPageSettingsOverlayShowsTheLocksOnlyWhileOverrideSelected)
{
    TarvelinProcessor processor;
    editortest::keepSettingsAsPatchA (processor);
    auto editor = editortest::openEditor (processor);
    editortest::paint (*editor);
    // The overlay cases then run on the morph page.
    editortest::showPageByTab (*editor, 0);

    // Returns the names from the given set that some visible child carries, scanning all children
    // for each name.
    auto shownOf = [&editor] (const Names& names) {
        Names shown;
        for (const auto& n : names)
            if (editor->getChildren().size() > 0)
                for (auto* child : editor->getChildren())
                    if (child->getComponentID().toStdString() == n && child->isVisible())
                        shown.insert (n);
        return shown;
    };
    auto rows = sequencerSettings();
    // midiControl2Slider is left out of what the overlay is expected to show or hide; the step
    // page lists it too.
    rows.erase ("midiControl2Slider");

    struct Case { bool overlay, overrideSelected; bool rowsShown, locksShown; };
    // Rows show exactly when the overlay is on; the locks need both the overlay and Override
    // Selected.
    const Case cases[] = { { false, false, false, false }, { false, true, false, false },
                           { true, false, true, false }, { true, true, true, true } };
    for (const auto& c : cases)
    {
        editor->button ("View_SequencerButton").setToggleState (c.overlay, juce::dontSendNotification);
        editor->button ("Morph_OveriderButton").setToggleState (c.overrideSelected, juce::dontSendNotification);
        // Each case repaints on the same page, so the overlay's visibility follows the toggles at
        // paint.
        editortest::paint (*editor);
        // The streamed flags print as two digits, e.g. 10 for the overlay on without override.
        EXPECT_EQ (difference (shownOf (rows), c.rowsShown ? rows : Names {}), "") << c.overlay << c.overrideSelected;
        EXPECT_EQ (difference (shownOf (settingLocks()), c.locksShown ? settingLocks() : Names {}), "")
            << c.overlay << c.overrideSelected;
    }
}
