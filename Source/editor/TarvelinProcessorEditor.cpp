#include "PluginProcessor.h"
#include "patterns/RelationTable.h"
#include "patterns/StepReadouts.h"
#include "state/RelationTableText.h"
#include "state/SharedTables.h"

using tarvelin::editor::addOrder;
using tarvelin::editor::numberedName;

namespace
{
// A change from code is one complete gesture for the host, unless the user is dragging the
// control: then its attachment has a gesture open, and the change belongs inside it (a second
// begin/end would tell the host the edit ended at every move).
void setParameterAsOneGesture (juce::RangedAudioParameter& parameter, float value, bool insideOpenGesture = false)
{
    const float normalised = parameter.convertTo0to1 (value);
    if (parameter.getValue() == normalised)
        return;
    if (insideOpenGesture)
    {
        parameter.setValueNotifyingHost (normalised);
        return;
    }
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalised);
    parameter.endChangeGesture();
}
} // namespace

TarvelinProcessorEditor::TarvelinProcessorEditor (TarvelinProcessor& p, juce::AudioProcessorValueTreeState& vts)
    : AudioProcessorEditor (&p),
      current_PPQ_Position (p.ppqStepPosition),
      currentClockMaster (p.clockMasterValue),
      currentLoopMaster (p.loopMasterValue),
      currentPitchStep (p.pitchStepValue),
      currentVelocityStep (p.velocityStepValue),
      currentBPM (p.bpmValue),
      currentLCM (p.lcmValue),
      userPattern_Active (p.userPatternActiveValue),
      userPattern_1 (p.userPatternValue1),
      userPattern_2 (p.userPatternValue2),
      userPattern_3 (p.userPatternValue3),
      userPattern_4 (p.userPatternValue4),
      userPattern_5 (p.userPatternValue5),
      userPattern_6 (p.userPatternValue6),
      valueTreeState (vts),
      state (p.getEditorState())
{
    // The layout runs inside setSize, before any control is a child and before any attachment
    // exists: no handler can fire on a half-built window, and every bound control is then pulled
    // to its parameter by its attachment below.
    setSize (875, 550);
    startTimerHz (30);

    // The first child lies under everything; it carries no text and takes part in nothing.
    auto& spare1 = label ("Spare1Label");
    spare1.setText ({}, juce::dontSendNotification);
    spare1.setFont (juce::Font (12.0f));
    spare1.setBounds (50, 50, 100, 20);
    label ("Spare5Label").setText ("Invert", juce::dontSendNotification);

    for (const int index : addOrder())
    {
        const auto& spec = controls.spec (index);
        if (spec.attachBeforeAdding)
            controls.attach (index, valueTreeState);
        addAndMakeVisible (controls.component (index));
        if (! spec.attachBeforeAdding)
            controls.attach (index, valueTreeState);
    }

    // The lists get their starting items silently, so the work a first selection sets off runs
    // here, once per window (a host resize does not repeat it). The handlers hold back what would
    // move another setting while the window opens: opening never changes a parameter.
    refreshSettingReadouts();
    auto runListHandler = [this] (std::string_view name) {
        if (auto& list = combo (name); list.onChange != nullptr)
            list.onChange();
    };
    runListHandler ("MetreCombo");
    runListHandler ("masterLoopCombo");
    runListHandler ("stepSizeCombo");
    page_Visibility();
    runListHandler ("rangeValueCombo");
    // This window's viewer rows are recomputed from its lists at the first paint on the page.
    for (int n = 1; n <= 4; ++n)
        euclideanChanged (n) = true;
    // So are the subsets page's texts, which live in this window's labels.
    state.Do_Update_Page_5 = true;
    followCustomPatternButton();
    lightCurrentPageTab();
    showPadReadouts();
    openingWindow = false;
}

TarvelinProcessorEditor::~TarvelinProcessorEditor()
{
    // No tick may reach a half-destroyed editor.
    stopTimer();
    rememberSteeringControls();
    rememberPresetPage();
}

juce::TextButton& TarvelinProcessorEditor::pageButton (int page)
{
    return textButton (numberedName ("Page_", page, "Button"));
}

juce::Slider& TarvelinProcessorEditor::midiPitchSlider (int step)
{
    return slider (numberedName ("midiPitch", step, "Slider"));
}

//==============================================================================
void TarvelinProcessorEditor::setBoundToggle (juce::Button& toggleButton, bool on)
{
    // The control first: when the parameter then moves, its attachment finds the control already
    // there and stays quiet, so no handler runs.
    toggleButton.setToggleState (on, juce::dontSendNotification);
    if (auto* parameter = boundParameter (toggleButton))
        setParameterAsOneGesture (*parameter, on ? 1.0f : 0.0f);
}

void TarvelinProcessorEditor::setBoundSlider (juce::Slider& control, double value)
{
    auto* parameter = boundParameter (control);
    if (parameter == nullptr)
    {
        control.setValue (value, juce::dontSendNotification);
        return;
    }
    // Snap to the parameter's range and grid first, or the parameter would store a neighbouring
    // value and pull the slider (and its handler) after it.
    const float snapped = parameter->convertFrom0to1 (parameter->convertTo0to1 ((float) value));
    control.setValue (snapped, juce::dontSendNotification);
    setParameterAsOneGesture (*parameter, snapped, control.isMouseButtonDown());
}

int TarvelinProcessorEditor::wholeSettingOf (const juce::Slider& control)
{
    const auto id = control.getComponentID().upToLastOccurrenceOf ("Slider", false, false).toStdString();
    return tarvelin::wholeParameterValue (tarvelin::parameterIndex (id), control.getValue());
}

void TarvelinProcessorEditor::setBoundCombo (juce::ComboBox& list, int itemId)
{
    // An id the list does not hold would clear the selection and leave the parameter behind.
    if (list.indexOfItemId (itemId) < 0)
    {
        jassertfalse;
        return;
    }
    list.setSelectedId (itemId, juce::dontSendNotification);
    auto* parameter = boundParameter (list);
    const int position = list.getSelectedItemIndex();
    if (parameter == nullptr || position < 0)
        return;

    // A bound list stands for its parameter by item position, spread evenly over the range.
    const int items = list.getNumItems();
    const float normalised = items > 1 ? (float) position / (float) (items - 1) : 0.0f;
    setParameterAsOneGesture (*parameter, parameter->convertFrom0to1 (normalised));
}

//==============================================================================
void TarvelinProcessorEditor::resized()
{
    if (! controlsSetUp)
    {
        controlsSetUp = true;
        setUpControls();
    }
    layOutControls();
}

void TarvelinProcessorEditor::setUpControls()
{
    // The steering toggles first: a handler that tracks a toggle's changes notes its state when
    // it is assigned.
    showSteeringControls (true);
    setUpStepPage();
    setUpSettingsPage();
    setUpVelocityAndQuantiser();
    setUpSequenceLists();
    setUpEuclideanPage();
    setUpModeSettingsPage();
    setUpPatternMatchPage();
    setUpSubsetsPage();
    setUpMorphPage();
    setUpABSequence();
    setUpFooterLists();
    setUpPresetsPage();
    setUpPageTabs();
    // All of them once the lists have their items and the sliders their ranges.
    showSteeringControls (false);
    followSteeringControls();
}

void TarvelinProcessorEditor::layOutControls()
{
    layOutStepPage();
    layOutSettingsPage();
    layOutVelocityAndQuantiser();
    layOutSequenceLists();
    layOutEuclideanPage();
    layOutModeSettingsPage();
    layOutPatternMatchPage();
    layOutSubsetsPage();
    layOutMorphPage();
    layOutABSequence();
    layOutFooterLists();
    layOutPresetsPage();
    layOutPageTabs();
    shortenSettingCaptions();
}

//==============================================================================
void TarvelinProcessorEditor::paint (juce::Graphics& g)
{
    label ("LoopMasterLabel").setText ("Loop Master [" + juce::String (state.Loop_Master_Counter) + "]", juce::dontSendNotification);
    publishLoopLength();
    publishUserPatternSwitch();
    publishDrawnPatternForLoop();

    if (state.First_Run)
    {
        runFirstRunInitialisation();
    }
    else
    {
        if (state.restoredStatePending.exchange (false))
            takeRestoredSettingsAsPatchA();
        switchPagesFromTabs();
    }

    runDeferredWork();
    refreshPatternMatchStatus();

    g.fillAll (juce::Colour (0xff323e55));
    g.setColour (juce::Colour (0xff323e55));
    paintSettingsCaptions (g);
    paintStepPageTexts (g);
    paintStepViewerCaptions (g);
    paintVectorMapPanel (g);
    paintVersionLine (g);
    paintStepPageGuideLines (g);
    refreshRowSelectors();
    paintStepViewer (g);
    applySettingsOverlay();
    paintMorphPage (g);

    paintSubsetsPage (g);
    if (state.page_6 && tarvelin::sharedPresetLists().Create_DIRS)
        PreparePresetFolders();
    paintPatternMatchPage (g);
}

// Every page but the step viewer's, whose columns run under it.
void TarvelinProcessorEditor::paintVersionLine (juce::Graphics& g)
{
    g.setFont (10.0f);
    g.setColour (juce::Colour (0xffffffff));
    if (state.page_3)
        return;
    g.drawFittedText (juce::String (tarvelin::constants::releaseVersion) + " | " + juce::String (tarvelin::constants::copyright_License),
                      625, 27, 250, 25, juce::Justification::centred, 1);
}

// Work that handlers and the timer asked for since the last paint, once each, in a fixed order.
// A flag is cleared after its work, so a request the work raises for itself is dropped.
void TarvelinProcessorEditor::runDeferredWork()
{
    if (state.viewerChanged_Active)
    {
        viewerChanged();
        state.viewerChanged_Active = false;
    }
    if (state.sliderToMouse_Activate)
    {
        moveIndicatorToPad();
        state.sliderToMouse_Activate = false;
    }
    if (state.SequencerLiveCheck_Active)
    {
        SequencerLiveCheck();
        state.SequencerLiveCheck_Active = false;
    }
    if (state.AutoMorph_AB_LiveCheck_Active)
    {
        AutoMorph_AB_LiveCheck();
        state.AutoMorph_AB_LiveCheck_Active = false;
    }
    if (state.VelocityLiveCheck_Active)
    {
        VelocityLiveCheck();
        state.VelocityLiveCheck_Active = false;
    }
    if (state.updateQuantised_Active)
    {
        updateQuantised();
        state.updateQuantised_Active = false;
    }
    if (state.GenerateSubsetLink_Active)
    {
        AutoGenerateSubsetLinks();
        state.GenerateSubsetLink_Active = false;
    }
}

void TarvelinProcessorEditor::runFirstRunInitialisation()
{
    // Open on the morph page.
    pageButton (0).setToggleState (true, juce::sendNotification);
    state.showOnlyPage (0);
    page_Visibility();

    // The generated patches load sequencer 1's rhythm as the base vector, which reads the tables.
    Subsets_Internal (0);

    // A host that restored a project has already put its settings in place: they become patch A
    // as they are. Only an instance that starts from nothing gets generated patches.
    const bool restored = state.restoredStatePending.exchange (false);
    if (restored)
    {
        takeRestoredSettingsAsPatchA();
        state.startingPatches = tarvelin::EditorState::StartingPatches::takenFromRestoredState;
    }
    else
    {
        startMorphPageFirstRun();
        generateStartingPatches();
        state.startingPatches = tarvelin::EditorState::StartingPatches::generated;

        // A fresh instance starts on a master loop of 16 steps, and the pattern page's clear
        // button as "generate random".
        button ("Random_PatternButton").setToggleState (true, juce::dontSendNotification);
        if (auto& masterLoop = combo ("masterLoopCombo"); masterLoop.getSelectedId() != 17)
        {
            setBoundCombo (masterLoop, 17);
            masterLoopChanged();
        }
    }
    finishMorphPageFirstRun (! restored);

    LowestCommonMultiple();
    // The status line starts as "no match yet".
    state.Pattern_Match_Percentage = 0;
    state.Pattern_Match_Running = true;

    takeFirstRunSubsetsVectors();

    state.First_Run = false;
}

// Parses the built-in relation table into the tables the subsets page reads. The parse is done
// once per process: the tables never change, so every later instance shares the first one's.
void TarvelinProcessorEditor::Subsets_Internal (int)
{
    auto& shared = tarvelin::processWideData();
    if (shared.relationTables == nullptr)
        shared.relationTables = std::make_shared<const tarvelin::RelationTables> (
            tarvelin::parseRelationTable (tarvelin::Data_Set_Internal()));
}

//==============================================================================
// Every tick ends by asking for a paint, and the paint pass is where a clicked tab takes effect.
void TarvelinProcessorEditor::timerCallback()
{
    // The engine's counters, each read once. The A/B sequence follows the song position, so a
    // jump of the transport jumps it too; the step viewer marks the column of the engine's clock.
    using tarvelin::patterns::wholeToward0;
    state.TimeNow = wholeToward0 (currentClockMaster.sharedValue.load());
    state.Current_PPQ = wholeToward0 (current_PPQ_Position.sharedValue.load());
    state.Loop_Master_Counter = wholeToward0 (currentLoopMaster.sharedValue.load());

    // The subset sequence moves on with the engine's master loop.
    stepSubsetSequence();
    runMorphTick();

    // 1-based clock; 0 before it runs, which marks no column. The viewer takes the sequencers'
    // rows into its composite streams again, and the playing steps are recoloured, on the paint
    // this tick asks for, whether or not the host plays.
    state.ER_Counter = state.TimeNow > 0 ? state.TimeNow - 1 : -1;
    state.StepViewChanged = 1;
    repaint();
    state.SequencerLiveCheck_Active = true;
    state.VelocityLiveCheck_Active = true;
    state.AutoMorph_AB_LiveCheck_Active = true;
}

// The pointer on the window's own background (presses on a control go to the control).
void TarvelinProcessorEditor::mouseMove (const juce::MouseEvent& e)
{
    vectorMapPointerMoved (e.x, e.y);
    rhythmPadPointerMoved (e.x, e.y);
}

void TarvelinProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    morphPagePressed (e.x, e.y);
    repaint();
    vectorMapPressed (e.x, e.y);
    rhythmPadPressed (e.x, e.y);
}

void TarvelinProcessorEditor::mouseDrag (const juce::MouseEvent& e)
{
    morphPageDragged (e.x, e.y);
    pitchCurveDragged (e.x, e.y);
    rhythmPadDragged (e.x, e.y);
}

void TarvelinProcessorEditor::mouseUp (const juce::MouseEvent& e)
{
    vectorMapReleased();
    morphPageReleased (e.x, e.y);
    rhythmPadReleased();
}
