/*
 * Converts subset-sequence entries to and from preset text, one "#"-separated line per entry,
 * using the shared helpers in PresetText. Writing emits a label, beats, steps and two 0/1 flags
 * per entry, each line ending in CR LF. Reading starts every entry from its defaults and replaces
 * a field only when the matching piece parses and lies in range. Both directions stop at
 * SubsetSequence::capacity entries.
 */
#include "presets/SubsetSequenceFile.h"

#include "presets/PresetText.h"

namespace tarvelin::presets
{
using patterns::SubsetEntry;
using patterns::SubsetSequence;

std::string writeSubsetSequencePreset (const std::vector<SubsetEntry>& entries)
{
    std::string text;
    size_t written = 0;
    for (const auto& e : entries)
    {
        // Entries past capacity are dropped, so a written file never holds more lines than the
        // reader looks at.
        if (written++ >= (size_t) SubsetSequence::capacity)
            break;
        text += patterns::subsetEntryLabel (e) + "#" + integerText (e.beats) + "#" + integerText (e.steps) + "#"
              + (e.inverted ? "1" : "0") + "#" + (e.reversed ? "1" : "0") + "\r\n";
    }
    return text;
}

std::vector<SubsetEntry> readSubsetSequencePreset (const std::string& text)
{
    std::vector<SubsetEntry> entries;
    for (auto line : fileLines (text, (size_t) SubsetSequence::capacity))
    {
        const auto pieces = linePieces (line, 5);
        // An empty line, or one starting with '#', ends the sequence; later lines are not read
        // even if they are valid.
        if (pieces.empty() || pieces[0].empty())
            break;

        SubsetEntry e;
        auto number = [&pieces] (size_t i) { return i < pieces.size() ? leadingInt (pieces[i]) : std::nullopt; };
        if (const auto beats = number (1); beats && *beats >= patterns::minSubsetBeats && *beats <= patterns::maxSubsetBeats)
            e.beats = *beats;
        if (const auto steps = number (2); steps && *steps >= patterns::minSubsetSteps && *steps <= patterns::maxSubsetSteps)
            e.steps = *steps;
        // Any integer other than 0 turns a flag on, so "2" reads as on.
        if (const auto i = number (3))
            e.inverted = *i != 0;
        if (const auto r = number (4))
            e.reversed = *r != 0;
        entries.push_back (e);
    }
    return entries;
}
} // namespace tarvelin::presets
