#pragma once

// Random use of the whole plug-in, as a user and a host would: clicks, list choices and slider
// drags on whatever the window shows (walking the control table, so every control takes part),
// tab clicks, presses on the morph pad, the rhythm pad and the vector map, pitch strokes across
// the step columns, preset commands, host automation, transport jumps and stops, and playing
// with explicit timer ticks and paints. Every draw comes from the seed.

#include "WholeEditorRig.h"

#include <random>
#include <string>

namespace wholeeditor
{
class UserActions
{
public:
    UserActions (Rig& rig, std::uint64_t seed);

    // Runs one random action and returns what it did, for the run's log.
    std::string runOne();

    // Two instances in one process share the preset name lists, so a check that runs two side by
    // side leaves the presets page alone: the second save of a name would be refused.
    bool presetCommands = true;

    // What a user and a host can do; each returns its log line.
    std::string clickSomeControl();
    std::string clickTab();
    std::string automateParameter();
    std::string moveTransport();
    std::string playAWhile();
    std::string pressMorphPad();
    std::string pressRhythmPad();
    std::string pressVectorMap();
    std::string strokePitches();
    std::string drawPattern();
    std::string presetCommand();
    // The settings page has no tab, but its drive modes belong to the instance: one is chosen
    // there (or "Morph Mode" or "Expert Mode" switched), and sometimes "Animate" is clicked after.
    std::string changeDriveMode();

    // The pieces the checks use on their own.
    std::string showPage (int page);
    std::string clickButton (const std::string& name);
    std::string chooseItem (const std::string& list, int itemId);
    std::string typeName (const std::string& name);

    int below (int n) { return n <= 1 ? 0 : (int) (random() % (std::uint64_t) n); }

private:
    void mouseOnWindow (int downX, int downY, int upX, int upY, int dragSteps, bool paintBeforeRelease);

    Rig& rig;
    std::mt19937_64 random;
};
} // namespace wholeeditor
