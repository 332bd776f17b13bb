#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/EditorControls.h"
#include "state/EditorState.h"

namespace tarvelin::editor
{
// What every feature of one window shares: the window itself (for its size and repaints), its
// controls, the instance's editor state, and the window-wide flags the handlers consult.
//
// Changing a bound control from code. Use setBoundToggle / setBoundSlider / setBoundCombo: they
// move the control without running its handlers and move its parameter with it at once, so what
// the editor shows is always what the engine plays. A bare setToggleState (..., dontSendNotification)
// on a bound toggle would leave the engine on the old value.
class WindowParts
{
public:
    WindowParts (juce::Component& windowToUse, EditorControls& controlsToUse, EditorState& stateToUse)
        : window (windowToUse), controls (controlsToUse), state (stateToUse)
    {
    }

    juce::Component& window;
    EditorControls& controls;
    // This instance's editor state; it belongs to the processor and outlives the window.
    EditorState& state;

    // True while the window is built: the attachments pull every bound control to its parameter
    // then, and a handler that corrected another control would change a parameter just because
    // the window opened. Handlers only refresh read-outs and views until it clears.
    bool openingWindow = true;

    // True while a full preset is applied: its settings come back as saved, so a handler does not
    // make one follow another (the master loop the metre would pick).
    bool applyingFullPreset = false;

    void setBoundToggle (juce::Button& toggle, bool on);

    // For handlers that act only on a real change of a toggle (a button's state handler also runs
    // when the pointer passes over it): true once per change, whether the toggle was clicked, set
    // by its attachment or set quietly by setBoundToggle. What a toggle last stood at is kept with
    // the toggle itself, so a window that lived through quiet changes acts as a new one would.
    static bool toggleChangedSinceSeen (juce::Button& toggle);
    // A toggle set quietly by code: the handlers that wait for a change take its state as seen.
    static void noteToggleSeen (juce::Button& toggle);
    void setBoundSlider (juce::Slider& slider, double value);
    void setBoundCombo (juce::ComboBox& list, int itemId);

    // The whole number a whole-number setting's slider stands for, by the rule the engine plays
    // it by (the nearest, as its read-out shows).
    static int wholeSettingOf (const juce::Slider& slider);

    JUCE_DECLARE_NON_COPYABLE (WindowParts)
};
} // namespace tarvelin::editor
