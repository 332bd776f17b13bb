/*
 * Checks the static control table and the editor window built from it. The first two tests read
 * only controlTable() and addOrder(). They check the counts per control kind and per slot, that
 * every name is unique, which seven controls have a negative add position, and that each
 * attachment identifier is a prefix of its control's name. The third opens an editor and checks
 * that its children, read by component ID, come in the sequence addOrder() lists. It also checks a
 * few neighbours in that sequence and the window size of 875 by 550.
 */
#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using tarvelin::editor::addOrder;
using tarvelin::editor::ControlKind;
using tarvelin::editor::controlTable;

TEST (ControlTable, DeclaresEveryControlOnceWithTheWindowsKindsAndSlots)
{
    const auto& table = controlTable();
    // The per-kind counts below must add up to this total: 239 + 4 + 103 + 192 + 31 + 40 = 609.
    ASSERT_EQ (table.size(), 609u);

    std::map<ControlKind, int> kinds, slots;
    std::set<std::string> names;
    for (const auto& c : table)
    {
        ++kinds[c.kind];
        if (c.hasSlot)
            ++slots[c.kind];
        // insert reports false in .second when the name is already in the set, so a second
        // declaration of a name fails here with that name.
        EXPECT_TRUE (names.insert (c.name).second) << "declared twice: " << c.name;
    }
    EXPECT_EQ (kinds[ControlKind::label], 239);
    EXPECT_EQ (kinds[ControlKind::textEditor], 4);
    EXPECT_EQ (kinds[ControlKind::slider], 103);
    EXPECT_EQ (kinds[ControlKind::toggleButton], 192);
    EXPECT_EQ (kinds[ControlKind::textButton], 31);
    EXPECT_EQ (kinds[ControlKind::comboBox], 40);
    // Button slots are checked as one total across toggle and text buttons; the combo slot count
    // equals the combo count, so every list has a slot.
    EXPECT_EQ (slots[ControlKind::toggleButton] + slots[ControlKind::textButton], 223);
    EXPECT_EQ (slots[ControlKind::slider], 61);
    EXPECT_EQ (slots[ControlKind::comboBox], 40);

    // Seven controls are declared but never shown on the window.
    std::set<std::string> neverAdded;
    for (const auto& c : table)
        if (c.addPosition < 0)
            neverAdded.insert (c.name);
    const std::set<std::string> spares { "Spare6Label", "Spare1Button", "Spare2Slider", "Spare3Slider",
                                         "Spare4Slider", "Spare5Slider", "Spare6Slider" };
    EXPECT_EQ (neverAdded, spares);

    // As a set, addOrder() counts distinct indices only, so the 609 controls minus the seven never
    // added must give 602 distinct entries.
    std::set<int> order (addOrder().begin(), addOrder().end());
    EXPECT_EQ (order.size(), 602u);
}

TEST (ControlTable, AttachmentIdentifiersFollowTheControlNames)
{
    // A control with an attachment is its identifier plus its kind; a slot without an identifier
    // belongs to a spare or to the viewer switch, and the window sliders have no slot at all.
    std::set<std::string> emptySlots;
    int identifiers = 0;
    for (const auto& c : controlTable())
    {
        if (! c.attachmentId.empty())
        {
            ++identifiers;
            // rfind with position 0 matches only at the start of the name, so it returns 0 exactly
            // when the name begins with the identifier.
            EXPECT_EQ (c.name.rfind (c.attachmentId, 0), 0u) << c.name;
        }
        else if (c.hasSlot)
            emptySlots.insert (c.name);
        // The same start-of-name match picks out every control whose name begins with Octave1Pitch
        // or Octave2Pitch.
        if (c.name.rfind ("Octave1Pitch", 0) == 0 || c.name.rfind ("Octave2Pitch", 0) == 0)
        {
            EXPECT_FALSE (c.hasSlot) << c.name;
        }
    }
    EXPECT_EQ (identifiers, 316);
    EXPECT_EQ (emptySlots, (std::set<std::string> { "ViewerCombo", "Spare1Button", "Spare1Slider", "Spare2Slider",
                                                    "Spare3Slider", "Spare4Slider", "Spare5Slider", "Spare6Slider" }));

    // The identifier is the control's name without its trailing kind, so "Subset_Interval_Button"
    // gives "Subset_Interval_".
    const auto* interval = &controlTable()[(size_t) tarvelin::editor::controlIndex ("Subset_Interval_Button")];
    EXPECT_EQ (interval->attachmentId, "Subset_Interval_");
}

TEST (EditorFrame, ChildrenAreTheControlsInAddOrder)
{
    TarvelinProcessor processor;
    auto editor = editortest::openEditor (processor);

    std::vector<std::string> expected;
    for (int index : addOrder())
        expected.push_back (controlTable()[(size_t) index].name);

    std::vector<std::string> children;
    // getChildren() lists children in the order they were added, which is also their z-order, so
    // this compares the window's stacking with addOrder().
    for (auto* child : editor->getChildren())
        children.push_back (child->getComponentID().toStdString());
    EXPECT_EQ (children, expected);

    // Anchors of the order: what lies above what on screen.
    ASSERT_EQ (children.size(), 602u);
    EXPECT_EQ (children.front(), "Spare1Label");
    EXPECT_EQ (children[13], "PatternMatchStatusLabel");
    EXPECT_EQ (children.back(), "AutoMorphA6Label");
    // Gives a name's position among the children, or children.size() when the name is absent.
    auto at = [&children] (const std::string& name) { return std::find (children.begin(), children.end(), name) - children.begin(); };
    EXPECT_EQ (at ("midiPitch1Slider"), at ("StepOctave21Label") + 1);
    EXPECT_EQ (at ("Page_0Button"), at ("KMap_2_Button") + 1);
    EXPECT_EQ (at ("Mute_CustomButton"), at ("Pattern_Match_ClearButton") + 1);
    EXPECT_LT (at ("midiSequencer42Button"), at ("EuclideanType_1Label"));
    EXPECT_LT (at ("ratchetLoopCombo"), at ("RandomiserLabel"));

    // These editor members are never added as children, so they have no parent component.
    EXPECT_EQ (editor->current_PPQ_Position.getParentComponent(), nullptr);
    EXPECT_EQ (editor->userPattern_6.getParentComponent(), nullptr);
    EXPECT_EQ (editor->getWidth(), 875);
    EXPECT_EQ (editor->getHeight(), 550);

    // Every control answers to its member name.
    for (const auto& c : controlTable())
        EXPECT_EQ (editor->findControl (c.name)->getComponentID().toStdString(), c.name);
}
