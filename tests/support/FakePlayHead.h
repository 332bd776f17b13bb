#pragma once

// A host transport for driving the processor in-process: playing or stopped, at a tempo and a
// position the caller moves block by block, or no position at all.

#include <juce_audio_processors/juce_audio_processors.h>

namespace testsupport
{
class FakePlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! present)
            return {};
        PositionInfo info;
        info.setIsPlaying (playing);
        info.setBpm (bpm);
        info.setPpqPosition (ppq);
        return info;
    }

    bool present = true;
    bool playing = true;
    double bpm = 120.0;
    double ppq = 0.0;
};
} // namespace testsupport
