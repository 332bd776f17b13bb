#pragma once

// Points the preset library at a fresh temporary folder for a whole test run, so that no test
// that opens the presets page reads or writes the user's own presets.

#include "presets/PresetLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

namespace testsupport
{
class TemporaryPresetRoot : public testing::Environment
{
public:
    void SetUp() override
    {
        std::random_device device;
        folder = std::filesystem::temp_directory_path() / ("tarvelin-test-presets-" + std::to_string (device()));
        std::filesystem::create_directories (folder);
        tarvelin::presets::setPresetRoot (folder);
    }

    void TearDown() override
    {
        tarvelin::presets::setPresetRoot ({});
        std::error_code ignored;
        std::filesystem::remove_all (folder, ignored);
    }

private:
    std::filesystem::path folder;
};
} // namespace testsupport
