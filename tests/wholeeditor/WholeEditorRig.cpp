/*
 * Sets up and tears down one test rig. Each Rig gives the preset root a new temporary folder and
 * clears the shared preset lists before the processor is used. It then seeds the editor's random
 * state, restores a seed-built project if asked, and prepares the processor under the fake play
 * head. Opening, closing, ticking and painting the window each end by delivering queued messages,
 * so their effects land before the next action. The destructor undoes the setup in reverse:
 * window, resources, play head, instance, preset root and lists, then the folder.
 */
#include "WholeEditorRig.h"

#include "presets/PresetLibrary.h"
#include "state/SharedTables.h"
#include "support/QueuedMessages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>

namespace wholeeditor
{
// The environment wins over the arguments: "40" gives seed 40 alone, and "40:3" gives 40, 41 and
// 42. An empty value is ignored, and text that stoull or stoi cannot read throws.
std::vector<std::uint64_t> checkSeeds (std::uint64_t first, int count)
{
    if (const char* asked = std::getenv ("TARVELIN_CHECK_SEEDS"); asked != nullptr && *asked != 0)
    {
        const std::string text (asked);
        const auto colon = text.find (':');
        first = std::stoull (text.substr (0, colon));
        count = colon == std::string::npos ? 1 : std::stoi (text.substr (colon + 1));
    }
    std::vector<std::uint64_t> seeds;
    for (int k = 0; k < count; ++k)
        seeds.push_back (first + (std::uint64_t) k);
    return seeds;
}

const char* startName (Start start)
{
    return start == Start::fresh ? "fresh" : "restored";
}

void forEachRun (int count, const std::function<void (std::uint64_t, Start)>& run)
{
    // Each seed runs twice, fresh then restored, so a count of 3 makes six runs. SCOPED_TRACE
    // names both the seed and the start in any failure inside.
    for (const auto seed : checkSeeds (1, count))
        for (const auto start : { Start::fresh, Start::restored })
        {
            SCOPED_TRACE ("seed " + std::to_string (seed) + " " + startName (start));
            run (seed, start);
        }
}

namespace
{
// The process's preset lists as a process that never showed the presets page has them.
void forgetPresetLists()
{
    auto& shared = tarvelin::sharedPresetLists();
    shared.lists = {};
    shared.Create_DIRS = true;
}

// A saved project: every parameter at a value a host may hand over (any normalised value), and
// the instance's random numbers from the seed.
juce::MemoryBlock projectState (std::uint64_t seed)
{
    // A separate donor writes the state, so the rig's own instance is untouched until it calls
    // setStateInformation.
    TarvelinProcessor donor;
    // The generator is derived from the seed but differs from it (seed 1 starts it at 7936), so
    // each seed gets its own reproducible parameter values.
    std::mt19937_64 random (seed * 7919u + 17u);
    std::uniform_real_distribution<float> normalised (0.0f, 1.0f);
    for (auto* parameter : donor.getParameters())
        parameter->setValueNotifyingHost (normalised (random));

    juce::MemoryBlock block;
    donor.getStateInformation (block);
    auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    // The XML's "seed" attribute is set to seed + 1 (seed 5 writes "6") before the XML is encoded
    // back to binary.
    xml->setAttribute ("seed", juce::String (std::to_string (seed + 1)));
    juce::MemoryBlock seeded;
    juce::AudioProcessor::copyXmlToBinary (*xml, seeded);
    return seeded;
}
} // namespace

Rig::Rig (std::uint64_t seed, Start start) : instance (std::make_unique<TarvelinProcessor>())
{
    std::random_device device;
    // The random number keeps the folders of two rigs with the same seed apart.
    folder = std::filesystem::temp_directory_path()
             / ("tarvelin-whole-editor-" + std::to_string (device()) + "-" + std::to_string (seed));
    std::filesystem::create_directories (folder);
    // The destructor puts the previous root back.
    previousRoot = tarvelin::presets::presetRoot();
    tarvelin::presets::setPresetRoot (folder);
    forgetPresetLists();

    // The editor's own random draws (starting patches, randomiser, random patterns) from the seed.
    auto& state = instance->getEditorState();
    state.randomiser.seed (seed);
    state.patternRandom.seed ((std::uint32_t) seed);

    if (start == Start::restored)
    {
        const auto block = projectState (seed);
        instance->setStateInformation (block.getData(), (int) block.getSize());
    }

    playHead.bpm = 120.0;
    // The play head is set and the processor prepared here, so play() can run at once; the 120 bpm
    // is what play() uses to advance ppq.
    instance->setPlayHead (&playHead);
    instance->setRateAndBufferSizeDetails (sampleRate, blockSize);
    instance->prepareToPlay (sampleRate, blockSize);
}

Rig::~Rig()
{
    // The editor goes before the processor that created it.
    closeWindow();
    instance->releaseResources();
    instance->setPlayHead (nullptr);
    instance.reset();
    tarvelin::presets::setPresetRoot (previousRoot);
    forgetPresetLists();
    std::error_code ignored;
    std::filesystem::remove_all (folder, ignored);
}

void Rig::openWindow()
{
    editor.reset (dynamic_cast<TarvelinProcessorEditor*> (instance->createEditor()));
    // Stopping the editor's own timer means only tick() advances it.
    editor->stopTimerTicks();
    deliver();
    paint();
}

void Rig::closeWindow()
{
    editor.reset();
    deliver();
}

void Rig::play (int blocks)
{
    for (int b = 0; b < blocks; ++b)
    {
        midi.clear();
        buffer.clear();
        instance->processBlock (buffer, midi);
        for (const auto metadata : midi)
            if (const auto m = metadata.getMessage(); m.isNoteOn())
                noteOns.push_back ({ samplesPlayed + metadata.samplePosition, m.getNoteNumber(), m.getVelocity() });
        samplesPlayed += blockSize;
        // Only a playing transport advances. One 512-sample block at 120 bpm and 48 kHz adds 512 ×
        // 2 / 48000 ≈ 0.0213 quarter notes.
        if (playHead.playing)
            playHead.ppq += blockSize * playHead.bpm / 60.0 / sampleRate;
    }
}

void Rig::tick()
{
    if (editor != nullptr)
    {
        editor->tick();
        deliver();
    }
}

void Rig::paint()
{
    if (editor == nullptr)
        return;
    juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
    juce::Graphics g (image);
    editor->paintEntireComponent (g, true);
    deliver();
}

void Rig::deliver()
{
    testsupport::deliverQueuedMessages();
}

std::unique_ptr<TarvelinProcessor> Rig::restoredCopy()
{
    juce::MemoryBlock block;
    instance->getStateInformation (block);
    auto copy = std::make_unique<TarvelinProcessor>();
    // The copy's randomiser is seeded before the restore, so any draws it makes while loading
    // repeat from run to run.
    copy->getEditorState().randomiser.seed (1);
    copy->setStateInformation (block.getData(), (int) block.getSize());
    return copy;
}

std::string RunLog::text() const
{
    std::ostringstream s;
    // The printed "NAME=seed:1" form is what checkSeeds reads, so setting it reruns only this
    // seed.
    s << "seed " << seed << " (" << startName (start) << "); reproduce with TARVELIN_CHECK_SEEDS=" << seed
      << ":1\nactions:\n";
    for (size_t k = 0; k < actions.size(); ++k)
        s << "  " << k + 1 << ". " << actions[k] << "\n";
    return s.str();
}

std::vector<float> parameterValues (TarvelinProcessor& p)
{
    std::vector<float> values;
    for (int i = 0; i < tarvelin::numParameters; ++i)
        values.push_back (p.parameterValue (i));
    return values;
}
} // namespace wholeeditor
