#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>

// Reading a state file as tarvelin-host saves it, shared by the tools that restore one.
namespace host
{
// The file's bytes once every layer the framework and the plug-in will read has been checked.
// Nothing, with `problem` in words for the user, when the file cannot be read, is too large or
// is damaged.
std::optional<juce::MemoryBlock> readStateFile (const juce::File& file, std::string& problem);

// The plug-in's own part of a checked state file, as the VST3 wrapper hands it to the plug-in.
// Bytes that are no host's state are handed back as they are: they may be the plug-in's own.
juce::MemoryBlock pluginStateIn (const juce::MemoryBlock& saved);
} // namespace host
