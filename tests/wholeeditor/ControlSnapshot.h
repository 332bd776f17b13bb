#pragma once

// What a window shows, control by control from the control table: visibility, bounds, text, list
// items and selection, toggle state and value. Two snapshots compare field by field and name
// each difference.

#include "PluginProcessor.h"

#include <string>
#include <utility>
#include <vector>

namespace wholeeditor
{
struct ShownControl
{
    bool visible = false;
    juce::Rectangle<int> bounds;
    std::string text;
    std::vector<std::pair<int, std::string>> items;
    int selectedId = 0;
    bool on = false;
    double value = 0.0;
};

struct WindowSnapshot
{
    std::vector<ShownControl> controls; // by control-table index; controls never added stay empty
};

WindowSnapshot snapshotOf (TarvelinProcessorEditor& window);

// One control's field that two snapshots show differently: "EuclideanBeats_1Combo selected",
// "5 / 9".
struct Difference
{
    std::string what;
    std::string values;
};

// Every difference a user can see: visibility, and the rest of a control shown in either.
std::vector<Difference> differences (const WindowSnapshot& a, const WindowSnapshot& b);

// Only the lists: their items, and the selection of the lists bound to a parameter.
std::vector<Difference> listDifferences (TarvelinProcessorEditor& window, const WindowSnapshot& a, const WindowSnapshot& b);
} // namespace wholeeditor
