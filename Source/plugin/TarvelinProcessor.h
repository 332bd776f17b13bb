#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/StepEngine.h"
#include "parameters/ParameterTable.h"
#include "plugin/HostMidiWriter.h"
#include "state/EditorState.h"

#include <array>
#include <atomic>
#include <cstdint>

class TarvelinProcessor : public juce::AudioProcessor
{
public:
    // Hand-off atomics. The audio thread writes the first seven, the editor's message thread the
    // other seven; each side only stores, the other only loads. All start at 0.0, which every
    // reader understands (loop length 0 = 256 steps, switch 0 = off, words 0 = no steps).
    // The loop length for Master Loop "Off" is the engine's own, made from the parameters at its
    // steps, so the loop a host's change makes is the same with the window open or closed.
    std::atomic<float> ppqStepPosition { 0.0f };
    std::atomic<float> clockMasterValue { 0.0f };
    std::atomic<float> loopMasterValue { 0.0f };
    std::atomic<float> pitchStepValue { 0.0f };
    std::atomic<float> velocityStepValue { 0.0f };
    std::atomic<float> bpmValue { 0.0f };
    std::atomic<float> lcmValue { 0.0f };
    std::atomic<float> userPatternActiveValue { 0.0f };
    std::atomic<float> userPatternValue1 { 0.0f };
    std::atomic<float> userPatternValue2 { 0.0f };
    std::atomic<float> userPatternValue3 { 0.0f };
    std::atomic<float> userPatternValue4 { 0.0f };
    std::atomic<float> userPatternValue5 { 0.0f };
    std::atomic<float> userPatternValue6 { 0.0f };

    // The Euclidean page's "Include Pitch" choice, which no parameter holds: whether the pitch
    // cycle joins the loop length. Written by the editor, read by the engine at its steps.
    std::atomic<bool> loopIncludesPitch { false };

    TarvelinProcessor();
    ~TarvelinProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock; // the double-precision one keeps the framework's default
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlockBypassed;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    juce::AudioProcessorValueTreeState apvts;

    // The current value of parameter i of the table, in its own range; the engine clamps what it
    // reads, since a host may hand anything to a parameter.
    float parameterValue (int index) const noexcept { return rawValues[(size_t) index]->load(); }

    // The settings the engine played its last step with, as whole numbers and flags, so tests
    // and tools can compare them with what the editor shows. Read only between blocks.
    const tarvelin::StepSnapshot& playedSettings() const noexcept { return engine.snapshot(); }

    // The seed humanise and the random path draw from. A project brings its own; tools and tests
    // that compare two instances give both the same. Message thread; the engine takes it at its
    // next block.
    void setRandomSeed (std::uint64_t seed) noexcept { randomSeed.store (seed); }

    // The editor's state for this instance: pages, flags, patches and the rest. It lives as long
    // as the processor, so closing the window loses nothing and two instances never share it.
    tarvelin::EditorState& getEditorState() noexcept { return *editorState; }

private:
    // Parameter values in table order, as a saved state restores them.
    using ParameterValues = std::array<float, tarvelin::numParameters>;
    ParameterValues restoredValues (const juce::XmlElement& state) const;

    // One pointer per parameter, in table order, cached at construction.
    std::array<std::atomic<float>*, tarvelin::numParameters> rawValues {};

    // The step sequencer. Only processBlock runs it, on the audio thread; it talks to the editor
    // through the hand-off atomics above.
    tarvelin::StepEngine engine { tarvelin::HandoffChannels { ppqStepPosition, clockMasterValue, loopMasterValue,
                                                               pitchStepValue, velocityStepValue, bpmValue, lcmValue,
                                                               userPatternActiveValue, userPatternValue1, userPatternValue2,
                                                               userPatternValue3, userPatternValue4, userPatternValue5,
                                                               userPatternValue6 } };

    // The block's incoming MIDI as plain events, sized once so the audio thread never allocates.
    std::array<tarvelin::MidiEvent, 1024> incomingEvents {};

    HostMidiWriter midiOut;

    // Humanise and the random path draw from this instance's own seed, which is saved with the
    // project. Written on the message thread (construction, restore); the audio thread hands a
    // new value to the engine at the start of a block.
    std::atomic<std::uint64_t> randomSeed { 0 };
    static_assert (std::atomic<std::uint64_t>::is_always_lock_free);

    // Audio thread only: the seed the engine plays with, and whether the previous block was bypassed.
    std::uint64_t engineSeed = 0;
    bool bypassed = false;

    std::unique_ptr<tarvelin::EditorState> editorState = std::make_unique<tarvelin::EditorState>();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarvelinProcessor)
};

// Builds the 197 host parameters from the parameter table, in table order.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
