#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace tarvelin
{
// One short MIDI message at a sample of the block.
struct MidiEvent
{
    int sample = 0;
    std::uint8_t bytes[3] {};
    int size = 0;
};

// A read-only run of the block's incoming events.
struct MidiEventSpan
{
    const MidiEvent* data = nullptr;
    std::size_t size = 0;

    const MidiEvent* begin() const noexcept { return data; }
    const MidiEvent* end() const noexcept { return data + size; }
};

// What the host tells the engine about one audio block.
struct BlockInput
{
    int numSamples = 0;
    double sampleRate = 0.0;
    bool hasPlayHead = false;
    bool isPlaying = false;
    bool hasBpm = false;
    double bpm = 0.0;
    bool hasPpq = false;
    double ppq = 0.0;           // block start in quarter notes
    MidiEventSpan midi;
};

// A step the engine ran in a block: its index on the song's step grid and what it did.
struct StepRecord
{
    std::int64_t index = 0;     // boundary index: the step starts at index x step length
    int sample = 0;             // first sample at or after the boundary
    std::int64_t clock = 0;     // clock counter within the master loop
    std::int64_t loop = 0;      // master-loop pass
    int trigger = 0;            // 24 pitch only, 36 pitch and rhythm, 48 rhythm only, 60 rest
    int pitchStep = 0;
    int velocityStep = 0;
    int note = -1;              // the note that sounds, -1 for a silent step
    int velocity = 0;
};

// The engine's answer for one block. Events are sorted by sample and lie inside the block.
struct BlockOutput
{
    static constexpr int eventCapacity = 10240;
    static constexpr int stepCapacity = 256;

    // Stopped with a step boundary in the block: the incoming events go out unchanged, and the
    // events below are added to them.
    bool passThrough = false;

    std::array<MidiEvent, eventCapacity> events {};
    int numEvents = 0;

    std::array<StepRecord, stepCapacity> steps {};
    int numSteps = 0;

    void clear() noexcept
    {
        passThrough = false;
        numEvents = 0;
        numSteps = 0;
    }
};

// The processor's fourteen hand-off atomics, seen by the engine.
// The engine stores the first six and loads the other eight; lcmValue it also stores once it makes
// the "Off" loop itself.
struct HandoffChannels
{
    std::atomic<float>& ppqStepPosition;
    std::atomic<float>& clockMasterValue;
    std::atomic<float>& loopMasterValue;
    std::atomic<float>& pitchStepValue;
    std::atomic<float>& velocityStepValue;
    std::atomic<float>& bpmValue;
    std::atomic<float>& lcmValue;
    std::atomic<float>& userPatternActiveValue;
    std::atomic<float>& userPatternValue1;
    std::atomic<float>& userPatternValue2;
    std::atomic<float>& userPatternValue3;
    std::atomic<float>& userPatternValue4;
    std::atomic<float>& userPatternValue5;
    std::atomic<float>& userPatternValue6;

    std::atomic<float>& userPatternWord (int k) const noexcept
    {
        switch (k)
        {
            case 1: return userPatternValue1;
            case 2: return userPatternValue2;
            case 3: return userPatternValue3;
            case 4: return userPatternValue4;
            case 5: return userPatternValue5;
            default: return userPatternValue6;
        }
    }
};
} // namespace tarvelin
