#include "PluginProcessor.h"

#include <cmath>

namespace
{
const juce::Identifier stateType { "APVTSTutorial" };

// A restored PARAM whose value is not a finite number keeps the parameter's current value; one
// outside the range is clamped. Without this a NaN from a damaged project reaches the engine.
void sanitiseStoredValues (juce::XmlElement& xml, const TarvelinProcessor& processor)
{
    for (auto* child : xml.getChildWithTagNameIterator ("PARAM"))
    {
        const int index = tarvelin::parameterIndex (child->getStringAttribute ("id").toStdString());
        if (index < 0 || ! child->hasAttribute ("value"))
            continue;

        const auto& spec = tarvelin::parameterTable()[(size_t) index];
        const auto text = child->getStringAttribute ("value").trim();
        const double stored = text.getDoubleValue();
        const bool numeric = text.containsOnly ("0123456789.-+eE") && text.containsAnyOf ("0123456789");

        float value = processor.parameterValue (index);
        if (numeric && std::isfinite (stored))
            value = tarvelin::sanitiseParameterValue (spec, (float) stored);

        child->setAttribute ("value", value);
    }
}
// The framework's reader parses whatever part of a cut-off block is there and would restore half a
// project; a block must hold all the text its header announces.
bool isCompleteStateBlock (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes < 9)
        return false;
    const auto magic = juce::ByteOrder::littleEndianInt (data);
    const auto textLength = (juce::int64) juce::ByteOrder::littleEndianInt (static_cast<const char*> (data) + 4);
    return magic == 0x21324356 && textLength > 0 && 8 + textLength <= (juce::int64) sizeInBytes;
}
} // namespace

TarvelinProcessor::TarvelinProcessor()
    : apvts (*this, nullptr, stateType, createParameterLayout())
{
    const auto& table = tarvelin::parameterTable();
    for (size_t i = 0; i < table.size(); ++i)
    {
        rawValues[i] = apvts.getRawParameterValue (table[i].id);
        jassert (rawValues[i] != nullptr);
    }
}

TarvelinProcessor::~TarvelinProcessor() = default;

const juce::String TarvelinProcessor::getName() const { return "APVTS Tutorial"; }

void TarvelinProcessor::prepareToPlay (double, int)
{
    // The engine reads the parameters through the pointers cached at construction, and finds its
    // place in the song afresh at the next block.
    engine.connectParameters (rawValues.data());
    engine.prepare();
}

void TarvelinProcessor::releaseResources() {}

void TarvelinProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    buffer.clear();
    if (! engine.isConnected())
        engine.connectParameters (rawValues.data());

    tarvelin::BlockInput in;
    in.numSamples = buffer.getNumSamples();
    in.sampleRate = getSampleRate();
    if (auto* host = getPlayHead())
    {
        if (const auto position = host->getPosition())
        {
            in.hasPlayHead = true;
            in.isPlaying = position->getIsPlaying();
            if (const auto bpm = position->getBpm())
            {
                in.hasBpm = true;
                in.bpm = *bpm;
            }
            if (const auto ppq = position->getPpqPosition())
            {
                in.hasPpq = true;
                in.ppq = *ppq;
            }
        }
    }

    size_t count = 0;
    for (const auto metadata : midiMessages)
    {
        tarvelin::MidiEvent event;
        event.sample = metadata.samplePosition;
        event.size = juce::jmin (metadata.numBytes, 3);
        for (int b = 0; b < event.size; ++b)
            event.bytes[b] = metadata.data[b];

        // In a block crowded beyond the buffer only the last controller still matters.
        if (count < incomingEvents.size())
            incomingEvents[count++] = event;
        else if ((event.bytes[0] & 0xf0) == 0xb0)
            incomingEvents[count - 1] = event;
    }
    in.midi = { incomingEvents.data(), count };

    const auto& out = engine.process (in);
    if (! out.passThrough)
        midiMessages.clear();
    for (int i = 0; i < out.numEvents; ++i)
    {
        const auto& e = out.events[(size_t) i];
        midiMessages.addEvent (e.bytes, e.size, e.sample);
    }
}

double TarvelinProcessor::getTailLengthSeconds() const { return 0.0; }
bool TarvelinProcessor::acceptsMidi() const { return true; }
bool TarvelinProcessor::producesMidi() const { return true; }
bool TarvelinProcessor::isMidiEffect() const { return true; }

juce::AudioProcessorEditor* TarvelinProcessor::createEditor()
{
    return new TarvelinProcessorEditor (*this, apvts);
}

bool TarvelinProcessor::hasEditor() const { return true; }
int TarvelinProcessor::getNumPrograms() { return 1; }
int TarvelinProcessor::getCurrentProgram() { return 0; }
void TarvelinProcessor::setCurrentProgram (int) {}

// VST3 validators reject an empty program name.
const juce::String TarvelinProcessor::getProgramName (int) { return "Default"; }

void TarvelinProcessor::changeProgramName (int, const juce::String&) {}

void TarvelinProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = apvts.copyState();
    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void TarvelinProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (! isCompleteStateBlock (data, sizeInBytes))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);
    if (xml == nullptr || ! xml->hasTagName (apvts.state.getType()))
        return;

    sanitiseStoredValues (*xml, *this);
    apvts.replaceState (juce::ValueTree::fromXml (*xml));
    editorState->restoredStatePending.store (true);
}

bool TarvelinProcessor::isBusesLayoutSupported (const BusesLayout&) const { return true; }
