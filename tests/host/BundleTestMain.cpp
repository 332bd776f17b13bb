#include "HostProcess.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// The hosting side's message manager lives for the whole run; the plug-in brings its own.
int main (int argc, char** argv)
{
    host::prepareXlibForTwoJuceCopies();
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
