#pragma once

// One instance of the plug-in as a host runs it, with its window driven by hand: the processor
// plays blocks under a fake transport, the window's timer is stopped and ticked explicitly, and
// queued messages are delivered without waiting, so a run depends on its seed alone.
//
// Each rig has its own preset folder, and the process's preset lists start empty in it, as in a
// fresh process; a second instance made by `restoredCopy` works over the same folder.

#include "PluginProcessor.h"
#include "support/FakePlayHead.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wholeeditor
{
// The seeds to run: TARVELIN_CHECK_SEEDS=first:count (or a single seed), else `first`:`count`.
std::vector<std::uint64_t> checkSeeds (std::uint64_t first, int count);

// How a run starts: a fresh instance, or one a host restored from a saved project.
enum class Start { fresh, restored };
const char* startName (Start start);

// Runs `run` for every seed (checkSeeds, by default `count` from seed 1), each from a fresh and
// from a restored instance, with the seed and the start named in any failure.
void forEachRun (int count, const std::function<void (std::uint64_t, Start)>& run);

class Rig
{
public:
    Rig (std::uint64_t seed, Start start);
    ~Rig();

    TarvelinProcessor& processor() { return *instance; }
    TarvelinProcessorEditor& window() { return *editor; }
    bool hasWindow() const { return editor != nullptr; }

    // Builds the window as a host does and runs what follows at once in a host: the queued
    // messages and the first paint.
    void openWindow();
    void closeWindow();

    // Plays blocks under the fake transport; every note-on is kept in `noteOns`.
    void play (int blocks);
    void tick();
    void paint();
    void deliver();

    // A second instance, restored from this one's saved state, over the same preset folder.
    std::unique_ptr<TarvelinProcessor> restoredCopy();

    testsupport::FakePlayHead playHead;
    const std::filesystem::path& presetFolder() const { return folder; }

    struct NoteOn
    {
        std::int64_t sample;   // from the rig's first block
        int note, velocity;
        bool operator== (const NoteOn& o) const { return sample == o.sample && note == o.note && velocity == o.velocity; }
    };
    std::vector<NoteOn> noteOns;

    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

private:
    std::unique_ptr<TarvelinProcessor> instance;
    std::unique_ptr<TarvelinProcessorEditor> editor;
    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::MidiBuffer midi;
    std::int64_t samplesPlayed = 0;
    std::filesystem::path folder, previousRoot;
};

// A seed's run as it went, for the failure message.
struct RunLog
{
    std::uint64_t seed = 0;
    Start start = Start::fresh;
    std::vector<std::string> actions;

    std::string text() const;
};

// Parameter values in table order, in their own ranges.
std::vector<float> parameterValues (TarvelinProcessor& p);
} // namespace wholeeditor
