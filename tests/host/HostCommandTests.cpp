// Runs the built tarvelin-host on the built plug-in bundle and checks what a user of the
// command line sees: the parameter list, saved states coming back, playback and failures.
#include "parameters/ParameterTable.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

const std::string bundle = TARVELIN_BUNDLE_PATH;

std::vector<std::string> split (const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream in (text);
    for (std::string part; std::getline (in, part, separator);)
        parts.push_back (part);
    return parts;
}

std::string readFile (const fs::path& path)
{
    std::ifstream in (path, std::ios::binary);
    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}

void writeFile (const fs::path& path, const std::string& bytes)
{
    std::ofstream (path, std::ios::binary) << bytes;
}

std::string quoted (const std::string& text)
{
    std::string result = "'";
    for (char c : text)
        result += c == '\'' ? std::string ("'\\''") : std::string (1, c);
    return result + "'";
}

std::string numberText (double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// The framework's binary envelope around XML text: magic number, length, text, a zero byte.
std::string envelope (const std::string& text)
{
    std::string bytes;
    for (std::uint32_t word : { 0x21324356u, (std::uint32_t) text.size() })
        for (int i = 0; i < 4; ++i)
            bytes += (char) ((word >> (8 * i)) & 0xff);
    return bytes + text + '\0';
}

std::string littleEndian64 (std::uint64_t value)
{
    std::string bytes;
    for (int i = 0; i < 8; ++i)
        bytes += (char) ((value >> (8 * i)) & 0xff);
    return bytes;
}

// The framework's text form of a block of bytes, "<size>.<characters>": six bits a character,
// the lowest bit first.
const std::string blockAlphabet = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";

bool bitOf (const std::string& bytes, size_t bit)
{
    return bit < bytes.size() * 8 && ((std::uint8_t) bytes[bit / 8] >> (bit % 8)) & 1;
}

std::string encodeBlock (const std::string& bytes)
{
    std::string text = std::to_string (bytes.size()) + ".";
    for (size_t bit = 0; bit < bytes.size() * 8; bit += 6)
    {
        size_t value = 0;
        for (size_t k = 0; k < 6; ++k)
            value |= (size_t) bitOf (bytes, bit + k) << k;
        text += blockAlphabet[value];
    }
    return text;
}

std::string decodeBlock (const std::string& text)
{
    const auto dot = text.find ('.');
    std::string bytes (std::stoul (text.substr (0, dot)), '\0');
    size_t bit = 0;
    for (size_t i = dot + 1; i < text.size(); ++i, bit += 6)
        for (size_t k = 0; k < 6 && (bit + k) / 8 < bytes.size(); ++k)
            if ((blockAlphabet.find (text[i]) >> k) & 1)
                bytes[(bit + k) / 8] = (char) (bytes[(bit + k) / 8] | (1 << ((bit + k) % 8)));
    return bytes;
}

std::string repeated (const std::string& part, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += part;
    return result;
}

// A state file as the host saves it, taken apart: the host's XML around the plug-in component's
// encoded block, and inside the block the plug-in's own state, then the settings the VST3
// wrapper appends (eight zero bytes, a tree, its size, "JUCEPrivateData").
struct SavedLayers
{
    explicit SavedLayers (const std::string& file)
    {
        const auto text = file.substr (8, file.size() - 9);
        const auto start = text.find ("<IComponent>") + std::string ("<IComponent>").size();
        const auto end = text.find ("</IComponent>");
        before = text.substr (0, start);
        after = text.substr (end);

        const auto component = decodeBlock (text.substr (start, end - start));
        const size_t trailer = 8 + 15;
        size_t treeSize = 0;
        for (size_t i = 8; i-- > 0;)
            treeSize = (treeSize << 8) | (std::uint8_t) component[component.size() - trailer + i];
        tree = component.substr (component.size() - trailer - treeSize, treeSize);
        pluginState = component.substr (0, component.size() - trailer - treeSize - 8);
    }

    std::string component() const
    {
        return pluginState + std::string (8, '\0') + tree + littleEndian64 (tree.size()) + "JUCEPrivateData";
    }

    std::string file() const { return fileWithBlock (encodeBlock (component())); }
    std::string fileWithBlock (const std::string& text) const { return envelope (before + text + after); }

    std::string before, after, pluginState, tree;
};

struct HostRun
{
    int status = -1;
    std::string out;
    std::string err;
};

// A setting in the parameter's own range, as given to --set.
struct Setting
{
    std::string id;
    double value;
};

// Moves away from the default in each way a value can: a fraction, a range below zero, the
// last parameter, a maximum and a minimum, and both switch directions.
const std::vector<Setting> someSettings {
    { "Metre", 12 },
    { "midiPitch5", 70 },
    { "Sequencer_Morph_X", 33.33 },
    { "midiControl6", -12 },
    { "masterLoop", 97 },
    { "EuclideanType_1", 1 },
    { "midiControl7", 1 },
    { "Morph_2D", 0 },
};

class HostCommand : public testing::Test
{
protected:
    void SetUp() override
    {
        scratch = fs::temp_directory_path()
                  / ("tarvelin-host-test-" + std::to_string (getpid()) + "-"
                     + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories (scratch);
    }

    void TearDown() override { fs::remove_all (scratch); }

    HostRun run (const std::vector<std::string>& args) const
    {
        std::string command = quoted (TARVELIN_HOST_PATH);
        for (const auto& arg : args)
            command += " " + quoted (arg);
        command += " >" + quoted (scratch / "stdout") + " 2>" + quoted (scratch / "stderr");

        const int raw = std::system (command.c_str());
        return { WIFEXITED (raw) ? WEXITSTATUS (raw) : -1, readFile (scratch / "stdout"), readFile (scratch / "stderr") };
    }

    fs::path saveState (const std::vector<Setting>& settings) const
    {
        const auto file = scratch / "saved.state";
        std::vector<std::string> args { "state", bundle, "--save", file.string() };
        for (const auto& setting : settings)
            args.insert (args.end(), { "--set", setting.id + "=" + numberText (setting.value) });

        const auto result = run (args);
        EXPECT_EQ (result.status, 0) << result.err;
        return file;
    }

    // Loads `file` into a fresh instance and expects every parameter at its default except the
    // ones in `changed`.
    void expectLoadedValues (const fs::path& file, const std::vector<Setting>& changed) const
    {
        const auto result = run ({ "state", bundle, "--load", file.string() });
        ASSERT_EQ (result.status, 0) << result.err;

        std::map<std::string, double> expected;
        for (const auto& spec : tarvelin::parameterTable())
            expected[spec.id] = spec.def;
        for (const auto& setting : changed)
            expected[setting.id] = setting.value;

        const auto lines = split (result.out, '\n');
        const auto& table = tarvelin::parameterTable();
        ASSERT_EQ (lines.size(), table.size());

        for (size_t i = 0; i < table.size(); ++i)
        {
            SCOPED_TRACE (lines[i]);
            const auto equals = lines[i].find ('=');
            ASSERT_NE (equals, std::string::npos);
            EXPECT_EQ (lines[i].substr (0, equals), table[i].id);
            EXPECT_NEAR (std::stod (lines[i].substr (equals + 1)), expected[table[i].id], 1e-3);
        }
    }

    fs::path scratch;
};

TEST_F (HostCommand, ParamsListsEveryParameterInTableOrderWithItsRangeAndDefault)
{
    const auto result = run ({ "params", bundle });
    ASSERT_EQ (result.status, 0) << result.err;

    // The host also sees the wrapper's bypass switch and its stand-ins for incoming controllers,
    // one per channel and controller; the list leaves them out and says so.
    EXPECT_NE (result.err.find ("\"Bypass\""), std::string::npos) << result.err;
    EXPECT_NE (result.err.find ("the 2080 stand-ins"), std::string::npos) << result.err;

    const auto lines = split (result.out, '\n');
    const auto& table = tarvelin::parameterTable();
    ASSERT_EQ (lines.size(), table.size());

    // The plug-in's float parameters move in hundredths, so JUCE shows them with two decimals.
    const std::regex hundredths ("-?[0-9]+\\.[0-9]{2}");

    for (size_t i = 0; i < table.size(); ++i)
    {
        const auto& spec = table[i];
        SCOPED_TRACE (lines[i]);
        const auto fields = split (lines[i], '\t');
        ASSERT_EQ (fields.size(), 5u);
        EXPECT_EQ (fields[0], std::to_string (i));
        EXPECT_EQ (fields[1], spec.name);

        if (spec.isBool)
        {
            EXPECT_EQ (fields[2], "Off");
            EXPECT_EQ (fields[3], "On");
            EXPECT_EQ (fields[4], spec.def >= 0.5f ? "On" : "Off");
            continue;
        }

        const float expected[] = { spec.min, spec.max, spec.def };
        for (size_t k = 0; k < 3; ++k)
        {
            const auto& text = fields[2 + k];
            ASSERT_TRUE (std::regex_match (text, hundredths)) << text;
            EXPECT_NEAR (std::stod (text), expected[k], 0.005);
        }
    }
}

TEST_F (HostCommand, SavedStateBringsEverySettingBackInAFreshInstance)
{
    expectLoadedValues (saveState (someSettings), someSettings);
}

TEST_F (HostCommand, DamagedStateFilesLoadAsDefaults)
{
    const auto saved = readFile (saveState (someSettings));
    ASSERT_GT (saved.size(), 100u);

    std::mt19937 random (7);
    std::string noise (4096, '\0');
    for (auto& byte : noise)
        byte = (char) (random() & 0xff);

    const struct
    {
        const char* what;
        std::string bytes;
    } damaged[] = {
        { "an empty file", "" },
        { "random bytes", noise },
        { "the first half of a saved state", saved.substr (0, saved.size() / 2) },
    };

    for (const auto& file : damaged)
    {
        SCOPED_TRACE (file.what);
        writeFile (scratch / "damaged.state", file.bytes);
        expectLoadedValues (scratch / "damaged.state", {});
    }
}

TEST_F (HostCommand, PlayRunsWithARollingAndAStoppingTransport)
{
    // At 120 bpm and 48 kHz a quarter note is 24000 samples and a bar 96000.
    const struct
    {
        const char* what;
        std::vector<std::string> options;
        long long samples;
    } runs[] = {
        { "one bar at the defaults", { "--bars", "1" }, 96000 },
        { "a stop in the third beat, then a stopped bar, in blocks that do not divide a bar",
          { "--bars", "1", "--stop-at", "2.5", "--block", "500" }, 60000 + 96000 },
    };

    const std::regex event ("([0-9]+) (note-on|note-off|cc) ([1-9]|1[0-6]) ([0-9]|[1-9][0-9]|1[01][0-9]|12[0-7])"
                            " ([0-9]|[1-9][0-9]|1[01][0-9]|12[0-7])");

    for (const auto& playRun : runs)
    {
        SCOPED_TRACE (playRun.what);
        std::vector<std::string> args { "play", bundle };
        args.insert (args.end(), playRun.options.begin(), playRun.options.end());

        const auto result = run (args);
        ASSERT_EQ (result.status, 0) << result.err;

        long long previous = 0;
        for (const auto& line : split (result.out, '\n'))
        {
            std::smatch match;
            ASSERT_TRUE (std::regex_match (line, match, event)) << line;
            const long long sample = std::stoll (match[1]);
            EXPECT_GE (sample, previous) << line;
            EXPECT_LT (sample, playRun.samples) << line;
            previous = sample;
        }
    }
}

// The default sequence, humanise off so every note lands on its step: sequencer 1 fires on every
// fourth sixteenth, the pitch walks the default steps and the velocity the five default steps,
// both from their first at every bar, where the loop of sequencer 1's 16 steps starts again
// (Master Loop "Off"); each note lasts the 3000-sample default gate.
TEST_F (HostCommand, PlayGivesTheDefaultSequenceOnTheBeat)
{
    const int pitches[] = { 60, 48, 72, 65 };
    const int velocities[] = { 120, 110, 115, 110 };

    std::string expected;
    for (int beat = 0; beat < 16; ++beat)
    {
        const long long on = 24000LL * beat;
        const auto note = std::to_string (pitches[beat % 4]);
        expected += std::to_string (on) + " note-on 1 " + note + " " + std::to_string (velocities[beat % 4]) + "\n";
        expected += std::to_string (on + 3000) + " note-off 1 " + note + " 0\n";
    }

    const auto result = run ({ "play", bundle, "--bars", "4", "--set", "midiControl8=0" });
    ASSERT_EQ (result.status, 0) << result.err;
    EXPECT_EQ (result.out, expected);
}

// A note still sounding when the transport stops ends at the first stopped sample, not at its gate.
TEST_F (HostCommand, StoppingReleasesTheSoundingNote)
{
    const auto result = run ({ "play", bundle, "--bars", "1", "--stop-at", "2.1",
                               "--set", "midiControl8=0", "--set", "midiControl3=9000" });
    ASSERT_EQ (result.status, 0) << result.err;
    EXPECT_EQ (result.out,
               "0 note-on 1 60 120\n9000 note-off 1 60 0\n"
               "24000 note-on 1 48 110\n33000 note-off 1 48 0\n"
               "48000 note-on 1 72 115\n50400 note-off 1 72 0\n");
}

// Stopped at the song start, every block lies on a step boundary and the plug-in passes what comes
// in through unchanged. The VST3 host hands it controllers through its MIDI mapping, as parameter
// changes without a sample position: they arrive at the first sample of their block (512 samples
// here), with the last value of each controller in the block. Notes arrive at their sample.
TEST_F (HostCommand, IncomingMidiPassesThroughWhileStoppedAtTheSongStart)
{
    const auto result = run ({ "play", bundle, "--stop-at", "0",
                               "--midi", "1000:cc:64:127:3",
                               "--midi", "1500:on:60:100", "--midi", "2100:off:60:0",
                               "--midi", "3000:cc:1:5", "--midi", "3050:cc:7:9", "--midi", "3060:cc:1:6" });
    ASSERT_EQ (result.status, 0) << result.err;
    EXPECT_EQ (result.out,
               "512 cc 3 64 127\n"
               "1500 note-on 1 60 100\n2100 note-off 1 60 0\n"
               "2560 cc 1 1 6\n2560 cc 1 7 9\n");
}

// While playing, the incoming MIDI is dropped and the block's last controller is sent once more
// on channel 1, with the most recent step's note, or at the block's first sample when that note
// lies in an earlier block. The default sequence plays a note every 24000 samples.
TEST_F (HostCommand, PlayingRepeatsTheLastIncomingControllerOfEachBlockOnChannelOne)
{
    const auto result = run ({ "play", bundle, "--bars", "1", "--set", "midiControl8=0",
                               // in the block of the note at 24000, on channel 5
                               "--midi", "23600:cc:74:99:5",
                               // in the block from 29696, long after that note
                               "--midi", "30000:cc:11:40",
                               // two in the block from 49664; the host delivers a block's
                               // controllers in the mapping's order, here also their time order
                               "--midi", "50000:cc:1:10", "--midi", "50100:cc:7:20",
                               "--midi", "60000:on:40:90" });
    ASSERT_EQ (result.status, 0) << result.err;
    EXPECT_EQ (result.out,
               "0 note-on 1 60 120\n3000 note-off 1 60 0\n"
               "24000 note-on 1 48 110\n24000 cc 1 74 99\n27000 note-off 1 48 0\n"
               "29696 cc 1 11 40\n"
               "48000 note-on 1 72 115\n49664 cc 1 7 20\n51000 note-off 1 72 0\n"
               "72000 note-on 1 65 110\n75000 note-off 1 65 0\n");
}

// The framework trusts the sizes and counts in a state and reads nested XML and trees by
// recursion: each of these files made the host abort, crash or take gigabytes. A file far larger
// than any state is refused before it is read.
TEST_F (HostCommand, HostileStateFilesFailWithAMessageInsteadOfCrashing)
{
    const SavedLayers saved (readFile (saveState (someSettings)));
    ASSERT_EQ (saved.file(), readFile (scratch / "saved.state")) << "the saved layers were not taken apart right";

    const auto blockText = encodeBlock (saved.component());
    const auto characters = blockText.substr (blockText.find ('.'));
    const int deep = 200000;

    auto deepSettings = saved;
    deepSettings.tree = saved.tree.substr (0, saved.tree.size() - 1) + "\x01\x01"
                        + repeated (std::string ("a\0\0\x01\x01", 5), deep) + std::string ("a\0\0\0", 4);
    auto deepPluginState = saved;
    deepPluginState.pluginState = envelope ("<APVTSTutorial>" + repeated ("<a>", deep) + repeated ("</a>", deep)
                                            + "</APVTSTutorial>");

    auto longSettings = saved.component();
    longSettings.replace (longSettings.size() - 23, 8, littleEndian64 (1000000000000));

    const struct
    {
        const char* what;
        std::string bytes;
    } hostile[] = {
        { "a block size below zero", saved.fileWithBlock ("-5" + characters) },
        { "a block size far beyond its characters", saved.fileWithBlock ("2000000000" + characters) },
        { "a block size beyond an int", saved.fileWithBlock ("99999999999" + characters) },
        { "the host's XML nested deep",
          envelope ("<VST3PluginState>" + repeated ("<a>", deep) + repeated ("</a>", deep) + "</VST3PluginState>") },
        { "tags hidden from a plain count of nesting in references the framework reads past",
          envelope ("<VST3PluginState>" + repeated ("<a b=\"&x\"/>;\">", deep) + "</VST3PluginState>") },
        { "the plug-in's XML nested deep", deepPluginState.file() },
        { "wrapper settings longer than their block", saved.fileWithBlock (encodeBlock (longSettings)) },
        { "wrapper settings nested deep", deepSettings.file() },
        { "a file larger than any state", saved.file() + std::string (4 << 20, ' ') },
    };

    for (const auto& file : hostile)
    {
        SCOPED_TRACE (file.what);
        writeFile (scratch / "hostile.state", file.bytes);
        const auto result = run ({ "state", bundle, "--load", (scratch / "hostile.state").string() });
        EXPECT_EQ (result.status, 1);
        EXPECT_EQ (result.out, "");
        EXPECT_EQ (result.err.rfind ("tarvelin-host: ", 0), 0u) << result.err;
    }
}

TEST_F (HostCommand, FailuresExitWithTheirStatusAndExplainOnStderr)
{
    // 1: the plug-in or a file failed; 2: the command line is wrong.
    const struct
    {
        const char* what;
        std::vector<std::string> args;
        int status;
    } failures[] = {
        { "a missing bundle", { "params", (scratch / "Missing.vst3").string() }, 1 },
        { "an unreadable state file", { "play", bundle, "--state", (scratch / "missing.state").string() }, 1 },
        { "an unknown --set ID", { "play", bundle, "--set", "NoSuchParameter=1" }, 2 },
        { "a --set value beyond the range", { "play", bundle, "--set", "Metre=33" }, 2 },
        { "a misspelt option", { "play", bundle, "--bras", "1" }, 2 },
        { "incoming MIDI after the run", { "play", bundle, "--bars", "1", "--midi", "96000:cc:1:1" }, 2 },
        { "incoming MIDI of an unknown kind", { "play", bundle, "--midi", "0:pb:1:1" }, 2 },
    };

    for (const auto& failure : failures)
    {
        SCOPED_TRACE (failure.what);
        const auto result = run (failure.args);
        EXPECT_EQ (result.status, failure.status);
        EXPECT_EQ (result.out, "");
        EXPECT_NE (result.err, "");
        if (failure.status == 2)
            EXPECT_NE (result.err.find ("usage:"), std::string::npos) << result.err;
    }
}
} // namespace
