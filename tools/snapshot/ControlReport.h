#pragma once

#include <juce_core/juce_core.h>

class TarvelinProcessorEditor;

namespace snapshot
{
// One line per control, in declaration order: component ID, kind, x, y, width, height,
// visible (0/1), and its text or value. Tabs and line ends inside texts become blanks.
juce::String describeControls (TarvelinProcessorEditor& editor);
} // namespace snapshot
