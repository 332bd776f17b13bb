/*
 * Turns patch A into the orbelle record text and back. Both directions go position by position
 * through PatchRecord's mapping, so they keep one field order.
 */
#include "presets/OrbellePresetFile.h"

#include "presets/PatchRecord.h"
#include "presets/PresetText.h"

namespace tarvelin::presets
{
std::string writeOrbellePreset (const morph::Patch& patch)
{
    std::string text;
    for (int position = 0; position < orbelleRecordFields; ++position)
    {
        if (position > 0)
            text += '#';
        text += patchValueText (patch, position);
    }
    return text;
}

morph::Patch readOrbellePreset (const std::string& text)
{
    auto patch = defaultPresetPatch();
    // The line cap is one more than the text's length, so no line is cut off.
    for (auto line : fileLines (text, text.size() + 1))
    {
        const auto pieces = linePieces (line, orbelleRecordFields);
        for (int position = 0; position < (int) pieces.size(); ++position)
            readPatchValue (patch, position, pieces[(size_t) position]);
    }
    // This runs once, after every line is read, because a rhythm's pulses and length can come from
    // different positions or lines.
    morph::keepRhythmsPlayable (patch);
    return patch;
}
} // namespace tarvelin::presets
