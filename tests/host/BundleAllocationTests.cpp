// The built bundle, loaded through JUCE's VST3 hosting as a DAW loads it: no processBlock call
// into it allocates on the calling thread, the VST3 wrapper compiled into the bundle included,
// whatever the host does with its transport, MIDI and parameters between blocks.
#include "PluginSession.h"
#include "support/FakePlayHead.h"
#include "support/HeapCounter.h"

#include "parameters/ParameterTable.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace testsupport;
namespace fs = std::filesystem;

const std::string bundle = TARVELIN_BUNDLE_PATH;

// What the host does around the blocks of one stretch of the run.
enum class Stretch
{
    playing,             // steps firing, the host moving parameters between blocks
    jumping,             // playing, with the position jumping every few blocks
    bypassed,            // the host's bypass switch on while playing
    stopped,
    locatedWhileStopped, // stopped, the position moving every few blocks
};

const char* nameOf (Stretch s)
{
    switch (s)
    {
        case Stretch::playing: return "playing";
        case Stretch::jumping: return "jumping";
        case Stretch::bypassed: return "bypassed";
        case Stretch::stopped: return "stopped";
        case Stretch::locatedWhileStopped: return "located while stopped";
    }
    return "";
}

struct StretchSpec
{
    Stretch what;
    double seconds;
};

// Playing at the start and at the end, so the run also starts again after a stop and a locate.
const StretchSpec run[] = { { Stretch::playing, 2.0 }, { Stretch::jumping, 1.0 }, { Stretch::bypassed, 0.25 },
                            { Stretch::playing, 0.5 }, { Stretch::stopped, 0.5 }, { Stretch::locatedWhileStopped, 0.5 },
                            { Stretch::playing, 1.0 } };

// Settings a host writes between blocks, in turn: Master Loop "Off" and back to a fixed loop,
// busier and sparser rhythms, another metre, pitch steps, path and ratchets.
const std::vector<std::vector<host::ParameterSetting>>& parameterMoves()
{
    static const auto moves = [] {
        const auto at = [] (const char* id, double value) { return host::ParameterSetting { tarvelin::parameterIndex (id), value }; };
        return std::vector<std::vector<host::ParameterSetting>> {
            { at ("masterLoop", 1) },
            { at ("EuclideanBeats_1", 13), at ("EuclideanSteps_1", 9) },
            { at ("Metre", 12), at ("midiControl2", 21) },
            { at ("masterLoop", 17), at ("midiRatchet_3", 1), at ("ratchetLoop", 2) },
            { at ("EuclideanType_2", 4), at ("EuclideanSpeed_2", 3), at ("midiControl4", 5) },
            { at ("Metre", 16), at ("masterLoop", 1), at ("EuclideanSteps_1", 16) },
        };
    }();
    return moves;
}

// Which side of the host's call an allocation came from, told by the module of the code that
// asked for the memory: the bundle's library (the plug-in and the VST3 wrapper compiled into it) or
// this program (JUCE's hosting). Frames in the system's libraries (the C++ library's containers,
// say) are passed over to the code that called them. Whatever is not shown to be the host's is put
// on the bundle's side, the kept stacks' overflow included.
struct Sides
{
    long plugIn = 0;
    long hosting = 0;
};

enum class Module
{
    bundle,
    program,
    system
};

Module moduleOf (void* address)
{
    static const auto bundleFolder = fs::weakly_canonical (bundle).string() + "/";
    static const void* programBase = [] {
        Dl_info self {};
        dladdr (reinterpret_cast<void*> (&moduleOf), &self);
        return self.dli_fbase;
    }();

    Dl_info info {};
    if (dladdr (address, &info) == 0)
        return Module::system;
    if (info.dli_fbase == programBase)
        return Module::program;
    if (info.dli_fname != nullptr && fs::weakly_canonical (info.dli_fname).string().rfind (bundleFolder, 0) == 0)
        return Module::bundle;
    return Module::system;
}

Sides sidesOf (long count, const std::vector<AllocationStack>& stacks)
{
    Sides sides;
    for (const auto& stack : stacks)
    {
        auto module = Module::system;
        for (int f = 0; f < stack.size && module == Module::system; ++f)
            module = moduleOf (stack.frames[f]);
        sides.hosting += module == Module::program ? 1 : 0;
    }
    sides.plugIn = count - sides.hosting;
    return sides;
}

struct Outcome
{
    std::vector<std::string> blocksWhereTheBundleAllocated;
    long fewest = 0, most = 0; // the bundle's allocations in one such block
    long hostingAllocations = 0;
    long noteOns = 0;
    long blocks = 0;
};

Outcome playTheRun (host::PluginSession& session, double sampleRate, int blockSize)
{
    auto& plugin = session.plugin();
    FakePlayHead transport;
    transport.bpm = 240.0;
    plugin.setPlayHead (&transport);
    plugin.prepareToPlay (sampleRate, blockSize);

    const int channels = juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels(), 1);
    juce::AudioBuffer<float> audio (channels, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (8192); // a host sizes its event buffer before it plays

    Outcome outcome;
    const auto quartersPerBlock = blockSize * transport.bpm / (60.0 * sampleRate);
    long moves = 0;

    for (const auto& stretch : run)
    {
        const auto blocks = (long) (stretch.seconds * sampleRate / blockSize);
        transport.playing = stretch.what != Stretch::stopped && stretch.what != Stretch::locatedWhileStopped;

        for (long b = 0; b < blocks; ++b, ++outcome.blocks)
        {
            if (stretch.what == Stretch::jumping && b % 40 == 39)
                transport.ppq += (b / 40) % 2 == 0 ? 13.5 : -9.25;
            if (stretch.what == Stretch::locatedWhileStopped && b % 10 == 9)
                transport.ppq = 100.0 + 7.25 * (double) (b / 10);
            if (transport.playing && b % 50 == 25)
                session.apply (parameterMoves()[(size_t) (moves++ % (long) parameterMoves().size())]);

            audio.clear();
            midi.clear();
            if (b % 7 == 3)
            {
                midi.addEvent (juce::MidiMessage::noteOn (1, 48 + (int) (b % 24), (juce::uint8) 100), 0);
                midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, (int) (b % 128)), blockSize / 2);
                midi.addEvent (juce::MidiMessage::noteOff (1, 48 + (int) (b % 24)), blockSize - 1);
            }

            resetCountedAllocations();
            startCountingAllocations();
            if (stretch.what == Stretch::bypassed)
                plugin.processBlockBypassed (audio, midi);
            else
                plugin.processBlock (audio, midi);
            stopCountingAllocations();

            if (const auto count = countedAllocations(); count > 0)
            {
                const auto sides = sidesOf (count, countedAllocationStacks());
                outcome.hostingAllocations += sides.hosting;
                if (sides.plugIn > 0)
                {
                    const bool first = outcome.blocksWhereTheBundleAllocated.empty();
                    outcome.fewest = first ? sides.plugIn : std::min (outcome.fewest, sides.plugIn);
                    outcome.most = std::max (outcome.most, sides.plugIn);
                    std::ostringstream line;
                    line << nameOf (stretch.what) << ", block " << b << ": " << sides.plugIn << " in the bundle, "
                         << sides.hosting << " in JUCE's hosting";
                    outcome.blocksWhereTheBundleAllocated.push_back (line.str());
                }
            }

            for (const auto metadata : midi)
                outcome.noteOns += metadata.getMessage().isNoteOn() ? 1 : 0;
            if (transport.playing)
                transport.ppq += quartersPerBlock;
        }
    }

    plugin.releaseResources();
    plugin.setPlayHead (nullptr);
    return outcome;
}
} // namespace

// Every block counts, the first after each prepareToPlay too. JUCE's hosting grows its own
// buffers in the first blocks it runs (the host's channel list, its event lists); those
// allocations are this test host's, which a DAW's own code replaces, so they are told apart and
// not held against the plug-in.
TEST (BundleAllocation, NoProcessBlockThroughTheBundleAllocatesAtAnyRateBlockSizeOrTransport)
{
    // A DAW enables the buses the plug-in declares; the wrapper maps them at every block.
    host::PluginSession session (bundle, 48000.0, 512);
    session.plugin().enableAllBuses();

    for (const double rate : { 44100.0, 48000.0, 96000.0 })
        for (const int blockSize : { 64, 128, 256, 333, 512, 1024 })
        {
            SCOPED_TRACE ((juce::String (rate / 1000.0, 1) + " kHz, " + juce::String (blockSize) + " samples a block").toStdString());
            const auto outcome = playTheRun (session, rate, blockSize);

            if (! outcome.blocksWhereTheBundleAllocated.empty())
                ADD_FAILURE() << "the bundle allocated in " << outcome.blocksWhereTheBundleAllocated.size() << " of "
                              << outcome.blocks << " blocks, " << outcome.fewest << " to " << outcome.most
                              << " times a block; the first: " << outcome.blocksWhereTheBundleAllocated.front();
            EXPECT_GT (outcome.noteOns, 20) << "the run must play steps, or a silent plug-in would pass";
        }
}

TEST (BundleAllocation, CountingReachesIntoTheBundleAndTellsTheSidesApart)
{
    host::PluginSession session (bundle, 48000.0, 512);

    // Saving a state allocates inside the bundle, where the plug-in writes its parameters.
    juce::MemoryBlock state;
    resetCountedAllocations();
    startCountingAllocations();
    session.plugin().getStateInformation (state);
    stopCountingAllocations();
    const auto saving = sidesOf (countedAllocations(), countedAllocationStacks());
    EXPECT_GT (saving.plugIn, 0);
    EXPECT_GT (saving.hosting, 0); // the host's stream that takes the state

    // A string made here is this program's, not the bundle's.
    resetCountedAllocations();
    startCountingAllocations();
    const juce::String text ("made by the host, long enough to need the heap");
    stopCountingAllocations();
    const auto sides = sidesOf (countedAllocations(), countedAllocationStacks());
    EXPECT_EQ (sides.plugIn, 0);
    EXPECT_EQ (sides.hosting, 1);
}
