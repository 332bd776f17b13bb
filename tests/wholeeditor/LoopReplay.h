#pragma once

// What the engine plays over one master loop, heard apart from the instance under test: a second
// processor restored from the instance's saved state, handed the same words by the editor's
// hand-off values, played from song position 0 through one loop under its own fake transport,
// with swing and humanise held straight (they move notes in time, never whether they sound).
// The instance itself, its transport and its counters are left as they were.

#include "PluginProcessor.h"

#include <vector>

namespace wholeeditor
{
struct PlayedLoop
{
    int stepsRun = 0;                    // steps the engine took for the loop
    std::vector<bool> noteOn;            // by step of the loop (0-based): the step sent a note-on
    std::vector<int> clockAt;            // by step: the master clock the engine published (1-based)
    tarvelin::StepSnapshot settings;     // the settings the loop was played with
};

// Plays `loopSteps` steps from song position 0 on a copy of `instance`.
PlayedLoop playOneLoop (TarvelinProcessor& instance, int loopSteps);
} // namespace wholeeditor
