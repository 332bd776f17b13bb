#pragma once

#include <atomic>

#include "editor/window/Feature.h"
#include "engine/HandoffAtomics.h"
#include "patterns/EuclideanRhythm.h"
#include "patterns/LoopLength.h"
#include "patterns/StepViewer.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace tarvelin::editor
{
class StepPage;

// The four Euclidean rhythm sequencers, the loop length they make with the pitch steps, and the
// step viewer that draws what the engine plays over the loop.
class EuclideanRhythms : public Feature
{
public:
    // The viewer shades the velocity steps the step page mutes; the processor gets the "Include
    // Pitch" choice, which no parameter holds, and makes its loop length from its parameters.
    EuclideanRhythms (WindowParts&, StepPage&, std::atomic<bool>& loopIncludesPitch);

    // What the rest of the window follows. The window connects them once both sides are built.
    struct Listeners
    {
        std::function<void()> onLoopLengthChange; // a new loop length was computed
        std::function<void()> onSequencer1Change; // sequencer 1 changed by hand, the host or code
        std::function<void()> onSequencer1Drawn; // the viewer drew sequencer 1's rhythm anew
    };
    Listeners listeners;

    void setUp() override;
    void layOut() override;
    void show() override;
    void paint (juce::Graphics&) override;

    // A setting of sequencer n changed: its viewer row is recomputed at the next paint.
    void euclideanSettingChanged (int n);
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
    // Shows sequencer n playing `settings`, or switched off with its other settings kept; each
    // moved control's handler then runs once.
    void applySettings (int n, const std::optional<patterns::EuclideanSettings>& settings);
    // Holds sequencer n's pulses below its length, as the engine plays them.
    void keepPulsesBelowLength (int n);
    // Brings the loop length and the viewer's width up to date.
    void publishLoopLength();
    // What the last paint drew in the step viewer (no columns while the viewer is off).
    const patterns::StepViewerFrame& stepViewerFrame() const { return viewerFrame; }

private:
    void setUpEuclideanPage();
    void layOutEuclideanPage();
    void keepOffsetWithinLength (int n);
    patterns::EuclideanSettings euclideanSettingsFromControls (int n);
    void changeEuclid (int n);
    patterns::LoopLengthInputs loopLengthInputsFromControls();
    void refreshLoopLength();
    bool anyEuclideanSequencerActive();
    void paintStepViewerCaptions (juce::Graphics&);
    void paintStepViewer (juce::Graphics&);

    StepPage& pitchSteps;
    std::atomic<bool>& loopIncludesPitch;

    // Drawn by the last paint of the Euclidean page; kept so tests can read what was drawn.
    patterns::StepViewerFrame viewerFrame;
};
} // namespace tarvelin::editor
