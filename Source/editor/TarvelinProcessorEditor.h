#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/EditorControls.h"
#include "morph/MorphSettings.h"
#include "morph/Patch.h"
#include "processor/HandoffAtomics.h"
#include "patterns/KMatrix.h"
#include "patterns/PatternMatcher.h"
#include "patterns/PitchTransforms.h"
#include "patterns/SequenceEdits.h"
#include "patterns/StepViewer.h"
#include "patterns/UserPatternWords.h"
#include "patterns/VectorMapActions.h"
#include "patterns/VectorMapTexts.h"
#include "presets/FullPresetFile.h"
#include "presets/PresetLibrary.h"
#include "state/EditorState.h"

#include <array>
#include <optional>
#include <string_view>

class TarvelinProcessor;

// The plug-in window: 875 x 550, eight pages chosen by tab buttons.
//
// Controls. The 609 controls are built from one table (editor/ControlTable.h) and owned by
// `controls`; each control's component ID is its member name ("midiPitch5Slider", "Page_3Button").
// Code reaches a control by that name through the typed accessors below
// (`slider ("midiPitch5Slider")`, `combo ("masterLoopCombo")`), or through the family accessors
// for the groups the code walks most (`pageButton (k)`, `midiPitchSlider (n)`). A name that is not
// in the table asserts.
//
// State. The editor keeps nothing that must outlive its window: pages, flags, patches and the rest
// live in the processor's EditorState (`state`), the settings in the parameters.
//
// Changing a bound control from code. Use setBoundToggle / setBoundSlider / setBoundCombo: they
// move the control without running its handlers and move its parameter with it at once, so what
// the editor shows is always what the engine plays. A bare setToggleState (..., dontSendNotification)
// on a bound toggle would leave the engine on the old value.
class TarvelinProcessorEditor : public juce::AudioProcessorEditor,
                                private juce::Timer
{
public:
    TarvelinProcessorEditor (TarvelinProcessor&, juce::AudioProcessorValueTreeState&);
    ~TarvelinProcessorEditor() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    // Driving the window without a clock (tests, tools): stop the window's own 30 Hz timer, then
    // run each tick by hand. A tick run by hand does exactly what a timer tick does.
    void stopTimerTicks() { stopTimer(); }
    void tick() { timerCallback(); }

    // Bound first, before any control, to this editor's own processor.
    Current_PPQ_Position current_PPQ_Position;
    CurrentClockMaster currentClockMaster;
    CurrentLoopMaster currentLoopMaster;
    CurrentPitchStep currentPitchStep;
    CurrentVelocityStep currentVelocityStep;
    CurrentBPM currentBPM;
    CurrentLCM currentLCM;
    UserPattern_Active userPattern_Active;
    UserPattern_1 userPattern_1;
    UserPattern_2 userPattern_2;
    UserPattern_3 userPattern_3;
    UserPattern_4 userPattern_4;
    UserPattern_5 userPattern_5;
    UserPattern_6 userPattern_6;

    juce::AudioProcessorValueTreeState& valueTreeState;

    // This instance's editor state; it belongs to the processor and outlives the window.
    tarvelin::EditorState& state;

    tarvelin::editor::EditorControls controls;

    juce::Component* findControl (std::string_view name) { return controls.find (name); }
    juce::Label& label (std::string_view name) { return controls.label (name); }
    juce::TextEditor& textEditor (std::string_view name) { return controls.textEditor (name); }
    juce::Slider& slider (std::string_view name) { return controls.slider (name); }
    juce::Button& button (std::string_view name) { return controls.button (name); }
    juce::ToggleButton& toggle (std::string_view name) { return controls.toggle (name); }
    juce::TextButton& textButton (std::string_view name) { return controls.textButton (name); }
    juce::ComboBox& combo (std::string_view name) { return controls.combo (name); }

    juce::TextButton& pageButton (int page);       // Page_<page>Button, page 0..7
    juce::Slider& midiPitchSlider (int step);      // midiPitch<step>Slider, step 1..21
    juce::Slider& windowPitchSlider (int octaves, int step); // Octave<octaves>Pitch<step>Slider, octaves 1 or 2
    juce::Button& parallelFlag (int step);         // midiParallel_<step>Button
    juce::Button& killFlag (int step);             // midiSequencer<step>Button
    juce::Button& muteFlag (int step);             // midiSequencer<step + 21>Button

    // The parameter behind a control, or nullptr when the control is unbound.
    juce::RangedAudioParameter* boundParameter (const juce::Component& control) const { return controls.boundParameter (control); }

    void setBoundToggle (juce::Button& toggle, bool on);
    void setBoundSlider (juce::Slider& slider, double value);
    // The whole number a whole-number setting's slider stands for, by the rule the engine plays
    // it by (the nearest, as its read-out shows).
    static int wholeSettingOf (const juce::Slider& slider);
    void setBoundCombo (juce::ComboBox& list, int itemId);

    // ---- Step-sequencer page ----
    // Sets step `step`'s pitch from code (patch recall, morph, randomiser, edit commands): the
    // bound slider and its parameter, the window views and the note names follow. The value is
    // kept as given (whole number); only a drag on a window slider, and its copies to the /P/
    // steps, are held inside the window sliders' ranges.
    void setPitchStep (int step, double pitch);

    // Views of the step page; each does nothing unless the page is shown.
    void changeAUXView_P();
    void changeAUXView_L();
    void changeAUXView_R();
    void checkCroppedView_All();
    void checkCroppedView_1();
    void checkCroppedView_2();

    // Parallel copy: every other step whose /P/ flag is on takes `value`; in a window view held
    // inside that step's window slider's range.
    void copyMySetting (int step, int value);
    void copyMySetting_Octave_1 (int step, int value);
    void copyMySetting_Octave_2 (int step, int value);
    void storeCurrentSequence();

    // Rewrites the 21 note and octave labels with the notes the engine plays for the steps
    // ("PPV" on) or the steps' own pitches, then clears RealityLock.
    void realiseSequencer();
    int realNoteValue (int pitch);
    tarvelin::patterns::PitchSettings pitchSettingsFromControls();
    void updateQuantised();

    // ---- Live highlighting (deferred work of the paint pass) ----
    void SequencerLiveCheck();
    void VelocityLiveCheck();
    bool checkVelocityMute (int step);

    // Applies the page flags to every control: shows the current page's controls and hides the
    // rest. Called on a page switch and wherever a page's make-up changes.
    void page_Visibility();

    // ---- Euclidean page, loop length and step viewer ----
    // Recomputes sequencer n's rhythm for the viewer from its controls (the paint pass calls them
    // for the sequencers marked changed).
    void changeEuclid_1();
    void changeEuclid_2();
    void changeEuclid_3();
    void changeEuclid_4();
    // Loop length, composite-repeat figures and A/B indicator from the settings as they stand.
    void LowestCommonMultiple();
    std::int64_t findPitchSequence();
    bool checkKilled (int step);
    // Mutes the four sequencers, or restores the activity types they had before.
    void muteEuclidean();
    // What the last paint drew in the step viewer (no columns while the viewer is off).
    const tarvelin::patterns::StepViewerFrame& stepViewerFrame() const { return viewerFrame; }

    // ---- Step-sequence edit commands ----
    void CycleSequencer (int id);   // step-edit list ids 2..9: rotate the active pitch steps
    void resetSequencer();
    void resetEuclid();
    void setToC60();
    // ---- Pattern-match page ----
    // 0 and 1 fit the four Euclidean sequencers to the drawn pattern (1 also tries the step
    // speeds); 2 draws a random pattern; 3 clears it.
    void patternMatch (int mode);
    // Packs the drawn pattern into the six words: all six are kept for the full preset, and the
    // words the master loop reaches go to the processor, holding only the steps inside the loop.
    void Convert_FROM_Binary();
    // Unpacks the six kept words into the drawn pattern, and hands it to the processor as above.
    void Convert_TO_Binary();

    // ---- Subsets page ----
    // 1 loads the cell picked on the map, 2 follows sequencer 1, 3 returns to the base vector in
    // the static views; sequencer 1 and its parameters follow the loaded vector.
    void Load_Base_Vector (int type);
    void AutoGenerateSubsetLinks();     // the map of the base vector's relations, its counters and texts
    void Update_Vector_Text (int mode);
    void Shared_Subsets_2();            // the K-Matrix of sets A and B and its four lines
    void AutoGenerateMappedMatrix (int id);
    void Add_SubsetSequence();
    void Replace_SubsetSequence();
    void Insert_SubsetSequence();
    void Remove_SubsetSequence();
    void LoadSubsetSequencerFromArray (int id);

    // ---- Patches and morphing ----
    // Store copies the 163 patch controls into patch A, B or C; recall shows the patch in the
    // controls, each control's parameter and handlers following at once.
    void StoreValuesForPatch_1() { storePatch (1); }
    void StoreValuesForPatch_2() { storePatch (2); }
    void StoreValuesForPatch_3() { storePatch (3); }
    void LoadValuesForPatch_1() { recallPatch (1); }
    void LoadValuesForPatch_2() { recallPatch (2); }
    void LoadValuesForPatch_3() { recallPatch (3); }
    void storePatch (int patch);
    void recallPatch (int patch);
    // Marks patch 1..3 selected (0: none) and colours the patch letters; other numbers do nothing.
    void checkButtonState (int n);
    // One morph pass for `state.Pathway_2`: 0 the A/B morph, 1 the triangle morph.
    void Morph_Sequencer_States();
    // The pad stands at (padX, padY): the indicator follows when the point lies in the triangle,
    // and the triangle morph runs there while "Morph Mode" is on and no single patch is selected.
    void Indicator_Moving (double padX, double padY);
    tarvelin::morph::FieldValues shownPatchValues();
    tarvelin::morph::MorphSettings morphSettingsFromControls();
    void showPatchValues (const tarvelin::morph::FieldValues& values);

    // ---- Randomiser, step-edit list and the automatic A/B sequence ----
    // Runs randomiser item `action` (any id; one outside 2..19 runs only the common ending).
    void Randomizer (int action, bool userCommand = true);
    // Runs step-edit item `id` and returns the list to its title.
    void stepEditChosen (int id);
    // One step of the A/B sequence at the song position the timer last read.
    void AutoMove2D();
    void AutoMorph_AB_LiveCheck();

    // ---- Presets page ----
    // The buttons of the four families. Each command says in the name box what it did or why it
    // refused; load and delete act only while the family's list has a saved name selected.
    void savePresetOf (tarvelin::presets::FamilyId family);
    void loadPresetOf (tarvelin::presets::FamilyId family);
    void deletePresetOf (tarvelin::presets::FamilyId family);
    // Rebuilds the family's list from the process's name list and selects `id` (0: the first item);
    // with `notify` the list's handler then puts the selected name into the name box.
    void LoadPresetListFromArray (tarvelin::presets::FamilyId family, int id, bool notify = true);
    // What a save of the family would write now.
    std::string presetRecordText (tarvelin::presets::FamilyId family);
    tarvelin::presets::FullPreset CreateNewPresetFileData();
    void applyFullPreset (const tarvelin::presets::FullPreset& preset);

private:
    void timerCallback() override;

    // Set-up that must happen once per editor (texts, items, initial states, handlers): a second
    // run would double every list and put every control back to its starting state.
    void setUpControls();
    // Bounds only; a host that resizes the window may run this any number of times.
    void layOutControls();
    // A few groups sit one pixel lower when laid out on their own page. Every window is laid out
    // as on the page a new instance opens on (the morph page), whatever page is shown: a window
    // reopened on another page must look exactly like the one that was closed.
    static int layoutShift (int page) { return page == 0 ? 1 : 0; }

    void setUpPageTabs();
    void layOutPageTabs();
    void setUpStepPage();
    void layOutStepPage();
    void setUpSettingsPage();
    void layOutSettingsPage();
    void setUpVelocityAndQuantiser();
    void layOutVelocityAndQuantiser();
    void setUpSequenceLists();
    void layOutSequenceLists();
    void setUpEuclideanPage();
    void layOutEuclideanPage();
    void setUpModeSettingsPage();
    void layOutModeSettingsPage();
    void setUpPatternMatchPage();
    void layOutPatternMatchPage();
    void setUpSubsetsPage();
    void layOutSubsetsPage();
    void setUpSubsetSequencer();
    void layOutSubsetSequencer();
    void setUpFooterLists();
    void layOutFooterLists();
    void setUpABSequence();
    // The unbound controls that steer the morph keep their values in the instance's state: the
    // window is built showing them, every change is written back, and closing writes back what
    // code changed silently.
    void showSteeringControls (bool togglesOnly);
    void followSteeringControls();
    void rememberSteeringControls();
    void layOutABSequence();
    void refitABIndicator();
    void setUpPresetsPage();
    void layOutPresetsPage();

    // Presets page pieces.
    void PreparePresetFolders();
    void showCommandResult (tarvelin::presets::FamilyId family, const tarvelin::presets::CommandResult& result);
    void rememberPresetPage();
    void applyPresetText (tarvelin::presets::FamilyId family, const std::string& text);
    void takeLoadedPattern (const tarvelin::patterns::DrawnPattern& cells);

    // Subsets page pieces.
    tarvelin::patterns::SubsetsPageControls subsetsPageControls();
    tarvelin::patterns::RhythmVector sequencer1Vector();
    tarvelin::patterns::SubsetEntry sequencer1Entry();
    void followVector (const tarvelin::patterns::Sequencer1Request&);
    void sequencer1Changed();
    void takeFirstRunSubsetsVectors();
    void subsetsViewChosen();
    void showSubsetSequence (bool notify);
    void showSubsetPlayState();
    void stopSubsetSequencer();
    void loadSelectedSubsetEntry();
    void stepSubsetSequence();
    void paintVectorMapPanel (juce::Graphics&);
    void paintSubsetsPage (juce::Graphics&);
    void paintVectorMap (juce::Graphics&);
    void vectorMapPointerMoved (int x, int y);
    void vectorMapPressed (int x, int y);
    void vectorMapReleased();

    // Pattern-match page pieces.
    void followCustomPatternButton();
    void setCustomPatternMuted (bool muted);
    void fitSequencersToPattern (int masterLoopId, tarvelin::patterns::PatternMatchSpeeds speeds);
    void applyMatchedSettings (int sequencer, const std::optional<tarvelin::patterns::EuclideanSettings>& record);
    void clearDrawnPattern();
    void publishUserPatternWords (const tarvelin::patterns::UserPatternWords& words);
    void publishDrawnPatternForLoop();
    void publishUserPatternSwitch();
    void refreshPatternMatchStatus();
    void paintPatternMatchPage (juce::Graphics&);
    void paintRhythmPad (juce::Graphics&);
    void takeRhythmPadClick();
    void rhythmPadPointerMoved (int x, int y);
    void rhythmPadPressed (int x, int y);
    void rhythmPadDragged (int x, int y);
    void rhythmPadReleased();

    // Step page handlers.
    void pitchChanged (int step);
    void windowPitchChanged (int octaves, int step);
    void copyToWindowSliders (int octaves, int step, int value);
    void followPitch (int step, int pitch);
    void showWindowView (int octaves);
    void showFlagRow (int row);
    void realiseIfUnlocked();
    void pitchCurveDragged (int x, int y);
    bool isBeingDragged (const juce::Component& control) const { return draggedControl == &control; }
    void trackDrags (juce::Slider& control);

    // Sequencer-settings handlers that keep the step size legal.
    void applyStepSize (int stepSize);
    void masterLoopChanged();
    void refreshSettingReadouts();
    void paintSettingsCaptions (juce::Graphics&);
    void shortenSettingCaptions();

    // Euclidean page handlers and the loop length.
    juce::ComboBox& euclideanList (const char* stem, int n);   // "<stem><n>Combo"
    bool& euclideanChanged (int n);                            // Euclidean_Changed_<n>
    void euclideanSettingChanged (int n);
    void keepPulsesBelowLength (int n);
    void keepOffsetWithinLength (int n);
    tarvelin::patterns::EuclideanSettings euclideanSettingsFromControls (int n);
    void changeEuclid (int n);
    tarvelin::patterns::LoopLengthInputs loopLengthInputsFromControls();
    void refreshLoopLength();
    bool anyEuclideanSequencerActive();
    void applyControlReset (const tarvelin::patterns::ControlReset&);

    // Paint pass pieces.
    void publishLoopLength();
    void paintStepViewerCaptions (juce::Graphics&);
    void paintStepViewer (juce::Graphics&);
    void runDeferredWork();
    void viewerChanged();
    void paintStepPageTexts (juce::Graphics&);
    void paintStepPageGuideLines (juce::Graphics&);
    void refreshRowSelectors();
    void applySettingsOverlay();
    void paintVersionLine (juce::Graphics&);

    // Morph page pieces.
    void setUpMorphPage();
    void layOutMorphPage();
    void setUpMorphDrivers();
    void padXChanged();
    void padYChanged();
    void runMorphTick();
    void showPadReadouts();
    void moveIndicatorToPad();
    void paintMorphPage (juce::Graphics&);
    void paintPatchCircles (juce::Graphics&);
    void paintMorphIndicator (juce::Graphics&);
    void startMorphPageFirstRun();
    void finishMorphPageFirstRun (bool generated);
    void morphPagePressed (int x, int y);
    void morphPageDragged (int x, int y);
    void morphPageReleased (int x, int y);
    void selectPatchFromCircle (int patch);
    void arpeggiatorTwoChanged();

    void runFirstRunInitialisation();
    void switchPagesFromTabs();
    void lightCurrentPageTab();
    void showPage (int page);

    // Fills the process's relation tables from the built-in text, unless another instance has.
    void Subsets_Internal (int);

    void generateStartingPatches();
    void takeRestoredSettingsAsPatchA();

    bool controlsSetUp = false;

    // True while the constructor runs: the attachments pull every bound control to its parameter
    // then, and a handler that corrected another control would change a parameter just because
    // the window opened. Handlers only refresh read-outs and views until it clears.
    bool openingWindow = true;

    // True while a full preset is applied: its settings come back as saved, so a handler does not
    // make one follow another (the master loop the metre would pick).
    bool applyingFullPreset = false;

    // The slider the user is dragging, if any: only a change made by the hand on a slider is
    // copied to the /P/ steps. Changes from the host, a recall or a morph are not.
    const juce::Component* draggedControl = nullptr;

    // What the subsets page's texts were last written from in this window.
    std::optional<tarvelin::patterns::VectorTextInputs> shownVectorTexts;
    std::optional<tarvelin::patterns::KMatrixInputs> shownKMatrixTexts;
    // True while the editor itself moves the pad sliders (animation, a drag of the indicator): only
    // then, or under the user's hand, does a pad slider keep to the triangle. A host's value
    // (automation, a restored project) is taken as it is.
    bool padMovedByEditor = false;

    // The morph-mode buttons' states as their click handler last saw them. A click does not toggle
    // them, so a handler call that finds a state changed comes from the host or the radio group,
    // not from the user, and must not answer it.
    std::array<bool, 2> morphModesSeen {};
    void noteMorphModes();
    bool morph3DSelected();
    bool morphTuningShown();
    void showMorphModeCaption();
    void followMorphMode();

    // Drawn by the last paint of the Euclidean page; kept so tests can read what was drawn.
    tarvelin::patterns::StepViewerFrame viewerFrame;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarvelinProcessorEditor)
};
