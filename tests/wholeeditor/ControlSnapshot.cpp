/*
 * Records what a window shows of each control the control table says was added, and compares two
 * such records. snapshotOf reads visibility and bounds from each added control, then the fields
 * its table kind carries. differences and listDifferences walk the same table indices over two
 * snapshots and report each differing field as "name field" with "before / after" values. Both
 * snapshots must come from the same control table so that their indices line up.
 */
#include "ControlSnapshot.h"

#include "editor/ControlTable.h"

#include <cmath>
#include <sstream>

namespace wholeeditor
{
namespace
{
using tarvelin::editor::ControlKind;
using tarvelin::editor::controlTable;

// Joins the items as "id=name#", so {1,"A"},{2,"B"} gives "1=A#2=B#". Text longer than 200
// characters is cut there and ends with "..." to keep a finding readable.
std::string itemsText (const std::vector<std::pair<int, std::string>>& items)
{
    std::string text;
    for (const auto& [id, name] : items)
        text += std::to_string (id) + "=" + name + "#";
    return text.size() > 200 ? text.substr (0, 200) + "..." : text;
}

std::string boundsText (juce::Rectangle<int> r)
{
    return r.toString().toStdString();
}
} // namespace

WindowSnapshot snapshotOf (TarvelinProcessorEditor& window)
{
    WindowSnapshot snapshot;
    const auto& table = controlTable();
    snapshot.controls.resize (table.size());
    for (size_t i = 0; i < table.size(); ++i)
    {
        // A control never added keeps the default ShownControl: invisible, with every field empty
        // or zero. Two such entries are both invisible, so differences skips them.
        if (table[i].addPosition < 0)
            continue;
        auto& c = window.controls.component ((int) i);
        auto& shown = snapshot.controls[i];
        shown.visible = c.isVisible();
        shown.bounds = c.getBounds();
        switch (table[i].kind)
        {
            // Each cast trusts that the table's kind matches the component's real class; a wrong
            // kind in the table would cast to the wrong type.
            case ControlKind::label: shown.text = static_cast<juce::Label&> (c).getText().toStdString(); break;
            case ControlKind::textEditor: shown.text = static_cast<juce::TextEditor&> (c).getText().toStdString(); break;
            case ControlKind::slider: shown.value = static_cast<juce::Slider&> (c).getValue(); break;
            case ControlKind::toggleButton:
            case ControlKind::textButton:
            {
                auto& b = static_cast<juce::Button&> (c);
                shown.text = b.getButtonText().toStdString();
                shown.on = b.getToggleState();
                break;
            }
            case ControlKind::comboBox:
            {
                auto& list = static_cast<juce::ComboBox&> (c);
                // Items are kept in list order, so the same items in another order count as a
                // difference.
                for (int k = 0; k < list.getNumItems(); ++k)
                    shown.items.emplace_back (list.getItemId (k), list.getItemText (k).toStdString());
                shown.selectedId = list.getSelectedId();
                shown.text = list.getText().toStdString();
                break;
            }
        }
    }
    return snapshot;
}

std::vector<Difference> differences (const WindowSnapshot& a, const WindowSnapshot& b)
{
    std::vector<Difference> found;
    const auto& table = controlTable();
    // The walk stops at the shortest of the table and the two snapshots, so only their shared
    // prefix is compared.
    for (size_t i = 0; i < table.size() && i < a.controls.size() && i < b.controls.size(); ++i)
    {
        const auto& x = a.controls[i];
        const auto& y = b.controls[i];
        const auto& name = table[i].name;
        // Each report is named after the control's table name and the field, as in "MetreCombo
        // bounds".
        auto report = [&] (const char* field, const std::string& before, const std::string& after) {
            found.push_back ({ name + " " + field, before + " / " + after });
        };
        if (x.visible != y.visible)
            report ("visible", x.visible ? "yes" : "no", y.visible ? "yes" : "no");
        // What a hidden control holds is not seen (its page redraws it when shown, and the walk
        // shows every page); what a shown one holds is.
        if (! x.visible && ! y.visible)
            continue;
        if (x.bounds != y.bounds)
            report ("bounds", boundsText (x.bounds), boundsText (y.bounds));
        if (x.text != y.text)
            report ("text", "\"" + x.text + "\"", "\"" + y.text + "\"");
        if (x.items != y.items)
            report ("items", itemsText (x.items), itemsText (y.items));
        if (x.selectedId != y.selectedId)
            report ("selected", std::to_string (x.selectedId), std::to_string (y.selectedId));
        if (x.on != y.on)
            report ("toggle", x.on ? "on" : "off", y.on ? "on" : "off");
        // Values within 1e-6 count as equal. The text is printed at the stream's default
        // precision, so two reported values can look the same.
        if (std::abs (x.value - y.value) > 1.0e-6)
        {
            std::ostringstream before, after;
            before << x.value;
            after << y.value;
            report ("value", before.str(), after.str());
        }
    }
    return found;
}

std::vector<Difference> listDifferences (TarvelinProcessorEditor& window, const WindowSnapshot& a, const WindowSnapshot& b)
{
    std::vector<Difference> found;
    const auto& table = controlTable();
    for (size_t i = 0; i < table.size() && i < a.controls.size() && i < b.controls.size(); ++i)
    {
        // Only added combo boxes are compared; every other kind is skipped.
        if (table[i].kind != ControlKind::comboBox || table[i].addPosition < 0)
            continue;
        const auto& x = a.controls[i];
        const auto& y = b.controls[i];
        if (x.items != y.items)
            found.push_back ({ table[i].name + " items", itemsText (x.items) + " / " + itemsText (y.items) });
        // The selection is compared only for lists that the given window binds to a parameter.
        // Items are compared for every list.
        if (window.controls.boundParameter ((int) i) != nullptr && x.selectedId != y.selectedId)
            found.push_back ({ table[i].name + " selected", std::to_string (x.selectedId) + " / " + std::to_string (y.selectedId) });
    }
    return found;
}
} // namespace wholeeditor
