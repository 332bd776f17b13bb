#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/HandoffAtomics.h"

class TarvelinProcessor;

class TarvelinProcessorEditor : public juce::AudioProcessorEditor,
                                private juce::Timer
{
public:
    TarvelinProcessorEditor (TarvelinProcessor&, juce::AudioProcessorValueTreeState&);
    ~TarvelinProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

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

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarvelinProcessorEditor)
};
