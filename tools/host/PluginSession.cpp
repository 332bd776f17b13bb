#include "PluginSession.h"

#include "processor/ParameterTable.h"

namespace host
{
juce::File fileFromArgument (const std::string& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (path));
}

PluginSession::PluginSession (const std::string& bundlePath, double sampleRate, int blockSize)
{
    const auto bundle = fileFromArgument (bundlePath);
    if (! bundle.exists())
        throw HostError ("no bundle at " + bundle.getFullPathName().toStdString());

    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundle.getFullPathName());
    if (types.isEmpty())
        throw HostError ("no VST3 plug-in found in " + bundle.getFullPathName().toStdString());

    juce::String error;
    instance = format.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);
    if (instance == nullptr)
        throw HostError ("could not create the plug-in: " + error.toStdString());

    for (int i = 0; i < instance->getParameters().size(); ++i)
        if (auto* parameter = instance->getHostedParameter (i); parameter != bypassParameter())
            own.push_back (parameter);
}

// The VST3 parameter IDs a host sees are numbers made from the plug-in's text IDs, so a table
// entry is found by its place: the plug-in registers its parameters in table order. The name
// confirms the match, so a plug-in whose parameters moved fails loudly instead of setting the
// wrong one.
juce::HostedAudioProcessorParameter& PluginSession::tableParameter (int tableIndex) const
{
    const auto& spec = tarvelin::parameterTable()[(size_t) tableIndex];

    if (tableIndex >= (int) own.size() || own[(size_t) tableIndex]->getName (1024).toStdString() != spec.name)
        throw HostError ("the plug-in has no parameter '" + spec.name + "' at index " + std::to_string (tableIndex));

    return *own[(size_t) tableIndex];
}

double PluginSession::value (int tableIndex) const
{
    const auto& spec = tarvelin::parameterTable()[(size_t) tableIndex];
    const double normalised = tableParameter (tableIndex).getValue();

    if (spec.isBool)
        return normalised >= 0.5 ? 1.0 : 0.0;

    return spec.min + normalised * (spec.max - spec.min);
}

void PluginSession::apply (const std::vector<ParameterSetting>& settings)
{
    for (const auto& setting : settings)
    {
        const auto& spec = tarvelin::parameterTable()[(size_t) setting.tableIndex];
        const double normalised = (setting.value - spec.min) / (spec.max - spec.min);
        tableParameter (setting.tableIndex).setValueNotifyingHost ((float) normalised);
    }
}

void PluginSession::loadState (const std::string& path)
{
    const auto file = fileFromArgument (path);
    juce::MemoryBlock data;

    if (! file.existsAsFile() || ! file.loadFileAsData (data))
        throw HostError ("cannot read " + file.getFullPathName().toStdString());

    instance->setStateInformation (data.getData(), (int) data.getSize());
}

void PluginSession::saveState (const std::string& path)
{
    const auto file = fileFromArgument (path);
    juce::MemoryBlock data;
    instance->getStateInformation (data);

    if (! file.replaceWithData (data.getData(), data.getSize()))
        throw HostError ("cannot write " + file.getFullPathName().toStdString());
}
} // namespace host
