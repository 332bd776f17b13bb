#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/TemporaryPresetRoot.h"

// The message manager and the leak detectors must live for the whole run. Every run of a check
// also points the presets at a folder of its own; this one catches anything outside a run.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    testing::AddGlobalTestEnvironment (new testsupport::TemporaryPresetRoot);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
