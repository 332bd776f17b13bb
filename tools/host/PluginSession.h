#pragma once

#include "Arguments.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace host
{
// The plug-in could not be loaded or run, or a file could not be read or written.
struct HostError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// One instance of the plug-in, loaded from its bundle through the VST3 format as a DAW loads it.
class PluginSession
{
public:
    PluginSession (const std::string& bundlePath, double sampleRate, int blockSize);

    juce::AudioPluginInstance& plugin() { return *instance; }

    // The switch a VST3 host may use to bypass the plug-in. The plug-in has none of its own, so
    // this is the one JUCE's VST3 wrapper adds; it is not one of the plug-in's settings.
    juce::AudioProcessorParameter* bypassParameter() const { return instance->getBypassParameter(); }

    // The parameters through which JUCE's VST3 wrapper receives incoming controllers, one per
    // MIDI channel and controller: the host's MIDI mapping points at them. They are hidden from
    // automation and are none of the plug-in's settings.
    const std::vector<juce::HostedAudioProcessorParameter*>& controllerStandIns() const { return standIns; }

    // Every host parameter but the bypass switch and the controller stand-ins, in host order.
    const std::vector<juce::HostedAudioProcessorParameter*>& ownParameters() const { return own; }

    // The value of table parameter `tableIndex`, in the parameter's own range.
    double value (int tableIndex) const;

    // Moves each named parameter as a user would, through the host.
    void apply (const std::vector<ParameterSetting>& settings);

    void loadState (const std::string& path);
    void saveState (const std::string& path);

private:
    juce::HostedAudioProcessorParameter& tableParameter (int tableIndex) const;

    juce::VST3PluginFormat format;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::vector<juce::HostedAudioProcessorParameter*> own;
    std::vector<juce::HostedAudioProcessorParameter*> standIns;
};

// A path as given on the command line, relative to the working directory unless absolute.
juce::File fileFromArgument (const std::string& path);
} // namespace host
