#pragma once

#include "Arguments.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace host
{
// Receives each MIDI message the plug-in puts out, with its sample counted from the start of
// the run.
using MidiSink = std::function<void (juce::int64 sample, const juce::MidiMessage&)>;

// Runs the plug-in against a 4/4 transport that rolls from options.startPpq for options.bars
// bars, or up to options.stopAtPpq and then stands still for one more bar. Blocks are
// options.blockSize long, except the ones that end exactly at the stop or the end of the run.
// Each of options.incoming goes into the block that holds its sample.
void play (juce::AudioPluginInstance& plugin, const Options& options, const MidiSink& sink);
} // namespace host
