/*
 * Tests how editor controls are bound to processor parameters, driven by the control table: an
 * entry's attachmentId either names a parameter the control binds to, or binds nothing. Each test
 * opens an editor on a real processor and reaches controls through findControl and boundParameter.
 * Together the tests check binding counts, value flow both ways for sliders and buttons, and how
 * list item positions map to values. They also check the window helpers that set a bound control
 * from code without running its handlers.
 */
#include "EditorTestSupport.h"
#include "editor/window/WindowParts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using tarvelin::editor::ControlKind;
using tarvelin::editor::controlTable;

namespace
{
// Toggle and text buttons are counted together under toggleButton.
bool isButtonKind (ControlKind k) { return k == ControlKind::toggleButton || k == ControlKind::textButton; }

// Gives a bound list the items its page gives it, for lists whose page is not built yet: one item
// per whole value from min to max, ids equal to the values. A list its page has filled is kept.
void addItemsAsThePageDoes (juce::ComboBox& list, const tarvelin::ParamSpec& spec)
{
    // A spec from 1 to 4, for example, gives items with ids and labels 1, 2, 3 and 4.
    if (list.getNumItems() > 0)
        return;
    for (int id = (int) spec.min; id <= (int) spec.max; ++id)
        list.addItem (juce::String (id), id);
}
} // namespace

// An entry with an id must bind to that parameter, or to nothing when the id names none; an entry
// without an id binds nothing.
TEST (Binding, EveryIdentifierFindsItsParameterOrBindsNothing)
{
    TarvelinProcessor processor;
    auto editor = editortest::openEditor (processor);

    std::map<ControlKind, int> live;
    int dead = 0;
    std::map<std::string, int> controlsPerParameter;
    for (const auto& c : controlTable())
    {
        auto* bound = editor->boundParameter (*editor->findControl (c.name));
        if (c.attachmentId.empty())
        {
            EXPECT_EQ (bound, nullptr) << c.name;
            continue;
        }
        auto* named = processor.apvts.getParameter (c.attachmentId);
        EXPECT_EQ (bound, named) << c.name;
        if (named == nullptr)
            ++dead;
        else
        {
            ++live[isButtonKind (c.kind) ? ControlKind::toggleButton : c.kind];
            ++controlsPerParameter[c.attachmentId];
        }
    }
    // Live bindings come to 125 buttons, 45 sliders and 26 lists, and 120 ids name no parameter.
    EXPECT_EQ (live[ControlKind::toggleButton], 125);
    EXPECT_EQ (live[ControlKind::slider], 45);
    EXPECT_EQ (live[ControlKind::comboBox], 26);
    EXPECT_EQ (dead, 120);

    // Every parameter but the subset sequencer's switch has exactly one control.
    for (const auto& spec : tarvelin::parameterTable())
        EXPECT_EQ (controlsPerParameter[spec.id], spec.id == "Subset_Sequencer" ? 0 : 1) << spec.id;
}

// Bound sliders and buttons show their parameter's value at opening and after the host moves every
// parameter; a user change then moves the parameter the other way.
TEST (Binding, BoundSlidersAndButtonsFollowTheirParameters)
{
    TarvelinProcessor processor;
    auto editor = editortest::openEditor (processor);

    // At opening every bound control shows its parameter's value.
    for (const auto& c : controlTable())
    {
        auto* parameter = editor->boundParameter (*editor->findControl (c.name));
        if (parameter == nullptr || c.kind == ControlKind::comboBox)
            continue;
        const float value = parameter->convertFrom0to1 (parameter->getValue());
        if (c.kind == ControlKind::slider)
            EXPECT_FLOAT_EQ ((float) editor->slider (c.name).getValue(), value) << c.name;
        else
            EXPECT_EQ (editor->button (c.name).getToggleState(), value >= 0.5f) << c.name;
    }

    // A host change moves the control, and a user change moves the parameter.
    editortest::setEveryParameterOffDefault (processor);
    for (const auto& c : controlTable())
    {
        auto* parameter = editor->boundParameter (*editor->findControl (c.name));
        if (parameter == nullptr || c.kind == ControlKind::comboBox)
            continue;
        const float value = parameter->convertFrom0to1 (parameter->getValue());
        if (c.kind == ControlKind::slider)
        {
            EXPECT_FLOAT_EQ ((float) editor->slider (c.name).getValue(), value) << c.name;
            auto& s = editor->slider (c.name);
            // Setting the slider to its minimum with a synchronous notification must land the
            // parameter on that same minimum.
            s.setValue (s.getMinimum(), juce::sendNotificationSync);
            EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (parameter->getValue()), (float) s.getMinimum()) << c.name;
        }
        else
        {
            auto& b = editor->button (c.name);
            EXPECT_EQ (b.getToggleState(), value >= 0.5f) << c.name;
            // Flipping the button with a synchronous notification must move the parameter to the
            // other side of 0.5.
            b.setToggleState (! b.getToggleState(), juce::sendNotificationSync);
            EXPECT_EQ (parameter->getValue() >= 0.5f, b.getToggleState()) << c.name;
        }
    }
}

TEST (Binding, BoundListsStandForTheirParameterByItemPosition)
{
    TarvelinProcessor processor;
    auto editor = editortest::openEditor (processor);

    const int lists = editortest::forEachBoundListAlone (*editor, [] (const auto& c, juce::ComboBox& list, juce::RangedAudioParameter& parameter) {
        const auto& spec = tarvelin::parameterTable()[(size_t) tarvelin::parameterIndex (c.attachmentId)];
        addItemsAsThePageDoes (list, spec);
        const int n = list.getNumItems();
        for (int p = 0; p < n; ++p)
        {
            list.setSelectedItemIndex (p, juce::sendNotificationSync);
            // Item p of n maps linearly onto the range: with min 1, max 21 and 21 items, item 10
            // gives 1 + 10/20 * 20 = 11. The 0.0051 tolerance is just over half the 0.01 grid.
            const float expected = spec.min + (float) p / (float) (n - 1) * (spec.max - spec.min);
            EXPECT_NEAR (parameter.convertFrom0to1 (parameter.getValue()), expected, 0.0051f) << c.name << " item " << p;
        }
        for (int v = (int) spec.min; v <= (int) spec.max; ++v)
        {
            // Setting each whole value from the host side must select the item whose id equals
            // that value.
            parameter.setValueNotifyingHost (parameter.convertTo0to1 ((float) v));
            EXPECT_EQ (list.getSelectedId(), v) << c.name;
        }
    });
    // The count of lists visited matches the 26 live lists in the first test.
    EXPECT_EQ (lists, 26);

    // Item k of the step-size list is step size k, the last one included.
    auto& stepSize = editor->combo ("stepSizeCombo");
    auto* param = editor->boundParameter (stepSize);
    EXPECT_EQ (stepSize.getNumItems(), 21);
    // Ids 1, 19, 20 and 21 must each land on that same step size.
    for (int item : { 1, 19, 20, 21 })
    {
        stepSize.setSelectedId (item, juce::sendNotificationSync);
        EXPECT_NEAR (param->convertFrom0to1 (param->getValue()), (float) item, 0.001f) << item;
    }
}

// setBoundToggle, setBoundSlider and setBoundCombo must move both the control and its parameter
// while none of the control's handlers run.
TEST (Binding, CodeThatSetsABoundControlMovesItsParameterWithoutRunningHandlers)
{
    TarvelinProcessor processor;
    auto editor = editortest::openEditor (processor);
    auto value = [&processor] (const char* id) { return processor.apvts.getParameter (id)->convertFrom0to1 (processor.apvts.getParameter (id)->getValue()); };

    // The fault the helpers mend: a silent set of a bound toggle leaves the engine on the old value.
    auto& kill5 = editor->toggle ("midiSequencer5Button");
    kill5.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (value ("midiSequencer5"), 0.0f);
    kill5.setToggleState (false, juce::dontSendNotification);

    // Every handler of the three controls increments one counter, so any of them running shows.
    int handlerRuns = 0;
    kill5.onClick = [&handlerRuns] { ++handlerRuns; };
    kill5.onStateChange = [&handlerRuns] { ++handlerRuns; };
    auto& pitch5 = editor->controls.midiPitchSlider (5);
    pitch5.onValueChange = [&handlerRuns] { ++handlerRuns; };
    auto& stepSize = editor->combo ("stepSizeCombo");
    stepSize.onChange = [&handlerRuns] { ++handlerRuns; };

    editor->windowParts().setBoundToggle (kill5, true);
    EXPECT_TRUE (kill5.getToggleState());
    EXPECT_EQ (value ("midiSequencer5"), 1.0f);
    editor->windowParts().setBoundToggle (kill5, false);
    EXPECT_EQ (value ("midiSequencer5"), 0.0f);

    struct SliderCase { double set; float shown; };
    // 64.337 snaps to 64.34, while 200 and -3 clamp to the ends of the 0 to 127 range.
    for (auto c : { SliderCase { 64.337, 64.34f }, SliderCase { 200.0, 127.0f }, SliderCase { -3.0, 0.0f } })
    {
        editor->windowParts().setBoundSlider (pitch5, c.set);
        EXPECT_FLOAT_EQ ((float) pitch5.getValue(), c.shown) << c.set;
        EXPECT_FLOAT_EQ (value ("midiPitch5"), c.shown) << c.set;
    }

    editor->windowParts().setBoundCombo (stepSize, 20);
    EXPECT_EQ (stepSize.getSelectedId(), 20);
    EXPECT_FLOAT_EQ (value ("stepSize"), 20.0f);
    editor->windowParts().setBoundCombo (stepSize, 7);
    EXPECT_EQ (stepSize.getSelectedId(), 7);

    // Pending messages are delivered first, so a handler queued to run later would be counted too.
    editortest::deliverPendingMessages();
    EXPECT_EQ (handlerRuns, 0);

    // An unbound control is simply set.
    editor->windowParts().setBoundToggle (editor->toggle ("Octave_1Button"), true);
    EXPECT_TRUE (editor->toggle ("Octave_1Button").getToggleState());
}
