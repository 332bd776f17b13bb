/*
 * Turns the command-line words into an Options value and works out how many samples a run lasts.
 * parseArguments reads the command and the bundle, then walks option/value pairs. It asks
 * takesOption whether the command accepts each option and passes the value to a parser that throws
 * UsageError on anything malformed or out of range. Checks that span several options run last,
 * after every pair is read.
 */
#include "Arguments.h"

#include "parameters/ParameterTable.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace host
{
// main prints this after the error message whenever parsing throws UsageError.
const char* const usageText =
    "usage:\n"
    "  tarvelin-host params BUNDLE\n"
    "  tarvelin-host play BUNDLE [--bpm 120] [--rate 48000] [--block 512] [--bars 4]\n"
    "                            [--start-ppq 0] [--stop-at PPQ] [--set ID=VALUE ...] [--state FILE]\n"
    "                            [--midi SAMPLE:cc:NUMBER:VALUE[:CHANNEL] ...]\n"
    "                            [--midi SAMPLE:on|off:NOTE:VELOCITY[:CHANNEL] ...]\n"
    "  tarvelin-host state BUNDLE [--load FILE] [--set ID=VALUE ...] [--save FILE]\n"
    "\n"
    "params  one line per parameter: index, name, text at 0, text at 1, text at the default\n"
    "play    plays 4/4 bars with a rolling transport and prints the plug-in's MIDI output as\n"
    "        '<sample> <note-on|note-off|cc> <channel> <number> <value>', the sample counted from\n"
    "        the start of the run; --stop-at stops the transport at that quarter note, then plays\n"
    "        one more bar stopped (at --start-ppq: one bar stopped from the start); --state FILE is\n"
    "        loaded before any --set applies\n"
    "state   loads FILE, applies --set, saves FILE; with --load prints every parameter as id=value\n"
    "--set   names a parameter by ID and gives a value in its own range (Metre=12; 0 or 1 for a switch)\n"
    "--midi  feeds the plug-in a controller, note-on or note-off at that sample of the run (channel 1\n"
    "        unless given) as a DAW feeds it the track's MIDI; a controller goes through the plug-in's\n"
    "        MIDI mapping as a parameter change and arrives at the first sample of its block\n"
    "\n"
    "exit status: 0 done, 1 the plug-in or a file failed, 2 the command line is wrong\n";

namespace
{
// Accepts only text that strtod consumes entirely: '12abc' fails the end check, '1e999' sets
// errno, and 'inf' or 'nan' parse but fail isfinite. The empty test is needed because on '' strtod
// leaves end at begin, which equals begin plus the zero length.
double parseNumber (const std::string& option, const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod (begin, &end);

    if (text.empty() || end != begin + text.size() || errno != 0 || ! std::isfinite (value))
        throw UsageError (option + " needs a number, not '" + text + "'");

    return value;
}

// Built on parseNumber, so '1e3' counts as 1000. The checks refuse '2.5', values below minimum and
// values beyond int before the cast, which could otherwise overflow.
int parseCount (const std::string& option, const std::string& text, int minimum)
{
    const double value = parseNumber (option, text);

    if (value != std::floor (value) || value < minimum || value > std::numeric_limits<int>::max())
        throw UsageError (option + " needs a whole number of at least " + std::to_string (minimum)
                          + ", not '" + text + "'");

    return (int) value;
}

// Zero is refused as well as negatives: a zero --bpm would make samples per quarter infinite in
// runLength.
double parsePositive (const std::string& option, const std::string& text)
{
    const double value = parseNumber (option, text);

    if (value <= 0.0)
        throw UsageError (option + " needs a number above 0, not '" + text + "'");

    return value;
}

// The stream's default six significant digits print a range end of 12 as '12', not
// std::to_string's '12.000000'.
std::string shortNumber (float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// Splits at the first '=', so an ID can never contain one. A switch takes exactly 0 or 1; any
// other parameter takes its table min to max inclusive.
ParameterSetting parseSetting (const std::string& text)
{
    const auto equals = text.find ('=');
    if (equals == std::string::npos)
        throw UsageError ("--set needs ID=VALUE, not '" + text + "'");

    const auto id = text.substr (0, equals);
    const int index = tarvelin::parameterIndex (id);
    if (index < 0)
        throw UsageError ("--set: no parameter has the ID '" + id + "'");

    const auto& spec = tarvelin::parameterTable()[(size_t) index];
    const double value = parseNumber ("--set " + id, text.substr (equals + 1));

    if (spec.isBool ? (value != 0.0 && value != 1.0) : (value < spec.min || value > spec.max))
    {
        const auto range = spec.isBool ? std::string ("0 or 1")
                                       : "from " + shortNumber (spec.min) + " to " + shortNumber (spec.max);
        throw UsageError ("--set " + id + " takes " + range + ", not '" + text.substr (equals + 1) + "'");
    }

    return { index, value };
}

// Strict base-10 integer for the --midi fields: the whole text must be consumed, so '1.0' and
// '0x10' fail, and the range is inclusive at both ends.
int parseRanged (const std::string& what, const std::string& text, int minimum, int maximum)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol (begin, &end, 10);

    if (text.empty() || end != begin + text.size() || errno != 0 || value < minimum || value > maximum)
        throw UsageError ("--midi: " + what + " must be a whole number from " + std::to_string (minimum)
                          + " to " + std::to_string (maximum) + ", not '" + text + "'");

    return (int) value;
}

// Splits on every colon and keeps empty fields: '0:cc::5' yields an empty number that parseRanged
// rejects, and a trailing colon adds an empty fifth field. '960:on:60:100' becomes a note-on of
// note 60 with velocity 100 at sample 960 on channel 1.
IncomingMidi parseIncoming (const std::string& text)
{
    std::vector<std::string> fields;
    for (size_t start = 0;;)
    {
        const auto colon = text.find (':', start);
        // When no colon is left, colon is npos and the length wraps to a huge count, so substr
        // takes the rest of the text.
        fields.push_back (text.substr (start, colon - start));
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }

    if (fields.size() != 4 && fields.size() != 5)
        throw UsageError ("--midi needs SAMPLE:cc|on|off:NUMBER:VALUE[:CHANNEL], not '" + text + "'");

    IncomingMidi event;
    const double sample = parseNumber ("--midi", fields[0]);
    // The upper bound keeps the value exactly representable as a double and well inside int64
    // before the cast.
    if (sample != std::floor (sample) || sample < 0.0 || sample > 1.0e15)
        throw UsageError ("--midi: the sample must be a whole number of at least 0, not '" + fields[0] + "'");
    event.sample = (std::int64_t) sample;

    const auto& kind = fields[1];
    if (kind == "cc") event.kind = IncomingMidi::Kind::controller;
    else if (kind == "on") event.kind = IncomingMidi::Kind::noteOn;
    else if (kind == "off") event.kind = IncomingMidi::Kind::noteOff;
    else throw UsageError ("--midi: the kind must be cc, on or off, not '" + kind + "'");

    const bool isController = event.kind == IncomingMidi::Kind::controller;
    event.number = parseRanged (isController ? "the controller" : "the note", fields[2], 0, 127);
    // A note-on with velocity 0 would be a note-off; 'off' says so.
    event.value = parseRanged (isController ? "the value" : "the velocity", fields[3],
                               event.kind == IncomingMidi::Kind::noteOn ? 1 : 0, 127);
    if (fields.size() == 5)
        event.channel = parseRanged ("the channel", fields[4], 1, 16);

    return event;
}

Command parseCommand (const std::string& word)
{
    if (word == "params") return Command::params;
    if (word == "play") return Command::play;
    if (word == "state") return Command::state;
    throw UsageError ("unknown command '" + word + "'");
}

// Refuses an option that is unknown or belongs to another command, before its value is read.
bool takesOption (Command command, const std::string& option)
{
    if (option == "--set")
        return command != Command::params;
    if (option == "--load" || option == "--save")
        return command == Command::state;
    if (option == "--bpm" || option == "--rate" || option == "--block" || option == "--bars"
        || option == "--start-ppq" || option == "--stop-at" || option == "--state" || option == "--midi")
        return command == Command::play;
    return false;
}
} // namespace

// At 120 bpm and 48000 Hz a quarter is 24000 samples. Four bars from ppq 0 roll 16 quarters,
// 384000 samples. With --stop-at 6 they roll 144000 and then stand for one 4/4 bar, 96000 more. A
// stop equal to the start rolls zero samples.
RunLength runLength (const Options& options)
{
    const double samplesPerQuarter = options.sampleRate * 60.0 / options.bpm;
    const double rollEndPpq = options.stopAtPpq ? *options.stopAtPpq : options.startPpq + 4.0 * options.bars;

    RunLength length;
    length.rolling = (std::int64_t) std::llround ((rollEndPpq - options.startPpq) * samplesPerQuarter);
    length.stopped = options.stopAtPpq ? (std::int64_t) std::llround (4.0 * samplesPerQuarter) : 0;
    return length;
}

Options parseArguments (const std::vector<std::string>& args)
{
    // The bundle path is taken as given; whether it exists is first tested when PluginSession
    // loads it.
    if (args.size() < 2)
        throw UsageError ("a command and a bundle are needed");

    Options options;
    options.command = parseCommand (args[0]);
    options.bundle = args[1];

    // Every option takes exactly one value, so words are read two at a time. A repeated option
    // keeps its last value, and --state and --load both fill stateToLoad. --set and --midi
    // accumulate in the order given.
    for (size_t i = 2; i < args.size(); i += 2)
    {
        const auto& option = args[i];
        if (! takesOption (options.command, option))
            throw UsageError ("'" + args[0] + "' does not take '" + option + "'");
        if (i + 1 >= args.size())
            throw UsageError (option + " needs a value");

        const auto& value = args[i + 1];

        if (option == "--bpm") options.bpm = parsePositive (option, value);
        else if (option == "--rate") options.sampleRate = parsePositive (option, value);
        else if (option == "--block") options.blockSize = parseCount (option, value, 1);
        else if (option == "--bars") options.bars = parseCount (option, value, 1);
        else if (option == "--start-ppq") options.startPpq = parseNumber (option, value);
        else if (option == "--stop-at") options.stopAtPpq = parseNumber (option, value);
        else if (option == "--set") options.settings.push_back (parseSetting (value));
        else if (option == "--midi") options.incoming.push_back (parseIncoming (value));
        else if (option == "--state" || option == "--load") options.stateToLoad = value;
        else if (option == "--save") options.stateToSave = value;
    }

    // A state command that neither loads nor saves would do nothing.
    if (options.command == Command::state && options.stateToLoad.empty() && options.stateToSave.empty())
        throw UsageError ("'state' needs --load FILE or --save FILE");

    // The transport rolls only up to the stop, so a stop outside the bars played would never happen.
    // A stop at the start leaves the transport standing there for the stopped bar.
    if (options.stopAtPpq && (*options.stopAtPpq < options.startPpq
                              || *options.stopAtPpq > options.startPpq + 4.0 * options.bars))
        throw UsageError ("--stop-at must lie from --start-ppq to the end of the bars played");

    // Needs the final tempo, rate, start, bars and stop, so it runs after all options are read.
    // With four default bars the run is 384000 samples, so a --midi at sample 384000 is refused.
    const auto samples = runLength (options).total();
    for (const auto& event : options.incoming)
        if (event.sample >= samples)
            throw UsageError ("--midi: sample " + std::to_string (event.sample) + " lies beyond the "
                              + std::to_string (samples) + " samples of the run");

    return options;
}
} // namespace host
