// Runs the built tarvelin-host on the built plug-in bundle and checks what a user of the
// command line sees: the parameter list, saved states coming back, playback and failures.
#include "processor/ParameterTable.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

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
// fourth sixteenth, the pitch walks the eight default steps, the velocity the five default steps,
// and each note lasts the 3000-sample default gate.
TEST_F (HostCommand, PlayGivesTheDefaultSequenceOnTheBeat)
{
    const int pitches[] = { 60, 48, 72, 65, 62, 59, 61, 62 };
    const int velocities[] = { 120, 110, 115, 110, 120 };

    std::string expected;
    for (int beat = 0; beat < 16; ++beat)
    {
        const long long on = 24000LL * beat;
        const auto note = std::to_string (pitches[beat % 8]);
        expected += std::to_string (on) + " note-on 1 " + note + " " + std::to_string (velocities[beat % 5]) + "\n";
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
