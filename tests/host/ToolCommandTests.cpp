// Runs the built tarvelin-snapshot as a user runs it: settings given on the command line show in
// the window, a reopened window is reported beside the first, the user's presets are never
// touched unless a preset folder is named, a seed makes two runs write the same files, and a
// state saved by tarvelin-host is what the window shows.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

std::string readFile (const fs::path& path)
{
    std::ifstream in (path, std::ios::binary);
    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}

std::string quoted (const std::string& text)
{
    std::string result = "'";
    for (char c : text)
        result += c == '\'' ? std::string ("'\\''") : std::string (1, c);
    return result + "'";
}

// The value column of a control's line in a control table: ID, kind, x, y, w, h, visible, value.
std::string reportedValue (const std::string& table, const std::string& id)
{
    std::istringstream in (table);
    for (std::string line; std::getline (in, line);)
        if (line.rfind (id + "\t", 0) == 0)
        {
            if (! line.empty() && line.back() == '\r')
                line.pop_back();
            return line.substr (line.rfind ('\t') + 1);
        }
    return "(no line for " + id + ")";
}

std::vector<std::string> entriesBelow (const fs::path& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator (folder))
        found.push_back (entry.path().lexically_relative (folder).string());
    return found;
}

class SnapshotTool : public testing::Test
{
protected:
    void SetUp() override
    {
        scratch = fs::temp_directory_path()
                  / ("tarvelin-tool-test-" + std::to_string (getpid()) + "-"
                     + testing::UnitTest::GetInstance()->current_test_info()->name());
        for (const auto& folder : { home(), temporary(), output() })
            fs::create_directories (folder);
    }

    void TearDown() override { fs::remove_all (scratch); }

    fs::path home() const { return scratch / "home"; }
    fs::path dataHome() const { return home() / "data"; }
    fs::path temporary() const { return scratch / "tmp"; }
    fs::path output() const { return scratch / "out"; }

    // The tool with its home, data folder and temporary folder inside the scratch folder.
    int run (const std::vector<std::string>& args) const { return runProgram (TARVELIN_SNAPSHOT_PATH, args); }

    // A state as a DAW saves it: tarvelin-host sets the parameters on the built plug-in and saves.
    int saveStateWithHost (const fs::path& file, const std::vector<std::string>& settings) const
    {
        std::vector<std::string> args { "state", TARVELIN_BUNDLE_PATH };
        for (const auto& setting : settings)
            args.insert (args.end(), { "--set", setting });
        args.insert (args.end(), { "--save", file.string() });
        return runProgram (TARVELIN_HOST_PATH, args);
    }

    int runProgram (const std::string& program, const std::vector<std::string>& args) const
    {
        std::string command = "HOME=" + quoted (home().string()) + " XDG_DATA_HOME=" + quoted (dataHome().string())
                              + " TMPDIR=" + quoted (temporary().string()) + " " + quoted (program);
        for (const auto& arg : args)
            command += " " + quoted (arg);
        command += " >" + quoted ((scratch / "stdout").string()) + " 2>" + quoted ((scratch / "stderr").string());
        const int raw = std::system (command.c_str());
        return WIFEXITED (raw) ? WEXITSTATUS (raw) : -1;
    }

    std::string err() const { return readFile (scratch / "stderr"); }

    // The user's data folders, where the presets live; the window system's own caches in the
    // home folder are not the tool's business.
    void expectNoUserDataAndNoTemporaries() const
    {
        EXPECT_FALSE (fs::exists (dataHome()));
        EXPECT_FALSE (fs::exists (home() / ".local"));
        EXPECT_EQ (entriesBelow (temporary()), std::vector<std::string> {});
    }

    fs::path scratch;
};
} // namespace

// A fresh instance draws random starting patches on its first paint; settings from the command
// line come after that and show as given, in the first window and in a reopened one. Neither the
// user's data folder nor the temporary folder keeps anything of the presets page.
TEST_F (SnapshotTool, SettingsSurviveTheFirstRunAndTheUsersPresetsStayUntouched)
{
    ASSERT_EQ (run ({ output().string(), "--set", "midiPitch5=70", "--set", "midiPitch9=33", "--set", "Metre=12",
                      "--set", "Octave_2Button=1", "--reopen" }),
               0)
        << err();

    for (const auto* table : { "controls-2.tsv", "reopened-2.tsv" })
    {
        const auto text = readFile (output() / table);
        EXPECT_EQ (reportedValue (text, "midiPitch5Slider"), "70") << table;
        EXPECT_EQ (reportedValue (text, "midiPitch9Slider"), "33") << table;
        EXPECT_EQ (reportedValue (text, "MetreCombo").substr (0, 6), "12:12 ") << table;
    }
    EXPECT_EQ (reportedValue (readFile (output() / "controls-2.tsv"), "Octave_2Button"), "on");

    expectNoUserDataAndNoTemporaries();
}

// --reopen reports a second window on the same instance beside each page of the first; without
// it no such report is written.
TEST_F (SnapshotTool, ReopenWritesTheSecondWindowsReportsBesideTheFirst)
{
    ASSERT_EQ (run ({ output().string(), "--page", "6" }), 0) << err();
    EXPECT_TRUE (fs::exists (output() / "page-6.png"));
    EXPECT_FALSE (fs::exists (output() / "reopened-6.png"));

    for (const int page : { 2, 6 })
    {
        fs::remove_all (output());
        ASSERT_EQ (run ({ output().string(), "--page", std::to_string (page), "--reopen" }), 0) << err();
        const auto first = readFile (output() / ("controls-" + std::to_string (page) + ".tsv"));
        const auto second = readFile (output() / ("reopened-" + std::to_string (page) + ".tsv"));
        EXPECT_FALSE (first.empty()) << page;
        EXPECT_EQ (std::count (second.begin(), second.end(), '\n'), std::count (first.begin(), first.end(), '\n')) << page;
        for (const auto* prefix : { "page-", "reopened-" })
        {
            const auto png = output() / (prefix + std::to_string (page) + ".png");
            ASSERT_TRUE (fs::exists (png)) << png;
            EXPECT_EQ (readFile (png).substr (1, 3), "PNG") << png;
        }
    }
}

// A named preset folder is where the presets page makes its family folders, and nothing else is
// touched.
TEST_F (SnapshotTool, NamedPresetFolderIsTheOneUsed)
{
    const auto presets = scratch / "presets";
    ASSERT_EQ (run ({ output().string(), "--page", "6", "--preset-folder", presets.string() }), 0) << err();
    EXPECT_FALSE (entriesBelow (presets).empty());
    expectNoUserDataAndNoTemporaries();
}

// Two runs with the same seed write the same bytes, every page of both windows; another seed
// draws other starting patches, so the seed is what the runs share.
TEST_F (SnapshotTool, SameSeedWritesTheSameFilesAndAnotherSeedOthers)
{
    const auto runWithSeed = [this] (const std::string& seed, const fs::path& folder) {
        EXPECT_EQ (run ({ folder.string(), "--seed", seed, "--reopen" }), 0) << err();
    };
    runWithSeed ("42", scratch / "first");
    runWithSeed ("42", scratch / "second");
    runWithSeed ("7", scratch / "other");

    const auto files = entriesBelow (scratch / "first");
    EXPECT_EQ (files.size(), 4u * 7u); // a PNG and a control table per tabbed page, in both windows
    int differentFromOther = 0;
    for (const auto& name : files)
    {
        const auto first = readFile (scratch / "first" / name);
        EXPECT_FALSE (first.empty()) << name;
        EXPECT_TRUE (first == readFile (scratch / "second" / name)) << name << " differs between two runs with one seed";
        differentFromOther += first != readFile (scratch / "other" / name) ? 1 : 0;
    }
    EXPECT_GT (differentFromOther, 0);
    expectNoUserDataAndNoTemporaries();
}

// A state saved by the host is restored before the window opens: its settings show in the first
// window and in a reopened one, in place of a fresh instance's generated patches.
TEST_F (SnapshotTool, StateSavedByTheHostIsWhatTheWindowShows)
{
    const auto state = scratch / "saved.state";
    ASSERT_EQ (saveStateWithHost (state, { "midiPitch5=70", "Metre=12" }), 0);
    ASSERT_EQ (run ({ output().string(), "--page", "2", "--state", state.string(), "--reopen" }), 0) << err();

    for (const auto* table : { "controls-2.tsv", "reopened-2.tsv" })
    {
        const auto text = readFile (output() / table);
        EXPECT_EQ (reportedValue (text, "midiPitch5Slider"), "70") << table;
        EXPECT_EQ (reportedValue (text, "MetreCombo").substr (0, 6), "12:12 ") << table;
    }
}

// A seed or state file the tool cannot use stops it with the reason before anything is written.
TEST_F (SnapshotTool, UnusableSeedOrStateFileIsRefusedWithItsReason)
{
    const auto notAState = scratch / "notes.txt";
    std::ofstream (notAState) << "some notes, no saved state\n";
    const auto missing = scratch / "missing.state";

    struct Case
    {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        { { "--seed" }, 2, "--seed needs a number" },
        { { "--seed", "seven" }, 2, "--seed takes a whole number" },
        { { "--seed", "-1" }, 2, "--seed takes a whole number" },
        { { "--seed", "18446744073709551616" }, 2, "--seed takes a whole number" },
        { { "--seed", "--reopen" }, 2, "--seed takes a whole number" },
        { { "--state" }, 2, "--state needs a state file" },
        { { "--state", missing.string() }, 1, "cannot read " + missing.string() },
        { { "--state", notAState.string() }, 1, notAState.string() + " holds no state of this plug-in" },
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> args { output().string(), "--page", "2" };
        args.insert (args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ (run (args), c.status) << c.args[0];
        EXPECT_NE (err().find (c.message), std::string::npos) << err();
        EXPECT_FALSE (fs::exists (output() / "page-2.png")) << c.args[0];
    }
}
