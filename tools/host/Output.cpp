#include "Output.h"

namespace host
{
namespace
{
// Room for any text a VST3 parameter can hold.
constexpr int maximumTextLength = 1024;

std::string textAt (const juce::HostedAudioProcessorParameter& parameter, float normalised)
{
    return parameter.getText (normalised, maximumTextLength).toStdString();
}

// A value read back through the host's normalised 0..1 carries float noise of about a
// millionth of the range; the plug-in holds values to hundredths, so four decimals show all of
// it without the noise.
std::string shortValue (double value)
{
    auto text = juce::String (value, 4);
    text = text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
    return text == "-0" ? "0" : text.toStdString();
}
} // namespace

std::string parameterLine (int index, const juce::HostedAudioProcessorParameter& parameter)
{
    return std::to_string (index) + "\t" + parameter.getName (maximumTextLength).toStdString()
           + "\t" + textAt (parameter, 0.0f) + "\t" + textAt (parameter, 1.0f)
           + "\t" + textAt (parameter, parameter.getDefaultValue());
}

std::string midiLine (juce::int64 sample, const juce::MidiMessage& message)
{
    const auto prefix = std::to_string (sample) + " ";
    const auto channel = std::to_string (message.getChannel()) + " ";

    if (message.isNoteOn())
        return prefix + "note-on " + channel + std::to_string (message.getNoteNumber()) + " "
               + std::to_string (message.getVelocity());
    if (message.isNoteOff())
        return prefix + "note-off " + channel + std::to_string (message.getNoteNumber()) + " "
               + std::to_string (message.getVelocity());
    if (message.isController())
        return prefix + "cc " + channel + std::to_string (message.getControllerNumber()) + " "
               + std::to_string (message.getControllerValue());

    auto line = prefix + "other";
    for (int i = 0; i < message.getRawDataSize(); ++i)
        line += " " + std::to_string (message.getRawData()[i]);
    return line;
}

std::string valueLine (const std::string& id, double value)
{
    return id + "=" + shortValue (value);
}
} // namespace host
