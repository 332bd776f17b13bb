/*
 * Test support for the step engine: EngineRig owns one engine, its parameter values and its
 * hand-off atomics, and FakeHost plays a transport around it. Parameters start at the table
 * defaults and the engine reads them through pointers, so set() changes apply to the next
 * processed block. FakeHost builds each BlockInput from its tempo, play state and position, then
 * runs the engine and checks event timing. It appends events and steps to its lists, turning
 * block-relative offsets into absolute ones.
 */
#pragma once

// A step engine with its own parameter and hand-off atomics, and a fake host that drives it
// block by block and keeps everything it emits on one absolute sample timeline.

#include "engine/StepEngine.h"
#include "parameters/ParameterTable.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace enginetest
{
using tarvelin::BlockInput;
using tarvelin::BlockOutput;
using tarvelin::MidiEvent;
using tarvelin::StepRecord;
namespace P = tarvelin::ParamIndex;

// Atomic values the engine exchanges, all starting at zero; channels() bundles them for the
// engine's constructor.
struct Handoffs
{
    std::atomic<float> ppqStepPosition { 0.0f }, clockMasterValue { 0.0f }, loopMasterValue { 0.0f },
        pitchStepValue { 0.0f }, velocityStepValue { 0.0f }, bpmValue { 0.0f }, lcmValue { 0.0f },
        userPatternActiveValue { 0.0f }, userPatternValue1 { 0.0f }, userPatternValue2 { 0.0f },
        userPatternValue3 { 0.0f }, userPatternValue4 { 0.0f }, userPatternValue5 { 0.0f },
        userPatternValue6 { 0.0f };

    tarvelin::HandoffChannels channels()
    {
        return { ppqStepPosition, clockMasterValue, loopMasterValue, pitchStepValue, velocityStepValue,
                 bpmValue, lcmValue, userPatternActiveValue, userPatternValue1, userPatternValue2,
                 userPatternValue3, userPatternValue4, userPatternValue5, userPatternValue6 };
    }
};

// An event the engine emitted, at its absolute sample.
struct TimedEvent
{
    std::int64_t time = 0;
    std::uint8_t status = 0, data1 = 0, data2 = 0;

    // The type comes from the status byte's high nibble, so any channel matches: 0x93 is a
    // note-on. A note-on with velocity 0 still counts as a note-on here.
    bool isNoteOn() const { return (status & 0xf0) == 0x90; }
    bool isNoteOff() const { return (status & 0xf0) == 0x80; }
    bool isController() const { return (status & 0xf0) == 0xb0; }
    bool operator== (const TimedEvent& o) const
    {
        return time == o.time && status == o.status && data1 == o.data1 && data2 == o.data2;
    }
};

// Googletest finds PrintTo by argument lookup and uses it in failure messages, e.g. {480: 90 60
// 100}; std::dec is restored before the data bytes so they print in decimal.
inline void PrintTo (const TimedEvent& e, std::ostream* os)
{
    *os << "{" << e.time << ": " << std::hex << (int) e.status << std::dec << " " << (int) e.data1 << " " << (int) e.data2 << "}";
}

// A step the engine ran, at its absolute sample.
struct TimedStep
{
    std::int64_t time = 0;
    StepRecord record;
};

class EngineRig
{
public:
    EngineRig()
    {
        // Each parameter starts at its table default, and pointers keep the address of its atomic
        // so the engine reads the live value.
        const auto& table = tarvelin::parameterTable();
        for (int i = 0; i < tarvelin::numParameters; ++i)
        {
            values[(size_t) i].store (table[(size_t) i].def);
            pointers[(size_t) i] = &values[(size_t) i];
        }
        engine = std::make_unique<tarvelin::StepEngine> (handoffs.channels());
        engine->connectParameters (pointers.data());
        // Every rig uses seed 12345, so two rigs given the same settings and blocks start from the
        // same random state.
        engine->setRandomSeed (12345);
    }

    void set (int index, float value) { values[(size_t) index].store (value); }
    void set (const std::string& id, float value)
    {
        const int index = tarvelin::parameterIndex (id);
        // An unknown ID gives a negative index; the failed ASSERT returns from this function
        // before the store.
        ASSERT_GE (index, 0) << id;
        set (index, value);
    }
    float get (int index) const { return values[(size_t) index].load(); }

    // Every step sounds, on time and at full length: one sequencer firing on all 16 steps,
    // no humanise, no swing.
    void playEveryStep()
    {
        // Only these four values change; every other parameter keeps its default.
        set (P::EuclideanType (1), 4);
        set (P::EuclideanBeats (1), 16);
        set (P::EuclideanSteps (1), 16);
        set (P::midiControl8, 0);
    }

    Handoffs handoffs;
    std::unique_ptr<tarvelin::StepEngine> engine;

private:
    std::array<std::atomic<float>, tarvelin::numParameters> values;
    std::array<const std::atomic<float>*, tarvelin::numParameters> pointers {};
};

// A host transport: plays or stops, moves by the block length while playing, jumps when told.
class FakeHost
{
public:
    double sampleRate = 48000.0;
    double bpm = 120.0;
    bool playing = true;
    // Clearing a has-flag clears the matching BlockInput field, for hosts that report no play
    // head, tempo or position.
    bool hasPlayHead = true;
    bool hasBpm = true;
    bool hasPpq = true;
    double positionTick = 0.0;   // when set, the position is reported rounded to this many quarter notes
    std::vector<MidiEvent> incoming;

    explicit FakeHost (EngineRig& rigToDrive) : rig (rigToDrive) {}

    // A tempo change keeps the position where it is.
    void setTempo (double newBpm)
    {
        // For example, after 48000 samples at 120 bpm and 48 kHz the position is 2.0 quarter
        // notes; that becomes the origin, and later samples count at the new tempo.
        origin = position();
        samplesSinceOrigin = 0;
        bpm = newBpm;
    }

    void locate (double quarterNotes)
    {
        origin = quarterNotes;
        samplesSinceOrigin = 0;
    }

    // The host's position at the next block, computed afresh from where playback started so
    // that no rounding builds up.
    double position() const
    {
        return origin + (double) samplesSinceOrigin * bpm / (60.0 * sampleRate);
    }

    const BlockOutput& block (int numSamples)
    {
        BlockInput in;
        in.numSamples = numSamples;
        in.sampleRate = sampleRate;
        in.hasPlayHead = hasPlayHead;
        in.isPlaying = playing;
        in.hasBpm = hasBpm;
        in.bpm = bpm;
        in.hasPpq = hasPpq;
        // Rounds to the nearest tick when positionTick is positive: with 0.25, a position of 1.1
        // reports 1.0.
        in.ppq = positionTick > 0.0 ? std::round (position() / positionTick) * positionTick : position();
        // The incoming events go out with every block until the caller clears them.
        in.midi = { incoming.data(), incoming.size() };

        const auto& out = rig.engine->process (in);
        // A failed ASSERT inside check returns from check only, so the block's output is still
        // recorded.
        check (out, numSamples);
        for (int i = 0; i < out.numEvents; ++i)
        {
            const auto& e = out.events[(size_t) i];
            // The offset within the block plus now gives the absolute sample time.
            events.push_back ({ now + e.sample, e.bytes[0], e.bytes[1], e.bytes[2] });
        }
        for (int i = 0; i < out.numSteps; ++i)
            steps.push_back ({ now + out.steps[(size_t) i].sample, out.steps[(size_t) i] });

        lastPassThrough = out.passThrough;
        // now always advances, but the position moves only while playing, so a stopped host
        // reports the same position on each block.
        now += numSamples;
        if (playing)
            samplesSinceOrigin += numSamples;
        return out;
    }

    void run (std::int64_t totalSamples, int blockSize)
    {
        // For example, 1000 samples in 256-sample blocks run as 256, 256, 256 and 232.
        while (totalSamples > 0)
        {
            const int n = (int) std::min<std::int64_t> (blockSize, totalSamples);
            block (n);
            totalSamples -= n;
        }
    }

    std::vector<TimedEvent> noteOns() const { return filter (true); }
    std::vector<TimedEvent> noteOffs() const { return filter (false); }

    std::int64_t now = 0;
    std::vector<TimedEvent> events;
    std::vector<TimedStep> steps;
    bool lastPassThrough = false;

private:
    static void check (const BlockOutput& out, int numSamples)
    {
        // Events must lie inside the block in non-decreasing order; steps only need to lie inside
        // the block.
        for (int i = 0; i < out.numEvents; ++i)
        {
            const auto& e = out.events[(size_t) i];
            ASSERT_GE (e.sample, 0);
            ASSERT_LT (e.sample, numSamples);
            if (i > 0)
                ASSERT_LE (out.events[(size_t) i - 1].sample, e.sample);
        }
        for (int i = 0; i < out.numSteps; ++i)
        {
            ASSERT_GE (out.steps[(size_t) i].sample, 0);
            ASSERT_LT (out.steps[(size_t) i].sample, numSamples);
        }
    }

    std::vector<TimedEvent> filter (bool on) const
    {
        // Keeps note-ons when on is true and note-offs otherwise, in the order they were recorded.
        std::vector<TimedEvent> result;
        for (const auto& e : events)
            if (on ? e.isNoteOn() : e.isNoteOff())
                result.push_back (e);
        return result;
    }

    EngineRig& rig;
    double origin = 0.0;
    std::int64_t samplesSinceOrigin = 0;
};
} // namespace enginetest
