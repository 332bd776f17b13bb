#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/ControlAccess.h"
#include "editor/EditorControls.h"
#include "engine/HandoffAtomics.h"
#include "state/EditorState.h"

#include <memory>
#include <vector>

class TarvelinProcessor;

namespace tarvelin::editor
{
class WindowParts;
class Feature;
class PageSwitch;
class RememberedControls;
class StepPage;
class SequencerSettings;
class EuclideanRhythms;
class PatternMatchPage;
class SubsetsPage;
class PatchesAndMorphing;
class RandomiserAndEdits;
class PresetsPage;
} // namespace tarvelin::editor

// The plug-in window: 875 x 550, eight pages chosen by tab buttons.
//
// The window is a shell. It owns the 609 controls (built from one table, editor/ControlTable.h),
// the page tabs, the 30 Hz timer and the order of the paint pass, and routes the pointer; what
// the controls do belongs to the features (one class each under Source/editor), which the window
// builds with the controls, the instance's state and the features each one calls.
//
// Controls. Each control's component ID is its member name ("midiPitch5Slider", "Page_3Button").
// Code reaches a control by that name through the typed accessors below (`slider
// ("midiPitch5Slider")`, `combo ("masterLoopCombo")`), or through the family accessors of
// `controls` (`controls.midiPitchSlider (n)`). A name that is not in the table asserts.
//
// State. The window keeps nothing that must outlive it: pages, flags, patches and the rest live
// in the processor's EditorState (`state`), the settings in the parameters.
class TarvelinProcessorEditor : public juce::AudioProcessorEditor,
                                public tarvelin::editor::ControlAccess,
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

private:
    // Declared before the controls, so the controls (whose handlers call the features) go first.
    std::unique_ptr<tarvelin::editor::WindowParts> parts;
    std::unique_ptr<tarvelin::editor::StepPage> steps;
    std::unique_ptr<tarvelin::editor::EuclideanRhythms> rhythms;
    std::unique_ptr<tarvelin::editor::PageSwitch> pageSwitch;
    std::unique_ptr<tarvelin::editor::SubsetsPage> subsets;
    std::unique_ptr<tarvelin::editor::PatternMatchPage> matcher;
    std::unique_ptr<tarvelin::editor::SequencerSettings> settings;
    std::unique_ptr<tarvelin::editor::PatchesAndMorphing> patches;
    std::unique_ptr<tarvelin::editor::RandomiserAndEdits> randomiser;
    std::unique_ptr<tarvelin::editor::PresetsPage> presetPage;
    std::unique_ptr<tarvelin::editor::RememberedControls> remembered;
    // Every feature, in the order each is set up and laid out.
    std::vector<tarvelin::editor::Feature*> features;
    // The features the pointer reaches, in the order they are told.
    std::vector<tarvelin::editor::Feature*> pointerFeatures;

public:
    tarvelin::editor::EditorControls controls;

    // What every feature shares, the bound setters among it.
    tarvelin::editor::WindowParts& windowParts() { return *parts; }

    // The window's features, for tests and tools that drive one directly.
    tarvelin::editor::PageSwitch& pages() { return *pageSwitch; }
    tarvelin::editor::StepPage& stepPage() { return *steps; }
    tarvelin::editor::SequencerSettings& sequencerSettings() { return *settings; }
    tarvelin::editor::EuclideanRhythms& euclidean() { return *rhythms; }
    tarvelin::editor::PatternMatchPage& patternMatchPage() { return *matcher; }
    tarvelin::editor::SubsetsPage& subsetsPage() { return *subsets; }
    tarvelin::editor::PatchesAndMorphing& patchesAndMorphing() { return *patches; }
    tarvelin::editor::RandomiserAndEdits& randomiserAndEdits() { return *randomiser; }
    tarvelin::editor::PresetsPage& presets() { return *presetPage; }

private:
    void timerCallback() override;

    void buildFeatures();
    // Set-up that must happen once per window (texts, items, initial states, handlers): a second
    // run would double every list and put every control back to its starting state.
    void setUpControls();
    void runDeferredWork();
    void runFirstRunInitialisation();
    void paintVersionLine (juce::Graphics&);

    bool controlsSetUp = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarvelinProcessorEditor)
};
