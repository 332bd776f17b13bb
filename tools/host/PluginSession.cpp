#include "PluginSession.h"

#include "StateFileChecks.h"

#include "processor/ParameterTable.h"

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

// A saved state is a few kilobytes; the framework takes its size as an int.
constexpr juce::int64 largestStateFile = 4 * 1024 * 1024;

// Both the host's XML (the state with its two encoded blocks) and the plug-in's (the parameter
// tree with one element per parameter) nest two levels.
constexpr int stateNesting = 2;

// Walks the layers the framework and the plug-in will read, in the order they read them, and
// refuses the file at the first that could make them throw, allocate beyond the file or run out
// of stack. Anything they would merely ignore passes: the plug-in then keeps its defaults.
std::string stateFileDamage (const juce::MemoryBlock& data)
{
    const std::string_view bytes (static_cast<const char*> (data.getData()), data.getSize());
    const auto text = envelopeText (bytes);
    if (! text)
        return {};
    if (auto damage = xmlDamage (*text, stateNesting); ! damage.empty())
        return damage;

    const auto xml = juce::AudioProcessor::getXmlFromBinary (data.getData(), (int) data.getSize());
    if (xml == nullptr)
        return {};

    for (const auto* name : { "IComponent", "IEditController" })
        if (const auto* element = xml->getChildByName (name))
            if (auto damage = encodedBlockDamage (element->getAllSubText().toStdString()); ! damage.empty())
                return damage;

    // Only the component's block is read on: the edit controller keeps no state of its own.
    const auto* componentElement = xml->getChildByName ("IComponent");
    juce::MemoryBlock block;
    if (componentElement == nullptr || ! block.fromBase64Encoding (componentElement->getAllSubText()))
        return {};

    const auto component = splitComponentState ({ static_cast<const char*> (block.getData()), block.getSize() });
    if (! component.damage.empty())
        return component.damage;
    if (const auto pluginText = envelopeText (component.pluginState))
        if (auto damage = xmlDamage (*pluginText, stateNesting); ! damage.empty())
            return "a plug-in state with " + damage;
    return {};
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
    const auto file = fileFromArgument (path);
    juce::MemoryBlock data;

    if (! file.existsAsFile())
        throw HostError ("cannot read " + file.getFullPathName().toStdString());
    if (file.getSize() > largestStateFile)
        throw HostError (file.getFullPathName().toStdString() + " is too large for a saved state");
    if (! file.loadFileAsData (data))
        throw HostError ("cannot read " + file.getFullPathName().toStdString());

    if (const auto damage = stateFileDamage (data); ! damage.empty())
        throw HostError (file.getFullPathName().toStdString() + " is a damaged state: it holds " + damage);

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
