#include "PluginProcessor.h"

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
      valueTreeState (vts)
{
    setSize (875, 550);
    startTimerHz (30);
}

TarvelinProcessorEditor::~TarvelinProcessorEditor()
{
    stopTimer();
}

void TarvelinProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void TarvelinProcessorEditor::resized() {}

void TarvelinProcessorEditor::timerCallback() {}
