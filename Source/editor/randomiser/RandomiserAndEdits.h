#pragma once

#include "editor/window/Feature.h"
#include "patterns/SequenceEdits.h"

namespace tarvelin::editor
{
class StepPage;
class SubsetsPage;
class PatchesAndMorphing;

// The two lists along the foot of the window: the randomiser, which draws new settings into the
// shown patch, and the step-edit commands (rotate, reset, all to C60); and the starting patches
// of a fresh or restored instance.
class RandomiserAndEdits : public Feature
{
public:
    // The randomiser draws into the patch the morph shows and follows with the subsets page's
    // vectors; the edit commands set the pitch steps and stop the subset sequence's playback.
    RandomiserAndEdits (WindowParts&, StepPage&, SubsetsPage&, PatchesAndMorphing&);

    void setUp() override;
    void layOut() override;

    // Runs randomiser item `action` (any id; one outside 2..19 runs only the common ending).
    void Randomizer (int action, bool userCommand = true);
    // Runs step-edit item `id` and returns the list to its title.
    void stepEditChosen (int id);
    void CycleSequencer (int id);   // step-edit list ids 2..9: rotate the active pitch steps
    void resetSequencer();
    void resetEuclid();
    void setToC60();

    // A fresh instance's three patches, drawn by the randomiser; or a restored instance's
    // settings taken as patch A as they stand.
    void generateStartingPatches();
    void takeRestoredSettingsAsPatchA();

private:
    void setUpFooterLists();
    void layOutFooterLists();
    void applyControlReset (const patterns::ControlReset&);

    StepPage& pitchSteps;
    SubsetsPage& subsets;
    PatchesAndMorphing& patches;
};
} // namespace tarvelin::editor
