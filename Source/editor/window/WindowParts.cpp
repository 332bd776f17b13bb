#include "editor/window/WindowParts.h"

#include "parameters/ParameterTable.h"

namespace tarvelin::editor
{
namespace
{
// A change from code is one complete gesture for the host, unless the user is dragging the
// control: then its attachment has a gesture open, and the change belongs inside it (a second
// begin/end would tell the host the edit ended at every move).
void setParameterAsOneGesture (juce::RangedAudioParameter& parameter, float value, bool insideOpenGesture = false)
{
    const float normalised = parameter.convertTo0to1 (value);
    if (parameter.getValue() == normalised)
        return;
    if (insideOpenGesture)
    {
        parameter.setValueNotifyingHost (normalised);
        return;
    }
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalised);
    parameter.endChangeGesture();
}

const juce::Identifier seenToggleState { "seenToggleState" };
} // namespace

bool WindowParts::toggleChangedSinceSeen (juce::Button& toggle)
{
    const bool now = toggle.getToggleState();
    auto& properties = toggle.getProperties();
    const auto* seen = properties.getVarPointer (seenToggleState);
    if (seen != nullptr && (bool) *seen == now)
        return false;
    properties.set (seenToggleState, now);
    return seen != nullptr;
}

void WindowParts::noteToggleSeen (juce::Button& toggle)
{
    if (toggle.getProperties().contains (seenToggleState))
        toggle.getProperties().set (seenToggleState, toggle.getToggleState());
}

void WindowParts::setBoundToggle (juce::Button& toggleButton, bool on)
{
    // The control first: when the parameter then moves, its attachment finds the control already
    // there and stays quiet, so no handler runs. A quiet change is no change for the handlers
    // that wait for one.
    toggleButton.setToggleState (on, juce::dontSendNotification);
    noteToggleSeen (toggleButton);
    if (auto* parameter = controls.boundParameter (toggleButton))
        setParameterAsOneGesture (*parameter, on ? 1.0f : 0.0f);
}

void WindowParts::setBoundSlider (juce::Slider& control, double value)
{
    auto* parameter = controls.boundParameter (control);
    if (parameter == nullptr)
    {
        control.setValue (value, juce::dontSendNotification);
        return;
    }
    // Snap to the parameter's range and grid first, or the parameter would store a neighbouring
    // value and pull the slider (and its handler) after it.
    const float snapped = parameter->convertFrom0to1 (parameter->convertTo0to1 ((float) value));
    control.setValue (snapped, juce::dontSendNotification);
    setParameterAsOneGesture (*parameter, snapped, control.isMouseButtonDown());
}

int WindowParts::wholeSettingOf (const juce::Slider& control)
{
    const auto id = control.getComponentID().upToLastOccurrenceOf ("Slider", false, false).toStdString();
    return tarvelin::wholeParameterValue (tarvelin::parameterIndex (id), control.getValue());
}

void WindowParts::setBoundCombo (juce::ComboBox& list, int itemId)
{
    // An id the list does not hold would clear the selection and leave the parameter behind.
    if (list.indexOfItemId (itemId) < 0)
    {
        jassertfalse;
        return;
    }
    list.setSelectedId (itemId, juce::dontSendNotification);
    auto* parameter = controls.boundParameter (list);
    const int position = list.getSelectedItemIndex();
    if (parameter == nullptr || position < 0)
        return;

    // A bound list stands for its parameter by item position, spread evenly over the range.
    const int items = list.getNumItems();
    const float normalised = items > 1 ? (float) position / (float) (items - 1) : 0.0f;
    setParameterAsOneGesture (*parameter, parameter->convertFrom0to1 (normalised));
}
} // namespace tarvelin::editor
