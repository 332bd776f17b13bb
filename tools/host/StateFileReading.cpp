#include "StateFileReading.h"

#include "StateFileChecks.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace host
{
namespace
{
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

std::optional<juce::MemoryBlock> readStateFile (const juce::File& file, std::string& problem)
{
    juce::MemoryBlock data;
    if (! file.existsAsFile())
        problem = "cannot read " + file.getFullPathName().toStdString();
    else if (file.getSize() > largestStateFile)
        problem = file.getFullPathName().toStdString() + " is too large for a saved state";
    else if (! file.loadFileAsData (data))
        problem = "cannot read " + file.getFullPathName().toStdString();
    else if (const auto damage = stateFileDamage (data); ! damage.empty())
        problem = file.getFullPathName().toStdString() + " is a damaged state: it holds " + damage;
    else
        return data;
    return std::nullopt;
}

juce::MemoryBlock pluginStateIn (const juce::MemoryBlock& saved)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    const auto* componentElement = xml != nullptr && xml->hasTagName ("VST3PluginState") ? xml->getChildByName ("IComponent") : nullptr;
    juce::MemoryBlock block;
    if (componentElement == nullptr || ! block.fromBase64Encoding (componentElement->getAllSubText()))
        return saved;

    const auto component = splitComponentState ({ static_cast<const char*> (block.getData()), block.getSize() });
    return { component.pluginState.data(), component.pluginState.size() };
}
} // namespace host
