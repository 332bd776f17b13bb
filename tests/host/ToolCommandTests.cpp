// Runs the built tarvelin-snapshot as a user runs it: settings given on the command line show in
// the window, a reopened window is reported beside the first, and the user's presets are never
// touched unless a preset folder is named.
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
    int run (const std::vector<std::string>& args) const
    {
        std::string command = "HOME=" + quoted (home().string()) + " XDG_DATA_HOME=" + quoted (dataHome().string())
                              + " TMPDIR=" + quoted (temporary().string()) + " " + quoted (TARVELIN_SNAPSHOT_PATH);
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
