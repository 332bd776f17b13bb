#include "plugin/TarvelinProcessor.h"

#include "engine/InstanceSeed.h"
#include "state/StateText.h"
#include "state/StoredNumbers.h"

#include <string>
#include <string_view>

namespace
{
const juce::Identifier stateType { "APVTSTutorial" };
const juce::Identifier parameterType { "PARAM" };
const juce::Identifier idAttribute { "id" };
const juce::Identifier valueAttribute { "value" };
const juce::Identifier seedAttribute { "seed" };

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

// The XML text of a complete block, as the framework's reader gets it.
std::string_view stateText (const void* data)
{
    const auto textLength = juce::ByteOrder::littleEndianInt (static_cast<const char*> (data) + 4);
    return { static_cast<const char*> (data) + 8, (std::size_t) textLength };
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

    engineSeed = tarvelin::freshInstanceSeed();
    randomSeed.store (engineSeed);
    engine.setRandomSeed (engineSeed);
    engine.makeOffLoopFromSettings (loopIncludesPitch);
}

TarvelinProcessor::~TarvelinProcessor() = default;

const juce::String TarvelinProcessor::getName() const { return "APVTS Tutorial"; }

void TarvelinProcessor::prepareToPlay (double, int)
{
    // The engine reads the parameters through the pointers cached at construction, and finds its
    // place in the song afresh at the next block; notes left sounding when the host last
    // deactivated end at that block's first sample.
    engine.connectParameters (rawValues.data());
    engine.releaseAtNextBlock();
    engine.prepare();
    midiOut.prepare();
}

void TarvelinProcessor::releaseResources()
{
    engine.releaseAtNextBlock();
}

void TarvelinProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    buffer.clear();
    bypassed = false;
    if (! engine.isConnected())
        engine.connectParameters (rawValues.data());

    // A restored project brings its seed; the engine finds its place again drawing from it.
    const auto seed = randomSeed.load();
    if (seed != engineSeed)
    {
        engineSeed = seed;
        engine.setRandomSeed (seed);
        engine.prepare();
    }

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
    midiOut.write (midiMessages, out.passThrough, out.events.data(), out.numEvents);
}

void TarvelinProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    // The host's MIDI passes unchanged; the first bypassed block also ends every note we sound.
    juce::AudioProcessor::processBlockBypassed (buffer, midiMessages);
    if (bypassed)
        return;
    bypassed = true;
    const auto& out = engine.bypass();
    midiOut.write (midiMessages, true, out.events.data(), out.numEvents);
}

double TarvelinProcessor::getTailLengthSeconds() const { return 0.0; }
bool TarvelinProcessor::acceptsMidi() const { return true; }
bool TarvelinProcessor::producesMidi() const { return true; }
bool TarvelinProcessor::isMidiEffect() const { return true; }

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
    if (auto xml = state.createXml())
    {
        // The random numbers travel with the project, so a reloaded project plays the same.
        xml->setAttribute (seedAttribute, juce::String (std::to_string (randomSeed.load())));
        copyXmlToBinary (*xml, destData);
    }
}

void TarvelinProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (! isCompleteStateBlock (data, sizeInBytes) || ! tarvelin::isFlatStateText (stateText (data)))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);
    if (xml == nullptr || ! xml->hasTagName (apvts.state.getType()))
        return;

    // A fresh tree, so that nothing but our own parameters is read or saved again.
    const auto values = restoredValues (*xml);
    const auto& table = tarvelin::parameterTable();
    juce::ValueTree tree (stateType);
    for (size_t i = 0; i < table.size(); ++i)
        tree.appendChild (juce::ValueTree (parameterType, { { idAttribute, juce::String (table[i].id) },
                                                            { valueAttribute, values[i] } }),
                          nullptr);
    apvts.replaceState (tree);

    // The tree leaves a parameter alone when its value in range already matches, so a switch the
    // host had set to 0.3 would go on reading 0.3. Every parameter is set outright.
    for (size_t i = 0; i < table.size(); ++i)
    {
        auto* parameter = apvts.getParameter (table[i].id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (values[i]));
    }

    // A state saved before seeds were kept, or a damaged seed, leaves the instance its own.
    if (const auto seed = tarvelin::parseStoredSeed (xml->getStringAttribute (seedAttribute).toStdString()))
        randomSeed.store (*seed);

    editorState->restoredStatePending.store (true);
}

// One PARAM element per known id counts, the first; its value must be a number and is clamped
// to the range. Everything else keeps the parameter's current value.
TarvelinProcessor::ParameterValues TarvelinProcessor::restoredValues (const juce::XmlElement& state) const
{
    ParameterValues values {};
    std::array<bool, tarvelin::numParameters> seen {};
    for (int i = 0; i < tarvelin::numParameters; ++i)
        values[(size_t) i] = parameterValue (i);

    for (auto* child : state.getChildWithTagNameIterator (parameterType.toString()))
    {
        const int index = tarvelin::parameterIndex (child->getStringAttribute (idAttribute).toStdString());
        if (index < 0 || seen[(size_t) index])
            continue;
        seen[(size_t) index] = true;

        const auto& spec = tarvelin::parameterTable()[(size_t) index];
        if (const auto number = tarvelin::parseStoredNumber (child->getStringAttribute (valueAttribute).toStdString()))
            values[(size_t) index] = tarvelin::sanitiseParameterValue (spec, *number);
    }
    return values;
}

bool TarvelinProcessor::isBusesLayoutSupported (const BusesLayout&) const { return true; }
