/*
 * Builds and owns one framework control per row of the control table, each stamped with its row's
 * name as component ID, and looks them up by that name. Typed accessors check the table's kind
 * before casting, so a wrong name or kind asserts and yields a spare member control instead of a
 * bad cast. Attach creates at most one parameter attachment per entry and records the bound
 * parameter. The family accessors only compose numbered names and pass them to the typed
 * accessors.
 */
#include "editor/EditorControls.h"

namespace tarvelin::editor
{
namespace
{
std::unique_ptr<juce::Component> makeControl (ControlKind kind)
{
    switch (kind)
    {
        case ControlKind::label: return std::make_unique<juce::Label>();
        case ControlKind::textEditor: return std::make_unique<juce::TextEditor>();
        case ControlKind::slider: return std::make_unique<juce::Slider>();
        case ControlKind::toggleButton: return std::make_unique<juce::ToggleButton>();
        case ControlKind::textButton: return std::make_unique<juce::TextButton>();
        case ControlKind::comboBox: return std::make_unique<juce::ComboBox>();
    }
    // Reached only for a value outside the enumerators, so every entry still owns a component.
    return std::make_unique<juce::Label>();
}

// Used by button(), which accepts either button kind because both derive from juce::Button.
bool isButton (ControlKind k) { return k == ControlKind::toggleButton || k == ControlKind::textButton; }
} // namespace

EditorControls::EditorControls()
{
    const auto& table = controlTable();
    // Entries share the table's indexing, so index i in spec(), component() and attach() all name
    // the same row.
    entries.resize (table.size());
    for (size_t i = 0; i < table.size(); ++i)
    {
        entries[i].control = makeControl (table[i].kind);
        // The ID is what indexOf reads back to find the entry again.
        entries[i].control->setComponentID (table[i].name);
    }
}

EditorControls::~EditorControls()
{
    // Last to first, each attachment released before its control, so no attachment is left
    // pointing at a destroyed control.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    {
        it->sliderAttachment.reset();
        it->buttonAttachment.reset();
        it->comboAttachment.reset();
        it->control.reset();
    }
}

juce::Component* EditorControls::find (std::string_view name)
{
    const int index = controlIndex (name);
    return index < 0 ? nullptr : entries[(size_t) index].control.get();
}

template <typename Control>
Control& EditorControls::typed (std::string_view name, Control& fallback, bool (*kindMatches) (ControlKind))
{
    const int index = controlIndex (name);
    // The kind comes from the table, not the component, so the static_cast below only runs on a
    // matching row.
    if (index < 0 || ! kindMatches (controlTable()[(size_t) index].kind))
    {
        jassertfalse;
        return fallback;
    }
    return static_cast<Control&> (*entries[(size_t) index].control);
}

juce::Label& EditorControls::label (std::string_view name)
{
    return typed (name, unknownLabel, [] (ControlKind k) { return k == ControlKind::label; });
}

juce::TextEditor& EditorControls::textEditor (std::string_view name)
{
    return typed (name, unknownTextEditor, [] (ControlKind k) { return k == ControlKind::textEditor; });
}

juce::Slider& EditorControls::slider (std::string_view name)
{
    return typed (name, unknownSlider, [] (ControlKind k) { return k == ControlKind::slider; });
}

juce::Button& EditorControls::button (std::string_view name)
{
    // The template argument is explicit because the fallback is a ToggleButton but the result is a
    // Button.
    return typed<juce::Button> (name, unknownToggle, isButton);
}

juce::ToggleButton& EditorControls::toggle (std::string_view name)
{
    return typed (name, unknownToggle, [] (ControlKind k) { return k == ControlKind::toggleButton; });
}

juce::TextButton& EditorControls::textButton (std::string_view name)
{
    return typed (name, unknownTextButton, [] (ControlKind k) { return k == ControlKind::textButton; });
}

juce::ComboBox& EditorControls::combo (std::string_view name)
{
    return typed (name, unknownCombo, [] (ControlKind k) { return k == ControlKind::comboBox; });
}

void EditorControls::attach (int index, juce::AudioProcessorValueTreeState& tree)
{
    const auto& row = spec (index);
    auto& entry = entries[(size_t) index];
    // Rows with no identifier stay unbound, and their parameter stays nullptr.
    if (row.attachmentId.empty())
        return;

    // Looking the parameter up first keeps identifiers that name nothing from tripping the
    // framework's debug assertion; they would bind nothing anyway.
    auto* parameter = tree.getParameter (row.attachmentId);
    if (parameter == nullptr)
        return;

    using Tree = juce::AudioProcessorValueTreeState;
    switch (row.kind)
    {
        case ControlKind::slider:
            entry.sliderAttachment = std::make_unique<Tree::SliderAttachment> (tree, row.attachmentId, static_cast<juce::Slider&> (*entry.control));
            break;
        case ControlKind::toggleButton:
        case ControlKind::textButton:
            entry.buttonAttachment = std::make_unique<Tree::ButtonAttachment> (tree, row.attachmentId, static_cast<juce::Button&> (*entry.control));
            break;
        case ControlKind::comboBox:
            entry.comboAttachment = std::make_unique<Tree::ComboBoxAttachment> (tree, row.attachmentId, static_cast<juce::ComboBox&> (*entry.control));
            break;
        case ControlKind::label:
        case ControlKind::textEditor:
            // Returning here skips the parameter record, so labels and text editors never report a
            // bound parameter.
            return;
    }
    entry.parameter = parameter;
}

int EditorControls::indexOf (const juce::Component& control) const
{
    const int index = controlIndex (control.getComponentID().toStdString());
    // The pointer check rejects a component that merely carries a table name, such as one of the
    // spare fallbacks, returning -1.
    return index >= 0 && entries[(size_t) index].control.get() == &control ? index : -1;
}

juce::RangedAudioParameter* EditorControls::boundParameter (const juce::Component& control) const
{
    const int index = indexOf (control);
    return index < 0 ? nullptr : entries[(size_t) index].parameter;
}

juce::TextButton& EditorControls::pageButton (int page) { return textButton (numberedName ("Page_", page, "Button")); }
juce::Slider& EditorControls::midiPitchSlider (int step) { return slider (numberedName ("midiPitch", step, "Slider")); }

juce::Slider& EditorControls::windowPitchSlider (int octaves, int step)
{
    // Any octaves value other than 1 selects the Octave2 family.
    return slider (numberedName (octaves == 1 ? "Octave1Pitch" : "Octave2Pitch", step, "Slider"));
}

juce::Button& EditorControls::parallelFlag (int step) { return button (numberedName ("midiParallel_", step, "Button")); }
// Mutes share the midiSequencer name stem with kills: mute step 1 is midiSequencer22Button.
juce::Button& EditorControls::killFlag (int step) { return button (numberedName ("midiSequencer", step, "Button")); }
// The mute row follows the 21 kill flags.
juce::Button& EditorControls::muteFlag (int step) { return button (numberedName ("midiSequencer", step + 21, "Button")); }
// For example, a stem plus n = 3 names "<stem>3Combo".
juce::ComboBox& EditorControls::euclideanList (const char* stem, int n) { return combo (numberedName (stem, n, "Combo")); }
} // namespace tarvelin::editor
