#pragma once

#include "editor/window/Feature.h"
#include "morph/MorphSettings.h"
#include "morph/Patch.h"

#include <array>

namespace tarvelin::editor
{
class StepPage;
class EuclideanRhythms;
class PageSwitch;
class SequencerSettings;

// Patches A, B and C and the morphing between them: the three patch circles and the triangle
// pad with its indicator, storing and recalling a patch, the A/B and triangle morphs and their
// animation, and the automatic A/B sequence.
class PatchesAndMorphing : public Feature
{
public:
    // A recall or a morph sets the pitch steps through the step page and tells the Euclidean
    // sequencers which settings moved; a change of morph mode shows or hides the tuning controls;
    // the drive modes decide whether the animation may run.
    PatchesAndMorphing (WindowParts&, StepPage&, EuclideanRhythms&, PageSwitch&, SequencerSettings&);

    void setUp() override;
    void layOut() override;
    void show() override;
    void followPage() override;
    void paint (juce::Graphics&) override;
    void tick() override;
    void pointerPressed (int x, int y) override;
    void pointerDragged (int x, int y) override;
    void pointerReleased (int x, int y) override;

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
    // The letters' colours, patch A, B, C in the row and then at the triangle's corners.
    std::array<juce::Colour, 6> patchLetterColours();
    // One morph pass for `state.Pathway_2`: 0 the A/B morph, 1 the triangle morph.
    void Morph_Sequencer_States();
    // The pad stands at (padX, padY): the indicator follows when the point lies in the triangle,
    // and the triangle morph runs there while "Morph Mode" is on and no single patch is selected.
    void Indicator_Moving (double padX, double padY);
    morph::FieldValues shownPatchValues();
    morph::MorphSettings morphSettingsFromControls();
    void showPatchValues (const morph::FieldValues& values);
    // Moves the indicator to where the pad sliders stand.
    void moveIndicatorToPad();

    // One step of the A/B sequence at the song position the timer last read.
    void AutoMove2D();
    void AutoMorph_AB_LiveCheck();
    // The A/B sequence's progress indicator spans the used part of the target row.
    void refitABIndicator();

    // A fresh instance's first paint: the pad and circles start before the starting patches are
    // drawn, and finish after.
    void startMorphPageFirstRun();
    void finishMorphPageFirstRun (bool generated);

private:
    void setUpMorphPage();
    void layOutMorphPage();
    void setUpMorphDrivers();
    void setUpABSequence();
    void layOutABSequence();
    void padXChanged();
    void padYChanged();
    void runMorphTick();
    void showPadReadouts();
    void paintMorphPage (juce::Graphics&);
    void paintPatchCircles (juce::Graphics&);
    void paintMorphIndicator (juce::Graphics&);
    void morphPagePressed (int x, int y);
    void morphPageDragged (int x, int y);
    void morphPageReleased (int x, int y);
    void selectPatchFromCircle (int patch);
    void colourPatchLetters();

    // The morph-mode buttons' states as their click handler last saw them. A click does not toggle
    // them, so a handler call that finds a state changed comes from the host or the radio group,
    // not from the user, and must not answer it.
    std::array<bool, 2> morphModesSeen {};
    void noteMorphModes();
    bool morph3DSelected();
    bool morphTuningShown();
    void showMorphModeCaption();
    void followMorphMode();

    StepPage& pitchSteps;
    EuclideanRhythms& rhythms;
    PageSwitch& pageSwitch;
    SequencerSettings& driveModes;

    // True while the editor itself moves the pad sliders (animation, a drag of the indicator): only
    // then, or under the user's hand, does a pad slider keep to the triangle. A host's value
    // (automation, a restored project) is taken as it is.
    bool padMovedByEditor = false;
};
} // namespace tarvelin::editor
