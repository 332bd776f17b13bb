// The unbound controls that steer the morph and the A/B sequence (state/SteeringControls.h): the
// window shows them from the instance's state and writes every change back, so closing and
// reopening the window neither loses a lock nor changes what the morph does to a parameter.
#include "PluginProcessor.h"

using tarvelin::SteeringKind;
using tarvelin::steeringControls;

void TarvelinProcessorEditor::showSteeringControls (bool togglesOnly)
{
    for (size_t i = 0; i < steeringControls.size(); ++i)
    {
        const auto& control = steeringControls[i];
        const double value = state.steering[i];
        switch (control.kind)
        {
            case SteeringKind::toggle:
                button (control.name).setToggleState (value != 0.0, juce::dontSendNotification);
                break;
            case SteeringKind::slider:
                if (! togglesOnly)
                    slider (control.name).setValue (value, juce::dontSendNotification);
                break;
            case SteeringKind::list:
                if (auto& list = combo (control.name); ! togglesOnly && list.indexOfItemId ((int) value) >= 0)
                    list.setSelectedId ((int) value, juce::dontSendNotification);
                break;
        }
    }
}

// Each change reaches the state after the control's own handler has run, with the value the
// handler left (a sequence length of 1 comes back as 2).
void TarvelinProcessorEditor::followSteeringControls()
{
    for (size_t i = 0; i < steeringControls.size(); ++i)
    {
        const auto name = steeringControls[i].name;
        switch (steeringControls[i].kind)
        {
            case SteeringKind::toggle:
            {
                auto& b = button (name);
                b.onStateChange = [this, i, &b, own = std::move (b.onStateChange)] {
                    if (own != nullptr)
                        own();
                    state.steering[i] = b.getToggleState() ? 1.0 : 0.0;
                };
                break;
            }
            case SteeringKind::slider:
            {
                auto& s = slider (name);
                s.onValueChange = [this, i, &s, own = std::move (s.onValueChange)] {
                    if (own != nullptr)
                        own();
                    state.steering[i] = s.getValue();
                };
                break;
            }
            case SteeringKind::list:
            {
                auto& list = combo (name);
                list.onChange = [this, i, &list, own = std::move (list.onChange)] {
                    if (own != nullptr)
                        own();
                    if (list.getSelectedId() != 0)
                        state.steering[i] = list.getSelectedId();
                };
                break;
            }
        }
    }
}

// Code also sets some of them without notification (the randomiser frees the pad locks, the live
// colouring switches off the jumps beyond the sequence's length): the closing window hands over
// what it shows.
void TarvelinProcessorEditor::rememberSteeringControls()
{
    for (size_t i = 0; i < steeringControls.size(); ++i)
    {
        const auto name = steeringControls[i].name;
        switch (steeringControls[i].kind)
        {
            case SteeringKind::toggle:
                state.steering[i] = button (name).getToggleState() ? 1.0 : 0.0;
                break;
            case SteeringKind::slider:
                state.steering[i] = slider (name).getValue();
                break;
            case SteeringKind::list:
                if (const int id = combo (name).getSelectedId(); id != 0)
                    state.steering[i] = id;
                break;
        }
    }
}
