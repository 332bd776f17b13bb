// The randomiser list and the starting patches. What an item draws and sets lives in
// morph/Randomiser.h; this file reads the controls into it and moves the controls (and with
// them the parameters) to what it returns.
#include "editor/randomiser/RandomiserAndEdits.h"

#include "editor/morph/PatchesAndMorphing.h"
#include "editor/subsets/SubsetsPage.h"

#include "morph/Randomiser.h"

#include <string>

namespace
{
std::string quantiserToggle (int key)
{
    return "midiQuantiser" + std::to_string (key) + "Button";
}
} // namespace

using tarvelin::editor::RandomiserAndEdits;

void RandomiserAndEdits::Randomizer (int action, bool userCommand)
{
    tarvelin::morph::RandomiserInput in;
    in.fields = patches.shownPatchValues();
    for (int key = 1; key <= 12; ++key)
        in.quantiser.include[(size_t) key] = button (quantiserToggle (key)).getToggleState();
    in.quantiser.on = button ("midiControl9Button").getToggleState();
    in.level = state.Randomisation_Level;
    in.baseVectorLoadInProgress = state.Load_Base_Vectors_Active;

    const auto out = tarvelin::morph::runRandomiserItem (action, in, state.randomiser);

    // Each control as the user would set it: its handlers run and its parameter follows before
    // the next one moves.
    patches.showPatchValues (out.fields);
    if (out.quantiserSet)
    {
        for (int key = 1; key <= 12; ++key)
            button (quantiserToggle (key)).setToggleState (out.quantiser.include[(size_t) key], juce::sendNotificationSync);
        button ("midiControl9Button").setToggleState (out.quantiser.on, juce::sendNotificationSync);
    }
    if (out.patchesGenerated)
    {
        state.P1 = out.patchA;
        state.P2 = out.patchB;
        state.P3 = out.patchC;
        // The controls' own rules may have corrected a drawn value (a step size the path does
        // not allow): patch A is what they show and the engine plays.
        if (action == tarvelin::morph::RandomiserItem::generateThreePatches)
            patches.StoreValuesForPatch_1();
    }
    state.Randomisation_Level = out.level;
    if (out.loadBaseVector)
        subsets.Load_Base_Vector (2);

    // The common ending, which holds no value of a patch. The octave range is the user's view:
    // only the user's own randomiser command moves it, so a fresh instance opens on its starting
    // range in the first window as in every later one.
    if (userCommand)
    {
        auto& range = combo ("rangeValueCombo");
        if (range.getSelectedId() != 5)
            range.setSelectedId (5, juce::sendNotificationSync);   // its handler refits the window views
        else if (range.onChange != nullptr)
            range.onChange();
    }
    setBoundToggle (button ("Lock_Morph_XButton"), false);
    setBoundToggle (button ("Lock_Morph_YButton"), false);
    // Back to the title without a second pass: the title would only repeat the ending.
    combo ("randomizerCombo").setSelectedId (tarvelin::morph::RandomiserItem::title, juce::dontSendNotification);
    state.viewerChanged_Active = true;
}

// A fresh instance starts from three generated patches and plays patch A; the controls already
// show it when the generation returns.
void RandomiserAndEdits::generateStartingPatches()
{
    Randomizer (tarvelin::morph::RandomiserItem::generateThreePatches, false);
}

// A host's saved state carries settings but no patches: the restored settings are patch A as
// they stand, and B and C are derived from them without moving a single control, so nothing the
// host restored changes.
void RandomiserAndEdits::takeRestoredSettingsAsPatchA()
{
    tarvelin::morph::RandomiserInput in;
    in.fields = patches.shownPatchValues();
    in.level = state.Randomisation_Level;
    in.baseVectorLoadInProgress = true;
    const auto out = tarvelin::morph::runRandomiserItem (tarvelin::morph::RandomiserItem::generateTwoPatches, in, state.randomiser);
    state.P1 = tarvelin::morph::storePatch (in.fields);
    // A morph the host left running would blend the restored settings towards the new patches at
    // the next tick: then B and C stay copies of A until the user generates them.
    const bool morphRuns = button ("MSlider_1Button").getToggleState() || button ("MSlider_2Button").getToggleState()
                        || button ("AnimationButton").getToggleState();
    state.P2 = morphRuns ? state.P1 : out.patchB;
    state.P3 = morphRuns ? state.P1 : out.patchC;
}
