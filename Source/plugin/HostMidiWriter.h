#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "engine/EngineTypes.h"

// Puts the engine's events into the host's MIDI buffer without allocating on the audio thread.
// A host's buffer may be too small for a busy block (the VST3 wrapper reserves 2048 bytes, some
// 227 events) and a juce::MidiBuffer cannot be asked for its capacity. So the events are written
// into a buffer of ours, reserved before processing starts for the most an engine block can
// hold, and swapped into the host's buffer. A host that keeps its buffer hands that storage back
// in every later block; it is known by its address and written in place.
class HostMidiWriter
{
public:
    // Message thread, before processing starts.
    void prepare();

    // Audio thread. With `keepIncoming` the host's events stay and the engine's join them;
    // otherwise they replace them.
    void write (juce::MidiBuffer& host, bool keepIncoming, const tarvelin::MidiEvent* events, int numEvents);

    // The engine's fullest block, plus as many incoming events again as the processor reads.
    static constexpr int reservedEvents = tarvelin::BlockOutput::eventCapacity + 1024;
    static constexpr int bytesPerEvent = (int) (sizeof (juce::int32) + sizeof (juce::uint16)) + 3;

private:
    juce::MidiBuffer spare;

    // The storage of ours that the host's buffer holds since the last swap; audio thread only.
    const juce::uint8* lent = nullptr;
};
