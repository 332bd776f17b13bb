// A host may write any value into a list or whole-number parameter, also one between two items.
// The list then shows one item, and the engine must play that very item.
#include "PagesTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using editortest::openEditor;
using pagestest::Player;

namespace
{
struct Case
{
    const char* id;
    float normalised;   // what the host writes
    int item;           // the item the list shows for it: the nearest, an exact half to the even one
};

// What the engine played for a parameter, read from its last step.
int played (const tarvelin::StepSnapshot& s, const std::string& id)
{
    const auto sequencer = [&id] { return (size_t) (id.back() - '0'); };
    if (id == "masterLoop") return s.masterLoopLength;
    if (id == "Metre") return (int) s.metre;
    if (id == "stepSize") return s.pathStepSize;
    if (id == "legatoLoop") return s.legatoLoopLength;
    if (id == "ratchetLoop") return s.ratchetLoopLength;
    if (id == "ratchetValue") return s.ratchetNotes;
    if (id.rfind ("EuclideanType_", 0) == 0) return s.euclideanType[sequencer()];
    if (id.rfind ("EuclideanSpeed_", 0) == 0) return s.euclidean[sequencer()].speed;
    if (id.rfind ("EuclideanBeats_", 0) == 0) return s.euclidean[sequencer()].length;
    if (id.rfind ("EuclideanSteps_", 0) == 0) return s.euclidean[sequencer()].pulses;
    if (id.rfind ("EuclideanOffset_", 0) == 0) return s.euclidean[sequencer()].offset;
    ADD_FAILURE() << "no played value for " << id;
    return -1;
}

void write (TarvelinProcessor& p, const Case& c)
{
    p.apvts.getParameter (c.id)->setValueNotifyingHost (c.normalised);
}
} // namespace

// Fractional values written with the window closed and while it is open: every list shows the
// item the engine plays, and that item is the nearest one, as the framework's list binding picks.
TEST (ListItems, TheItemAListShowsIsTheItemTheEnginePlays)
{
    const Case closedCases[] = {
        { "masterLoop", 0.2267f, 23 },          // 22.76
        { "EuclideanType_1", 0.6267f, 3 },      // 2.88
        { "EuclideanSpeed_3", 0.7193f, 12 },    // 11.79
        { "EuclideanSpeed_2", 0.5f, 9 },        // 8.5
        { "EuclideanBeats_4", 0.3197f, 12 },    // 12.23
        { "EuclideanOffset_2", 0.0591f, 3 },    // 2.95
        { "stepSize", 0.1755f, 5 },             // 4.51
        { "legatoLoop", 0.2819f, 7 },           // 6.92
        { "ratchetValue", 0.3229f, 3 },         // 3.26
        { "Metre", 0.414286f, 16 },             // 15.6
    };
    const Case openCases[] = {
        { "masterLoop", 0.1307f, 14 },          // 13.55
        { "EuclideanType_2", 0.8f, 3 },         // 3.4
        { "EuclideanSpeed_1", 0.6993f, 11 },    // 11.49
        { "ratchetLoop", 0.4514f, 10 },         // 10.48
        { "stepSize", 0.1275f, 4 },             // 3.55
        { "Metre", 0.7804f, 26 },               // 25.85
    };

    TarvelinProcessor processor;
    Player player (processor);
    for (const auto& c : closedCases)
        write (processor, c);
    player.play (40);

    auto editor = openEditor (processor);
    const auto check = [&] (const Case& c, const char* when)
    {
        auto& list = editor->combo (std::string (c.id) + "Combo");
        const auto& spec = tarvelin::parameterTable()[(size_t) tarvelin::parameterIndex (c.id)];
        ASSERT_EQ (list.getNumItems(), (int) (spec.max - spec.min) + 1) << c.id;   // one item per whole number
        EXPECT_EQ (list.getSelectedId(), c.item) << c.id << " " << when;
        EXPECT_EQ (played (processor.playedSettings(), c.id), list.getSelectedId()) << c.id << " " << when;
    };
    for (const auto& c : closedCases)
        check (c, "written with the window closed");

    for (const auto& c : openCases)
    {
        write (processor, c);
        player.play (20);
        check (c, "written while the window is open");
    }
}

// Whole-number settings shown by a read-out: the read-out of a window opened over a fractional
// value shows the number the engine plays, and opening the window leaves the value as it was.
TEST (ListItems, AWholeNumberReadOutShowsWhatTheEnginePlays)
{
    struct WholeCase { const char* id; float normalised; int whole; std::function<int (const tarvelin::StepSnapshot&)> played; juce::String text; };
    const WholeCase cases[] = {
        { "midiControl1", 0.2286f, 3, [] (const auto& s) { return s.velocitySteps; }, "3" },     // 2.6
        { "midiControl2", 0.3775f, 9, [] (const auto& s) { return s.pitchSteps; }, "9" },        // 8.55
        { "midiControl6", 0.55f, 4, [] (const auto& s) { return s.transpose; }, "4" },           // 3.6
        { "midiSwing", 0.3103f, 11, [] (const auto& s) { return (int) std::lround (s.swing * 100.0f); }, "11%" },   // 10.55
    };

    TarvelinProcessor processor;
    Player player (processor);
    for (const auto& c : cases)
        processor.apvts.getParameter (c.id)->setValueNotifyingHost (c.normalised);
    const auto before = editortest::allParameterValues (processor);
    player.play (40);

    auto editor = openEditor (processor);
    editortest::deliverPendingMessages();
    for (const auto& c : cases)
    {
        EXPECT_EQ (c.played (processor.playedSettings()), c.whole) << c.id;
        EXPECT_EQ (editor->label (std::string (c.id) + "ValueLabel").getText(), c.text) << c.id;
    }
    EXPECT_EQ (editortest::allParameterValues (processor), before);
}

// The shared rule picks, for every value a host can write, the item the list binding selects.
TEST (ListItems, TheSharedRuleIsTheListBindingsOwnChoice)
{
    TarvelinProcessor processor;
    auto editor = openEditor (processor);
    const int lists = editortest::forEachBoundListAlone (*editor, [&processor] (const auto& c, juce::ComboBox& list, juce::RangedAudioParameter& parameter) {
        const int index = tarvelin::parameterIndex (c.attachmentId);
        for (int k = 0; k <= 2000; ++k)
        {
            parameter.setValueNotifyingHost ((float) k / 2000.0f);
            const float value = processor.parameterValue (index);
            ASSERT_EQ (list.getSelectedId(), tarvelin::wholeParameterValue (index, value)) << c.name << " at " << value;
        }
    });
    EXPECT_EQ (lists, 26);
}
