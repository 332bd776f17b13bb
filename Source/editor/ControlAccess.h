#pragma once

#include "editor/EditorControls.h"

#include <string_view>

namespace tarvelin::editor
{
// The controls of one window by member name: the window and each of its features reach them
// through these, typed. A name that is not in the table asserts.
class ControlAccess
{
public:
    explicit ControlAccess (EditorControls& controlsToReach) : reachable (controlsToReach) {}

    juce::Component* findControl (std::string_view name) { return reachable.find (name); }
    juce::Label& label (std::string_view name) { return reachable.label (name); }
    juce::TextEditor& textEditor (std::string_view name) { return reachable.textEditor (name); }
    juce::Slider& slider (std::string_view name) { return reachable.slider (name); }
    juce::Button& button (std::string_view name) { return reachable.button (name); }
    juce::ToggleButton& toggle (std::string_view name) { return reachable.toggle (name); }
    juce::TextButton& textButton (std::string_view name) { return reachable.textButton (name); }
    juce::ComboBox& combo (std::string_view name) { return reachable.combo (name); }
    juce::TextButton& pageButton (int page) { return reachable.pageButton (page); }

    // The parameter behind a control, or nullptr when the control is unbound.
    juce::RangedAudioParameter* boundParameter (const juce::Component& control) const { return reachable.boundParameter (control); }

private:
    EditorControls& reachable;
};
} // namespace tarvelin::editor
