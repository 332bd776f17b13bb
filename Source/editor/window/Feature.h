#pragma once

#include "editor/ControlAccess.h"
#include "editor/window/WindowParts.h"

namespace tarvelin::editor
{
// One feature of the window: the controls of one part of the product, its handlers and its
// drawing. The window calls the same few entry points of every feature, each where its turn
// comes; a feature does nothing in an entry point it does not override.
//
// A feature reaches its controls through the control table by member name, and another feature
// only through the public interface of the one it was handed when it was built.
class Feature : protected ControlAccess
{
public:
    virtual ~Feature() = default;

    // Once per window: texts, items, ranges, starting states and handlers.
    virtual void setUp() {}
    // Bounds only; a host that resizes the window may run this any number of times.
    virtual void layOut() {}
    // Brings the feature's controls up to date from the instance while the window is built.
    virtual void show() {}
    // After the page switch has shown the page's controls and hidden the rest.
    virtual void followPage() {}
    // The feature's part of the paint pass and of the 30 Hz tick.
    virtual void paint (juce::Graphics&) {}
    virtual void tick() {}
    // The pointer on the window's own background (presses on a control go to the control).
    virtual void pointerMoved (int /*x*/, int /*y*/) {}
    virtual void pointerPressed (int /*x*/, int /*y*/) {}
    virtual void pointerDragged (int /*x*/, int /*y*/) {}
    virtual void pointerReleased (int /*x*/, int /*y*/) {}
    // The window is closing: hand back to the instance what only the controls hold.
    virtual void windowClosing() {}

protected:
    explicit Feature (WindowParts& partsToUse)
        : ControlAccess (partsToUse.controls),
          parts (partsToUse),
          controls (partsToUse.controls),
          state (partsToUse.state),
          openingWindow (partsToUse.openingWindow)
    {
    }

    WindowParts& parts;
    EditorControls& controls;
    EditorState& state;
    const bool& openingWindow;

    juce::Slider& midiPitchSlider (int step) { return controls.midiPitchSlider (step); }
    juce::Slider& windowPitchSlider (int octaves, int step) { return controls.windowPitchSlider (octaves, step); }
    juce::Button& parallelFlag (int step) { return controls.parallelFlag (step); }
    juce::Button& killFlag (int step) { return controls.killFlag (step); }
    juce::Button& muteFlag (int step) { return controls.muteFlag (step); }
    juce::ComboBox& euclideanList (const char* stem, int n) { return controls.euclideanList (stem, n); }

    void setBoundToggle (juce::Button& toggle, bool on) { parts.setBoundToggle (toggle, on); }
    void setBoundSlider (juce::Slider& slider, double value) { parts.setBoundSlider (slider, value); }
    void setBoundCombo (juce::ComboBox& list, int itemId) { parts.setBoundCombo (list, itemId); }
    static int wholeSettingOf (const juce::Slider& slider) { return WindowParts::wholeSettingOf (slider); }

    int getWidth() const { return parts.window.getWidth(); }
    int getHeight() const { return parts.window.getHeight(); }
    void repaint() { parts.window.repaint(); }

    // A few groups sit one pixel lower when laid out on their own page. Every window is laid out
    // as on the page a new instance opens on (the morph page), whatever page is shown: a window
    // reopened on another page must look exactly like the one that was closed.
    static int layoutShift (int page) { return page == 0 ? 1 : 0; }

    JUCE_DECLARE_NON_COPYABLE (Feature)
};
} // namespace tarvelin::editor
