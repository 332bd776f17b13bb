/*
 * Shared helpers for the preset tests. readFile reads in binary, so "\r\n" reaches the tests
 * unchanged, and golden reads from the build's golden-file folder. Each TemporaryFolder is a fresh
 * folder under the system temporary folder, removed when it goes out of scope.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace tarvelin::presets::testing
{
inline std::string readFile (const std::filesystem::path& path)
{
    std::ifstream in (path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string golden (const char* name)
{
    return readFile (std::filesystem::path (TARVELIN_PRESET_GOLDEN_DIR) / name);
}

// A fresh folder below the system's temporary folder, removed again at the end of the test.
struct TemporaryFolder
{
    TemporaryFolder()
    {
        std::random_device device;
        path = std::filesystem::temp_directory_path() / ("tarvelin-presets-" + std::to_string (device()));
        std::filesystem::create_directories (path);
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        // Owner permissions are added back on the top folder first so remove_all can empty it;
        // both calls take an error_code, so the destructor never throws.
        std::filesystem::permissions (path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all (path, ignored);
    }
    std::filesystem::path path;
};
} // namespace tarvelin::presets::testing
