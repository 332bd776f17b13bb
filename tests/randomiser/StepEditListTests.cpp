/*
 * Checks the step edit list. stepEditItem maps an id to its text, the ordered StepEditStep list a
 * caller runs, and whether the list returns to its title afterwards. Ids 2 to 9 rotate the pitch
 * steps by rotationShift, and ids 10 to 12 run one reset each. Id 13 resets everything, runs the
 * diatonic scale item, sets two rhythm types and stores patch A last.
 */
#include "morph/Randomiser.h"
#include "morph/StepEditList.h"
#include "patterns/SequenceEdits.h"

#include <gtest/gtest.h>

#include <string>

using namespace tarvelin::morph;
using tarvelin::patterns::rotationShift;

TEST (StepEditList, EveryCommandReturnsTheListToItsTitle)
{
    // Id 1 is the title itself: it has no steps and no return to the title.
    const auto& title = stepEditItem (1);
    EXPECT_STREQ (title.text, "Step Sequence Edit");
    EXPECT_TRUE (title.steps.empty());
    EXPECT_FALSE (title.backToTitle) << "the title's own change must not raise the live check";
    EXPECT_TRUE (stepEditItem (0).steps.empty());
    EXPECT_FALSE (stepEditItem (-4).backToTitle);

    ASSERT_EQ ((int) stepEditItems().size(), stepEditItemCount);
    // Also tries three ids past the end, which return to the title but run no steps.
    for (int id = 2; id <= stepEditItemCount + 3; ++id)
    {
        const auto& item = stepEditItem (id);
        EXPECT_TRUE (item.backToTitle) << "id " << id;
        if (id <= stepEditItemCount)
        {
            EXPECT_EQ (item.id, id);
            EXPECT_FALSE (item.steps.empty()) << "id " << id;
        }
        else
        {
            EXPECT_TRUE (item.steps.empty()) << "an id past the list runs nothing";
        }
    }
}

TEST (StepEditList, RotateItemsShiftByTheAmountTheirTextShows)
{
    for (int id = 2; id <= 9; ++id)
    {
        const auto& item = stepEditItem (id);
        ASSERT_EQ (item.steps.size(), 1u);
        EXPECT_EQ (item.steps[0], StepEditStep::rotatePitchSteps);
        const int shift = rotationShift (id);
        const std::string text = item.text;
        // A shift of 3 reads "<- [ +3 ]" and a shift of -2 reads "-> [ -2 ]".
        EXPECT_EQ (text, std::string (shift > 0 ? "<- [ +" : "-> [ -") + std::to_string (std::abs (shift)) + " ]");
    }
    EXPECT_EQ (stepEditItem (10).steps, std::vector<StepEditStep> { StepEditStep::resetControls });
    EXPECT_EQ (stepEditItem (11).steps, std::vector<StepEditStep> { StepEditStep::resetEuclid });
    EXPECT_EQ (stepEditItem (12).steps, std::vector<StepEditStep> { StepEditStep::setToC60 });
}

TEST (StepEditList, BasicSequencerResetsBeforeItStoresPatchA)
{
    const auto& item = stepEditItem (13);
    EXPECT_STREQ (item.text, "Set As Basic Sequencer");
    using S = StepEditStep;
    const std::vector<S> order { S::resetControls, S::resetEuclid, S::randomiserItem, S::basicRhythmTypes,
                                 S::selectPatchA, S::abSliderToA, S::stopAnimation, S::markPatchA, S::storePatchA };
    EXPECT_EQ (item.steps, order) << "patch A must be stored from the finished controls";

    // The diatonic run with the diatonic quantiser classes.
    EXPECT_STREQ (randomiserItemTexts()[(size_t) item.randomiserItem], "Scale [C] (Diatonic)");
    // Diatonic C rises from 48 to 72 at step 15, then falls back to 62 at step 21.
    const int expected[] = { 48, 50, 52, 53, 55, 57, 59, 60, 62, 64, 65, 67, 69, 71, 72, 71, 69, 67, 65, 64, 62 };
    const auto run = scaleRunPitches (item.randomiserItem);
    for (int n = 1; n <= 21; ++n)
        EXPECT_EQ (run[(size_t) n], expected[n - 1]) << "step " << n;

    const auto& types = basicSequencerTypes();
    ASSERT_EQ (types.size(), 2u);
    EXPECT_EQ (types[0].name, "EuclideanType_1Combo");
    EXPECT_EQ (types[0].value, 4.0);
    EXPECT_EQ (types[1].name, "EuclideanType_2Combo");
    EXPECT_EQ (types[1].value, 1.0);
}
