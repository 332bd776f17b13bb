#pragma once

// For the tools that open the editor: unless the user names a preset folder, the presets page
// works in a fresh temporary folder, removed again at the end, so that running a tool neither
// reads nor creates anything among the user's own presets.

#include "presets/PresetLibrary.h"

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace testsupport
{
class ScopedPresetRoot
{
public:
    // An empty `chosen` means a temporary folder.
    explicit ScopedPresetRoot (const std::filesystem::path& chosen)
    {
        if (! chosen.empty())
        {
            tarvelin::presets::setPresetRoot (std::filesystem::absolute (chosen));
            return;
        }
        std::random_device device;
        temporary = std::filesystem::temp_directory_path() / ("tarvelin-presets-" + std::to_string (device()));
        std::error_code ignored;
        std::filesystem::create_directories (temporary, ignored);
        tarvelin::presets::setPresetRoot (temporary);
    }

    ~ScopedPresetRoot()
    {
        tarvelin::presets::setPresetRoot ({});
        if (! temporary.empty())
        {
            std::error_code ignored;
            std::filesystem::remove_all (temporary, ignored);
        }
    }

    ScopedPresetRoot (const ScopedPresetRoot&) = delete;
    ScopedPresetRoot& operator= (const ScopedPresetRoot&) = delete;

private:
    std::filesystem::path temporary;
};
} // namespace testsupport
