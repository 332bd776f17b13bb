#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/TemporaryPresetRoot.h"

// JUCE's message manager and leak detectors need to live for the whole test run.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    testing::AddGlobalTestEnvironment (new testsupport::TemporaryPresetRoot);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
