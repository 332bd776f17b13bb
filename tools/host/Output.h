#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>

namespace host
{
// index, name, text at normalised 0, at 1 and at the default, separated by tabs.
std::string parameterLine (int index, const juce::HostedAudioProcessorParameter& parameter);

// "<sample> <note-on|note-off|cc> <channel> <number> <value>"; a note-on with velocity 0 is a
// note-off. Anything else prints as "<sample> other <byte> <byte> ...".
std::string midiLine (juce::int64 sample, const juce::MidiMessage& message);

// "id=value", the value in the parameter's own range.
std::string valueLine (const std::string& id, double value);
} // namespace host
