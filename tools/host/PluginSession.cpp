#include "PluginSession.h"

#include "StateFileReading.h"

#include "parameters/ParameterTable.h"

namespace host
{
namespace
{
// JUCE's VST3 wrapper numbers its controller stand-ins from 'mdm*' upwards, one for each of the
// 16 channels times 130 controllers (the 128 MIDI controllers, aftertouch and pitch bend), and
// leaves them out of automation. Its MIDI mapping hands the host exactly these IDs, so a
// parameter is a stand-in by its ID, not by the name the wrapper happens to give it.
constexpr juce::uint32 firstStandInID = 0x6d636d00;
constexpr juce::uint32 numStandIns = 16 * 130;

bool isControllerStandIn (const juce::HostedAudioProcessorParameter& parameter)
{
    const auto id = (juce::uint32) parameter.getParameterID().getLargeIntValue();
    return ! parameter.isAutomatable() && id >= firstStandInID && id < firstStandInID + numStandIns;
}

} // namespace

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
    {
        auto* parameter = instance->getHostedParameter (i);
        if (parameter == bypassParameter())
            continue;
        (isControllerStandIn (*parameter) ? standIns : own).push_back (parameter);
    }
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
    std::string problem;
    const auto data = readStateFile (fileFromArgument (path), problem);
    if (! data)
        throw HostError (problem);

    instance->setStateInformation (data->getData(), (int) data->getSize());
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
