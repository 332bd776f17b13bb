#pragma once

#include "editor/window/Feature.h"

namespace tarvelin::editor
{
class PatchesAndMorphing;

// The unbound controls that steer the morph and the A/B sequence, and the user's other choices on
// unbound controls, keep their values in the instance's state: the window is built showing them,
// every change is written back, and closing writes back what code changed silently.
class RememberedControls : public Feature
{
public:
    // The A/B sequence's progress is shown in the range its length and timing fit.
    RememberedControls (WindowParts&, PatchesAndMorphing&);

    void windowClosing() override { rememberSteeringControls(); }

    // Shows the stored values: the toggles alone before any handler is assigned (a handler that
    // tracks a toggle's changes notes its state then), everything once lists and sliders are set up.
    void showSteeringControls (bool togglesOnly);
    // Wraps each control's handler so that every change reaches the state.
    void followSteeringControls();
    void rememberSteeringControls();

private:
    PatchesAndMorphing& patches;
};
} // namespace tarvelin::editor
