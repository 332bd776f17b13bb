#pragma once

#include "editor/window/Feature.h"

namespace tarvelin::editor
{
class StepPage;
class EuclideanRhythms;
class PatternMatchPage;
class PageSwitch;

// The sequencer's settings: the "sequencer settings" page (step counts, path, step size, gate,
// swing and the rest), the velocity and quantiser block, the metre, master-loop and ratchet
// lists, and the settings page that chooses how the sequencer is driven.
class SequencerSettings : public Feature
{
public:
    // The note names follow the settings that change the notes played; the loop length follows
    // the settings it is made of; the processor gets the drawn pattern of a new master loop.
    SequencerSettings (WindowParts&, StepPage&, EuclideanRhythms&, PatternMatchPage&, PageSwitch&);

    void setUp() override;
    void layOut() override;
    void show() override;
    void paint (juce::Graphics&) override;
    void followPage() override { showMorphTab(); }

    // The master loop changed: the loop length and the viewer follow (the processor applies its
    // own master loop to the drawn pattern).
    void masterLoopChanged();
    // Reconciles the drive mode with morphing and the step viewer, and colours each sequencer's
    // caption by its activity type. Deferred to the paint pass.
    void viewerChanged();
    // Whether the drive modes leave room for morphing; where they do not, morphing and the
    // animation (with its parameter) go off and the "sequence morph" tab follows the page.
    // Run by `viewerChanged`, and at once whenever a mode or the animation changes.
    bool modesAllowMorphing();
    void reconcileModesWithMorphing();
    void showMorphTab();

private:
    void setUpSettingsPage();
    void layOutSettingsPage();
    void setUpVelocityAndQuantiser();
    void layOutVelocityAndQuantiser();
    void setUpSequenceLists();
    void layOutSequenceLists();
    void setUpModeSettingsPage();
    void layOutModeSettingsPage();

    // Handlers that keep the step size legal.
    void applyStepSize (int stepSize);
    void arpeggiatorTwoChanged();
    void refreshSettingReadouts();
    void paintSettingsCaptions (juce::Graphics&);
    void shortenSettingCaptions();

    StepPage& pitchSteps;
    EuclideanRhythms& rhythms;
    PatternMatchPage& matcher;
    PageSwitch& pageSwitch;
};
} // namespace tarvelin::editor
