#pragma once

#include "editor/window/Feature.h"
#include "engine/HandoffAtomics.h"
#include "patterns/PitchTransforms.h"
#include "patterns/StepReadouts.h"

#include <functional>

namespace tarvelin::editor
{
// The step-sequencer page: 21 pitch steps in three views (full range, one and two octave
// windows), the parallel copy between /P/ steps, pitch drawing across the columns, the note
// names the engine plays, and the live colouring of the playing pitch and velocity steps.
class StepPage : public Feature
{
public:
    StepPage (WindowParts&, const CurrentPitchStep&, const CurrentVelocityStep&);

    // The ratchet row was switched on or off: the ratchet division list shows while ratchets are
    // in use, so the page's make-up changed. The window connects it to the page switch.
    std::function<void()> onRatchetRowChange;

    void setUp() override;
    void layOut() override;
    void show() override;
    void followPage() override;
    void paint (juce::Graphics&) override;
    void pointerDragged (int x, int y) override;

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
    // The same, unless the note names are locked.
    void realiseIfUnlocked();
    int realNoteValue (int pitch);
    patterns::PitchSettings pitchSettingsFromControls();
    void updateQuantised();

    // Live highlighting (deferred work of the paint pass).
    void SequencerLiveCheck();
    void VelocityLiveCheck();
    bool checkVelocityMute (int step);

private:
    void pitchChanged (int step);
    void windowPitchChanged (int octaves, int step);
    void copyToWindowSliders (int octaves, int step, int value);
    void followPitch (int step, int pitch);
    void showWindowView (int octaves);
    void showInWindow (int octaves, int step, const tarvelin::patterns::PitchWindow&);
    void fitToShownWindow (int step);
    bool draggingWindowSlider() const;
    void showFlagRow (int row);
    void pitchCurveDragged (int x, int y);
    bool isBeingDragged (const juce::Component& control) const { return draggedControl == &control; }
    void trackDrags (juce::Slider& control);

    void paintStepPageTexts (juce::Graphics&);
    void paintStepPageGuideLines (juce::Graphics&);
    void refreshRowSelectors();
    void applySettingsOverlay();

    const CurrentPitchStep& currentPitchStep;
    const CurrentVelocityStep& currentVelocityStep;

    // The slider the user is dragging, if any: only a change made by the hand on a slider is
    // copied to the /P/ steps. Changes from the host, a recall or a morph are not.
    const juce::Component* draggedControl = nullptr;
};
} // namespace tarvelin::editor
