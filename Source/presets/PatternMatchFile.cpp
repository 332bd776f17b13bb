/*
 * Writes the drawn pattern as one 0/1 line per step and reads such text back into a zeroed
 * pattern.
 */
#include "presets/PatternMatchFile.h"

#include "presets/PresetText.h"

namespace tarvelin::presets
{
std::string writePatternMatchPreset (const patterns::DrawnPattern& pattern)
{
    std::string text;
    for (int cell : pattern)
        text += cell != 0 ? "1\r\n" : "0\r\n";
    return text;
}

patterns::DrawnPattern readPatternMatchPreset (const std::string& text)
{
    patterns::DrawnPattern pattern {};
    const auto lines = fileLines (text, (size_t) patterns::drawnPatternSteps);
    // Stops at the shorter of lines and steps. A line without a leading number leaves its step
    // off.
    for (size_t j = 0; j < lines.size() && j < pattern.size(); ++j)
        if (const auto value = leadingInt (lines[j]))
            pattern[j] = *value != 0 ? 1 : 0;
    return pattern;
}
} // namespace tarvelin::presets
