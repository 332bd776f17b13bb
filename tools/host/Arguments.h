#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace host
{
enum class Command
{
    params,
    play,
    state
};

// One --set ID=VALUE, the value in the parameter's own range (Metre=12, not 0.2857).
struct ParameterSetting
{
    int tableIndex = -1;
    double value = 0.0;
};

// One --midi event, fed to the plug-in as a DAW feeds the MIDI on the track.
struct IncomingMidi
{
    enum class Kind
    {
        controller,
        noteOn,
        noteOff
    };

    std::int64_t sample = 0; // counted from the start of the run
    Kind kind = Kind::controller;
    int number = 0;          // controller or note, 0..127
    int value = 0;           // controller value or velocity, 0..127
    int channel = 1;         // 1..16
};

struct Options
{
    Command command = Command::params;
    std::string bundle;

    // play
    double bpm = 120.0;
    double sampleRate = 48000.0;
    int blockSize = 512;
    int bars = 4;
    double startPpq = 0.0;
    std::optional<double> stopAtPpq;
    std::vector<IncomingMidi> incoming; // in the order given

    // play and state
    std::vector<ParameterSetting> settings;
    std::string stateToLoad;

    // state
    std::string stateToSave;
};

// A command line that cannot be run; the message says which argument is wrong.
struct UsageError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Samples played with a rolling transport, then with a stopped one.
struct RunLength
{
    std::int64_t rolling = 0;
    std::int64_t stopped = 0;

    std::int64_t total() const { return rolling + stopped; }
};

RunLength runLength (const Options& options);

// Throws UsageError for anything it cannot make sense of, including a --set that names no
// parameter or leaves the parameter's range.
Options parseArguments (const std::vector<std::string>& args);

extern const char* const usageText;
} // namespace host
