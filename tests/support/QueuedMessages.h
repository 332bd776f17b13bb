#pragma once

// Delivers what is waiting in the message queue, and what that delivery queues in turn, without
// waiting on the clock: a marker is posted behind the queued messages and the loop runs until it
// comes through. With the window's timer stopped this makes a run repeat exactly.

#include <juce_events/juce_events.h>

#include <memory>

namespace testsupport
{
inline void deliverQueuedMessages (int rounds = 4)
{
    auto* messages = juce::MessageManager::getInstance();
    for (int round = 0; round < rounds; ++round)
    {
        auto through = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([through] { *through = true; });
        while (! *through)
            messages->runDispatchLoopUntil (0);
    }
}
} // namespace testsupport
