// Patches A, B and C: storing the 163 patch controls into a patch, showing a patch (or a morph
// result) in them, and the marking of the selected patch. The patch data and its order live in
// morph/Patch.h; this file only reads and moves controls.
#include "editor/morph/PatchesAndMorphing.h"

#include "editor/euclidean/EuclideanRhythms.h"
#include "editor/steps/StepPage.h"

#include "patterns/StepReadouts.h"

#include <algorithm>
#include <array>

using PatchControlKind = tarvelin::morph::ControlKind;
using tarvelin::morph::FieldValues;
using tarvelin::morph::Member;
using tarvelin::morph::numPatchFields;
using tarvelin::morph::patchFields;

namespace
{
tarvelin::Patch* patchOf (tarvelin::EditorState& s, int patch)
{
    switch (patch)
    {
        case 1: return &s.P1;
        case 2: return &s.P2;
        case 3: return &s.P3;
        default: return nullptr;
    }
}

// Patch A, B and C in the row, then at the triangle's corners.
constexpr std::array<const char*, 6> patchLetters { "PatchALabel",    "PatchBLabel",    "PatchCLabel",
                                                    "TriangleALabel", "TriangleBLabel", "TriangleCLabel" };
} // namespace

using tarvelin::editor::PatchesAndMorphing;

FieldValues PatchesAndMorphing::shownPatchValues()
{
    FieldValues values {};
    for (int field = 0; field < numPatchFields; ++field)
    {
        const auto& f = patchFields()[(size_t) field];
        auto& v = values[(size_t) field];
        switch (f.control)
        {
            case PatchControlKind::slider:   v = slider (f.controlName).getValue(); break;
            case PatchControlKind::comboBox: v = combo (f.controlName).getSelectedId(); break;
            case PatchControlKind::toggle:   v = button (f.controlName).getToggleState() ? 1.0 : 0.0; break;
        }
    }
    return values;
}

// Each control that must change is changed as the user would change it: its handlers run and its
// attachment moves the parameter before the next one is set, so the engine plays what is shown
// after every pass. A control that already shows its value is left alone and notifies nothing.
//
// The Euclidean lists get only pulses their handlers keep. A sequencer whose length shrinks gets
// its pulses and offset before its length, one whose length grows its length first, so no list
// meets a pair its handler would correct on the way and each changes once, to its new value.
// An offset beyond even the longer length is one a user leaves by lowering the length after
// choosing it: such a patch is shown as stored, the offset set past its list's correction.
void PatchesAndMorphing::showPatchValues (const FieldValues& wanted)
{
    const auto shown = shownPatchValues();
    auto values = wanted;
    std::array<int, numPatchFields> order {};
    for (int field = 0; field < numPatchFields; ++field)
        order[(size_t) field] = field;
    for (int k = 1; k <= 4; ++k)
    {
        tarvelin::morph::keepPulsesPlayable (values, shown, k);
        const int length = tarvelin::morph::FieldIndex::ES_Beats (k);
        const int pulses = tarvelin::morph::FieldIndex::ES_Steps (k);
        const int offset = tarvelin::morph::FieldIndex::ES_Offset (k);
        if (values[(size_t) length] < shown[(size_t) length])
        {
            order[(size_t) length] = pulses;
            order[(size_t) pulses] = offset;
            order[(size_t) offset] = length;
        }
    }

    const auto lengthOf = [] (int sequencer) { return tarvelin::morph::FieldIndex::ES_Beats (sequencer); };
    for (const int field : order)
    {
        const auto& f = patchFields()[(size_t) field];
        const double v = values[(size_t) field];
        if (f.member == Member::Pitch)
        {
            if (midiPitchSlider (f.element).getValue() != (double) tarvelin::patterns::wholeToward0 (v))
                pitchSteps.setPitchStep (f.element, v);
            continue;
        }
        switch (f.control)
        {
            case PatchControlKind::slider:
            {
                auto& s = slider (f.controlName);
                if (s.getValue() != v)
                    s.setValue (v, juce::sendNotificationSync);
                break;
            }
            case PatchControlKind::comboBox:
            {
                auto& list = combo (f.controlName);
                const int id = (int) v;
                // Id 0 (a legato loop never stored) names no item: the list keeps its choice.
                if (list.getSelectedId() == id || list.indexOfItemId (id) < 0)
                    break;
                if (f.member == Member::ES_Offset
                    && id > std::max ((int) values[(size_t) lengthOf (f.element)], (int) shown[(size_t) lengthOf (f.element)]))
                {
                    setBoundCombo (list, id);
                    rhythms.euclideanSettingChanged (f.element);
                    break;
                }
                list.setSelectedId (id, juce::sendNotificationSync);
                break;
            }
            case PatchControlKind::toggle:
            {
                auto& t = button (f.controlName);
                if (t.getToggleState() != (v != 0.0))
                    t.setToggleState (v != 0.0, juce::sendNotificationSync);
                break;
            }
        }
    }
}

void PatchesAndMorphing::storePatch (int patch)
{
    if (auto* p = patchOf (state, patch))
        *p = tarvelin::morph::storePatch (shownPatchValues());
}

void PatchesAndMorphing::recallPatch (int patch)
{
    if (auto* p = patchOf (state, patch))
        showPatchValues (tarvelin::morph::recallPatch (*p));
}

void PatchesAndMorphing::checkButtonState (int n)
{
    if (n < 0 || n > 3)
        return;
    state.Button_1_Selected = n == 1;
    state.Button_2_Selected = n == 2;
    state.Button_3_Selected = n == 3;
    colourPatchLetters();
}

// The selected patch's letters white, the others grey, in the row and at the triangle's corners.
void PatchesAndMorphing::colourPatchLetters()
{
    const bool selected[] = { state.Button_1_Selected, state.Button_2_Selected, state.Button_3_Selected };
    for (size_t i = 0; i < patchLetters.size(); ++i)
        label (patchLetters[i]).setColour (juce::Label::textColourId, juce::Colour (selected[i % 3] ? 0xffffffff : 0xffaaaaaa));
}

std::array<juce::Colour, 6> PatchesAndMorphing::patchLetterColours()
{
    std::array<juce::Colour, 6> colours;
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = label (patchLetters[i]).findColour (juce::Label::textColourId);
    return colours;
}
