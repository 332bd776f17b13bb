#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace snapshot
{
struct Setting
{
    std::string id;    // a parameter ID or a control's component ID
    std::string value;
};

struct Options
{
    std::string outputFolder;
    std::optional<int> page; // none: every page that has a tab
    std::vector<Setting> settings;
    std::string presetFolder; // empty: a temporary folder, removed afterwards
    bool reopen = false;      // also report a second window built on the same instance
    std::optional<std::uint64_t> seed; // none: the instance's random numbers are its own
    std::string stateFile;             // empty: a fresh instance
};

// Parses "OUTDIR [--page K] [--set ID=VALUE ...] [--preset-folder DIR] [--reopen] [--seed N]
// [--state FILE]". On a malformed
// line returns nothing and fills `problem`.
std::optional<Options> parseOptions (const std::vector<std::string>& args, std::string& problem);

const char* usage();
} // namespace snapshot
