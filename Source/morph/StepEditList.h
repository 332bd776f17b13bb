#pragma once

#include "patterns/SequenceEdits.h"

#include <cstdint>
#include <vector>

namespace tarvelin::morph
{
// The footer's step-edit list (`cycleSequencerCombo`) as data: what each item does, in the order
// the editor carries it out. The list's change handler looks its selected id up and walks the
// steps; nothing else decides what an item does.

enum class StepEditStep : std::uint8_t
{
    rotatePitchSteps,     // CycleSequencer (id): rotatePitchSteps with the item's id
    resetControls,        // resetSequencer(): the rows of resetSequencerControls()
    resetEuclid,          // resetEuclid(): the rows of resetEuclidControls()
    setToC60,             // setToC60()
    randomiserItem,       // the randomiser list's item `randomiserItem`, with its common tail
    basicRhythmTypes,     // the rows of basicSequencerTypes()
    selectPatchA,         // Reset_Indicator_1 := 1, Button_Selection := 0, Orbelle_Solo := true,
                          // Button_Armed := 0
    abSliderToA,          // Sequencer_Morph_ABSlider := 0, notified asynchronously
    stopAnimation,        // Auto_Moving_On_3D := false, Auto_Moving_On_2D := false
    markPatchA,           // checkButtonState (1)
    storePatchA           // StoreValuesForPatch_1(): patch A := the controls as they now show,
                          // including values whose notifications are still queued
};

struct StepEditItem
{
    int id = 1;
    const char* text = "";
    std::vector<StepEditStep> steps;   // empty for the title
    int randomiserItem = 0;            // the item StepEditStep::randomiserItem runs
    // After the steps: the list back to its title (id 1, notified asynchronously) and
    // SequencerLiveCheck_Active := true. The title itself does neither, so the second handler
    // call that the return to the title causes does nothing.
    bool backToTitle = false;
};

constexpr int stepEditTitleId = 1;
constexpr int stepEditItemCount = 13;

// Items 1..13 in list order: 1 "Step Sequence Edit" (the title), 2..5 "<- [ +1 ]".."<- [ +4 ]",
// 6..9 "-> [ -1 ]".."-> [ -4 ]", 10 "Reset Controls", 11 "Reset E.Rhythms", 12 "Set To C60",
// 13 "Set As Basic Sequencer".
const std::vector<StepEditItem>& stepEditItems();

// The item of a selected id. An id below 2 (the title, or no selection) does nothing; an id past
// the list runs no command but still returns the list to its title.
const StepEditItem& stepEditItem (int id);

// "Set As Basic Sequencer": Euclidean sequencer 1 "Pitch and Rhythm" and sequencer 2 "Not
// Active", both notified asynchronously.
const std::vector<patterns::ControlReset>& basicSequencerTypes();
} // namespace tarvelin::morph
