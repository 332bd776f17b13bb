/*
 * Builds the step-edit list once, on first call, as a static table held in id order, so id n sits
 * at index n - 1. stepEditItem maps a selected id to its entry. basicSequencerTypes supplies the
 * combo rows that the basic-sequencer item's basicRhythmTypes step applies.
 */
#include "morph/StepEditList.h"

#include "morph/Randomiser.h"

namespace tarvelin::morph
{
namespace
{
std::vector<StepEditItem> makeItems()
{
    using S = StepEditStep;
    std::vector<StepEditItem> items;
    items.push_back ({ stepEditTitleId, "Step Sequence Edit", {}, 0, false });

    // The eight rotation items take ids 2..9 and share one step; the item's own id tells
    // rotatePitchSteps which way and how far.
    const char* rotations[] = { "<- [ +1 ]", "<- [ +2 ]", "<- [ +3 ]", "<- [ +4 ]",
                                "-> [ -1 ]", "-> [ -2 ]", "-> [ -3 ]", "-> [ -4 ]" };
    for (int i = 0; i < 8; ++i)
        items.push_back ({ 2 + i, rotations[i], { S::rotatePitchSteps }, 0, true });

    items.push_back ({ 10, "Reset Controls", { S::resetControls }, 0, true });
    items.push_back ({ 11, "Reset E.Rhythms", { S::resetEuclid }, 0, true });
    items.push_back ({ 12, "Set To C60", { S::setToC60 }, 0, true });

    // A plain sequencer on the diatonic run, stored as patch A and shown as patch A alone.
    items.push_back ({ 13, "Set As Basic Sequencer",
                       { S::resetControls, S::resetEuclid, S::randomiserItem, S::basicRhythmTypes,
                         S::selectPatchA, S::abSliderToA, S::stopAnimation, S::markPatchA, S::storePatchA },
                       RandomiserItem::firstScaleRun + 1, true });   // "Scale [C] (Diatonic)"
    return items;
}
} // namespace

const std::vector<StepEditItem>& stepEditItems()
{
    static const auto items = makeItems();
    return items;
}

const StepEditItem& stepEditItem (int id)
{
    // Returned for ids above 13: it has no steps but sets backToTitle, so the list still returns
    // to its title.
    static const StepEditItem pastTheList { 0, "", {}, 0, true };
    const auto& items = stepEditItems();
    // The title id 1 and any id of 0 or below land here; the title has no steps and leaves
    // backToTitle false.
    if (id < 2)
        return items.front();
    if (id > stepEditItemCount)
        return pastTheList;
    return items[(size_t) (id - 1)];
}

const std::vector<patterns::ControlReset>& basicSequencerTypes()
{
    using patterns::ResetKind;
    using patterns::ResetNotification;
    static const std::vector<patterns::ControlReset> rows {
        { "EuclideanType_1Combo", ResetKind::comboBox, 4.0, ResetNotification::asynchronous },
        { "EuclideanType_2Combo", ResetKind::comboBox, 1.0, ResetNotification::asynchronous },
    };
    return rows;
}
} // namespace tarvelin::morph
