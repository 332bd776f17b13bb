#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/ControlTable.h"

#include <memory>
#include <string_view>
#include <vector>

namespace tarvelin::editor
{
// Owns the editor's 609 controls, built from the control table in declaration order, each followed
// by its attachment slot. Destruction runs from the last control to the first, each attachment
// just before its control, so no attachment ever outlives the control it listens to.
class EditorControls
{
public:
    EditorControls();
    ~EditorControls();

    juce::Component& component (int index) { return *entries[(size_t) index].control; }
    const ControlSpec& spec (int index) const { return controlTable()[(size_t) index]; }

    // Typed access by member name. Asking for a name that is not in the table, or for the wrong
    // kind, is a programming error: it asserts and hands back a spare control that is never shown.
    juce::Component* find (std::string_view name);
    juce::Label& label (std::string_view name);
    juce::TextEditor& textEditor (std::string_view name);
    juce::Slider& slider (std::string_view name);
    juce::Button& button (std::string_view name); // toggle or text button
    juce::ToggleButton& toggle (std::string_view name);
    juce::TextButton& textButton (std::string_view name);
    juce::ComboBox& combo (std::string_view name);

    // The numbered families the code walks most.
    juce::TextButton& pageButton (int page);                  // Page_<page>Button, page 0..7
    juce::Slider& midiPitchSlider (int step);                 // midiPitch<step>Slider, step 1..21
    juce::Slider& windowPitchSlider (int octaves, int step);  // Octave<octaves>Pitch<step>Slider, octaves 1 or 2
    juce::Button& parallelFlag (int step);                    // midiParallel_<step>Button
    juce::Button& killFlag (int step);                        // midiSequencer<step>Button
    juce::Button& muteFlag (int step);                        // midiSequencer<step + 21>Button
    juce::ComboBox& euclideanList (const char* stem, int n);  // <stem><n>Combo, sequencer n 1..4

    // Creates the control's attachment when its identifier names a parameter of the tree. An
    // identifier that names no parameter leaves the control unbound, as it would bind nothing.
    void attach (int index, juce::AudioProcessorValueTreeState& tree);

    // The parameter the control is bound to, or nullptr for an unbound control.
    juce::RangedAudioParameter* boundParameter (int index) const { return entries[(size_t) index].parameter; }
    juce::RangedAudioParameter* boundParameter (const juce::Component& control) const;

    int indexOf (const juce::Component& control) const;

private:
    struct Entry
    {
        std::unique_ptr<juce::Component> control;
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachment;
        std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> buttonAttachment;
        std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> comboAttachment;
        juce::RangedAudioParameter* parameter = nullptr;
    };

    template <typename Control> Control& typed (std::string_view name, Control& fallback, bool (*kindMatches) (ControlKind));

    std::vector<Entry> entries;

    // Handed out for a bad name instead of undefined behaviour; never added to the editor.
    juce::Label unknownLabel;
    juce::TextEditor unknownTextEditor;
    juce::Slider unknownSlider;
    juce::ToggleButton unknownToggle;
    juce::TextButton unknownTextButton;
    juce::ComboBox unknownCombo;

    JUCE_DECLARE_NON_COPYABLE (EditorControls)
};
} // namespace tarvelin::editor
