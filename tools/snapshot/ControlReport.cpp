/*
 * Turns the editor's controls into a tab-separated text report with one line per entry of the
 * control table. describeControls finds each control by name to read its bounds and visibility,
 * kindName labels its kind, textOrValue reads a kind-specific text or value through the editor's
 * typed accessors, and oneLine keeps that text on one row.
 */
#include "ControlReport.h"

#include "PluginProcessor.h"

using tarvelin::editor::ControlKind;

namespace snapshot
{
namespace
{
const char* kindName (ControlKind kind)
{
    switch (kind)
    {
        case ControlKind::label: return "label";
        case ControlKind::textEditor: return "textEditor";
        case ControlKind::slider: return "slider";
        case ControlKind::toggleButton: return "toggleButton";
        case ControlKind::textButton: return "textButton";
        case ControlKind::comboBox: return "comboBox";
    }
    // Reached only for a kind value outside the six listed enumerators.
    return "?";
}

juce::String oneLine (const juce::String& text)
{
    // Each of the three characters maps to the blank in the same position, so a tab in a text
    // cannot add a column and a line end cannot add a row.
    return text.replaceCharacters ("\t\r\n", "   ");
}

juce::String textOrValue (TarvelinProcessorEditor& editor, const tarvelin::editor::ControlSpec& spec)
{
    switch (spec.kind)
    {
        case ControlKind::label: return editor.label (spec.name).getText();
        case ControlKind::textEditor: return editor.textEditor (spec.name).getText();
        case ControlKind::slider: return juce::String (editor.slider (spec.name).getValue());
        case ControlKind::toggleButton:
        {
            auto& b = editor.toggle (spec.name);
            // Example: a checked toggle labelled Sync gives "on Sync"; an unchecked one with no
            // text gives just "off".
            return juce::String (b.getToggleState() ? "on" : "off") + (b.getButtonText().isEmpty() ? "" : " " + b.getButtonText());
        }
        case ControlKind::textButton:
        {
            auto& b = editor.textButton (spec.name);
            return b.getButtonText() + (b.getToggleState() ? " [on]" : "");
        }
        case ControlKind::comboBox:
        {
            auto& c = editor.combo (spec.name);
            // The item count shows a list filled even where only its selection is drawn.
            return juce::String (c.getSelectedId()) + ":" + c.getText() + " (" + juce::String (c.getNumItems()) + " items)";
        }
    }
    // Reached only for a kind outside the switch; the report then shows an empty text.
    return {};
}
} // namespace

juce::String describeControls (TarvelinProcessorEditor& editor)
{
    juce::String report;
    for (const auto& spec : tarvelin::editor::controlTable())
    {
        auto* control = editor.findControl (spec.name);
        const auto b = control->getBounds();
        // A control reports 1 only when it is both marked visible and attached to a parent, so a
        // detached control reports 0 even if marked visible.
        juce::StringArray fields { spec.name, kindName (spec.kind), juce::String (b.getX()), juce::String (b.getY()),
                                   juce::String (b.getWidth()), juce::String (b.getHeight()),
                                   control->isVisible() && control->getParentComponent() != nullptr ? "1" : "0",
                                   oneLine (textOrValue (editor, spec)) };
        report << fields.joinIntoString ("\t") << "\n";
    }
    return report;
}
} // namespace snapshot
