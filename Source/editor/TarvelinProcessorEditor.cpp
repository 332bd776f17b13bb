#include "editor/TarvelinProcessorEditor.h"

#include "editor/euclidean/EuclideanRhythms.h"
#include "editor/morph/PatchesAndMorphing.h"
#include "editor/patternmatch/PatternMatchPage.h"
#include "editor/presets/PresetsPage.h"
#include "editor/randomiser/RandomiserAndEdits.h"
#include "editor/settings/SequencerSettings.h"
#include "editor/steps/StepPage.h"
#include "editor/subsets/SubsetsPage.h"
#include "editor/window/PageSwitch.h"
#include "editor/RememberedControls.h"
#include "editor/window/WindowParts.h"
#include "patterns/ConstantTables.h"
#include "patterns/StepReadouts.h"
#include "plugin/TarvelinProcessor.h"

using tarvelin::editor::addOrder;

TarvelinProcessorEditor::TarvelinProcessorEditor (TarvelinProcessor& p, juce::AudioProcessorValueTreeState& vts)
    : AudioProcessorEditor (&p),
      ControlAccess (controls),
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
    buildFeatures();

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

    // Every feature brings its controls up to date from the instance. The settings come first:
    // their lists decide the loop the page switch and the step page's views depend on.
    settings->show();
    pageSwitch->page_Visibility();
    const std::vector<tarvelin::editor::Feature*> shownAfterThePageSwitch { steps.get(), rhythms.get(), subsets.get(),
                                                                            matcher.get(), pageSwitch.get(), patches.get() };
    for (auto* feature : shownAfterThePageSwitch)
        feature->show();
    parts->openingWindow = false;
}

// Each feature is built with the features it calls, so none is built before what it needs.
void TarvelinProcessorEditor::buildFeatures()
{
    using namespace tarvelin::editor;
    parts = std::make_unique<WindowParts> (*this, controls, state);
    auto& w = *parts;
    steps = std::make_unique<StepPage> (w, currentPitchStep, currentVelocityStep);
    rhythms = std::make_unique<EuclideanRhythms> (w, *steps, static_cast<TarvelinProcessor&> (processor).loopIncludesPitch);
    pageSwitch = std::make_unique<PageSwitch> (w);
    subsets = std::make_unique<SubsetsPage> (w, *rhythms);
    matcher = std::make_unique<PatternMatchPage> (w, *rhythms, *subsets,
                                                  UserPatternHandOff { userPattern_Active,
                                                                       { &userPattern_1.sharedValue, &userPattern_2.sharedValue,
                                                                         &userPattern_3.sharedValue, &userPattern_4.sharedValue,
                                                                         &userPattern_5.sharedValue, &userPattern_6.sharedValue } });
    settings = std::make_unique<SequencerSettings> (w, *steps, *rhythms, *matcher, *pageSwitch);
    patches = std::make_unique<PatchesAndMorphing> (w, *steps, *rhythms, *pageSwitch, *settings);
    randomiser = std::make_unique<RandomiserAndEdits> (w, *steps, *subsets, *patches);
    presetPage = std::make_unique<PresetsPage> (w, *subsets, *matcher, *patches);
    remembered = std::make_unique<RememberedControls> (w, *patches);

    steps->onRatchetRowChange = [this] { pageSwitch->page_Visibility(); };

    // The Euclidean sequencers announce what the morph and the subsets page follow.
    rhythms->listeners.onLoopLengthChange = [this] { patches->refitABIndicator(); };
    rhythms->listeners.onSequencer1Change = [this] { subsets->sequencer1Changed(); };
    rhythms->listeners.onSequencer1Drawn = [this] { subsets->Load_Base_Vector (2); };

    pageSwitch->setFollowers ({ patches.get(), steps.get(), settings.get() });
    features = { steps.get(), settings.get(), rhythms.get(), matcher.get(), subsets.get(),
                 patches.get(), randomiser.get(), presetPage.get(), pageSwitch.get() };
    pointerFeatures = { patches.get(), steps.get(), subsets.get(), matcher.get() };
}

TarvelinProcessorEditor::~TarvelinProcessorEditor()
{
    // No tick may reach a half-destroyed editor.
    stopTimer();
    remembered->windowClosing();
    presetPage->windowClosing();
}

//==============================================================================
void TarvelinProcessorEditor::resized()
{
    if (! controlsSetUp)
    {
        controlsSetUp = true;
        setUpControls();
    }
    for (auto* feature : features)
        feature->layOut();
}

void TarvelinProcessorEditor::setUpControls()
{
    // The remembered toggles first: a handler that tracks a toggle's changes notes its state when
    // it is assigned.
    remembered->showSteeringControls (true);
    for (auto* feature : features)
        feature->setUp();
    // All of them once the lists have their items and the sliders their ranges.
    remembered->showSteeringControls (false);
    remembered->followSteeringControls();
}

//==============================================================================
void TarvelinProcessorEditor::paint (juce::Graphics& g)
{
    rhythms->publishLoopLength();
    matcher->publishUserPatternSwitch();

    if (state.First_Run)
    {
        runFirstRunInitialisation();
    }
    else
    {
        if (state.restoredStatePending.exchange (false))
            randomiser->takeRestoredSettingsAsPatchA();
        pageSwitch->switchPagesFromTabs();
    }

    runDeferredWork();
    matcher->refreshPatternMatchStatus();

    g.fillAll (juce::Colour (0xff323e55));
    g.setColour (juce::Colour (0xff323e55));
    settings->paint (g);
    steps->paint (g);
    rhythms->paint (g);
    paintVersionLine (g);
    patches->paint (g);
    subsets->paint (g);
    presetPage->paint (g);
    matcher->paint (g);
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
        settings->viewerChanged();
        state.viewerChanged_Active = false;
    }
    if (state.sliderToMouse_Activate)
    {
        patches->moveIndicatorToPad();
        state.sliderToMouse_Activate = false;
    }
    if (state.SequencerLiveCheck_Active)
    {
        steps->SequencerLiveCheck();
        state.SequencerLiveCheck_Active = false;
    }
    if (state.AutoMorph_AB_LiveCheck_Active)
    {
        patches->AutoMorph_AB_LiveCheck();
        state.AutoMorph_AB_LiveCheck_Active = false;
    }
    if (state.VelocityLiveCheck_Active)
    {
        steps->VelocityLiveCheck();
        state.VelocityLiveCheck_Active = false;
    }
    if (state.updateQuantised_Active)
    {
        steps->updateQuantised();
        state.updateQuantised_Active = false;
    }
    if (state.GenerateSubsetLink_Active)
    {
        subsets->AutoGenerateSubsetLinks();
        state.GenerateSubsetLink_Active = false;
    }
}

void TarvelinProcessorEditor::runFirstRunInitialisation()
{
    // Open on the morph page.
    pageButton (0).setToggleState (true, juce::sendNotification);
    state.showOnlyPage (0);
    pageSwitch->page_Visibility();

    // The generated patches load sequencer 1's rhythm as the base vector, which reads the tables.
    subsets->Subsets_Internal (0);

    // A host that restored a project has already put its settings in place: they become patch A
    // as they are. Only an instance that starts from nothing gets generated patches.
    const bool restored = state.restoredStatePending.exchange (false);
    if (restored)
    {
        randomiser->takeRestoredSettingsAsPatchA();
        state.startingPatches = tarvelin::EditorState::StartingPatches::takenFromRestoredState;
    }
    else
    {
        patches->startMorphPageFirstRun();
        randomiser->generateStartingPatches();
        state.startingPatches = tarvelin::EditorState::StartingPatches::generated;

        // A fresh instance starts on a master loop of 16 steps, and the pattern page's clear
        // button as "generate random".
        button ("Random_PatternButton").setToggleState (true, juce::dontSendNotification);
        if (auto& masterLoop = combo ("masterLoopCombo"); masterLoop.getSelectedId() != 17)
        {
            parts->setBoundCombo (masterLoop, 17);
            settings->masterLoopChanged();
        }
    }
    patches->finishMorphPageFirstRun (! restored);

    rhythms->LowestCommonMultiple();
    // The status line starts as "no match yet".
    state.Pattern_Match_Percentage = 0;
    state.Pattern_Match_Running = true;

    subsets->takeFirstRunSubsetsVectors();

    state.First_Run = false;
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

    // The subset sequence moves on with the engine's master loop; the morph runs its drivers.
    for (auto* feature : features)
        feature->tick();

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
    for (auto* feature : pointerFeatures)
        feature->pointerMoved (e.x, e.y);
}

void TarvelinProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    for (auto* feature : pointerFeatures)
        feature->pointerPressed (e.x, e.y);
    repaint();
}

void TarvelinProcessorEditor::mouseDrag (const juce::MouseEvent& e)
{
    for (auto* feature : pointerFeatures)
        feature->pointerDragged (e.x, e.y);
}

void TarvelinProcessorEditor::mouseUp (const juce::MouseEvent& e)
{
    for (auto* feature : pointerFeatures)
        feature->pointerReleased (e.x, e.y);
}
