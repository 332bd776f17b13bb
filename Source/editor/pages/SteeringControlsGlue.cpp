// The unbound controls that steer the morph and the A/B sequence, and the user's other choices on
// unbound controls (state/SteeringControls.h): the window shows them from the instance's state
// and writes every change back, so closing and reopening the window neither loses a lock or a
// view nor changes what the morph does to a parameter.
#include "PluginProcessor.h"

using tarvelin::SteeringControl;
using tarvelin::SteeringKind;

namespace
{
// One table of remembered controls and the instance's values for it.
struct Remembered
{
    const SteeringControl* rows;
    double* values;
    size_t size;
};

std::array<Remembered, 2> rememberedTables (tarvelin::EditorState& s)
{
    return { { { tarvelin::steeringControls.data(), s.steering.data(), s.steering.size() },
               { tarvelin::choiceControls.data(), s.choices.data(), s.choices.size() } } };
}
} // namespace

void TarvelinProcessorEditor::showSteeringControls (bool togglesOnly)
{
    for (const auto& table : rememberedTables (state))
    {
        for (size_t i = 0; i < table.size; ++i)
        {
            const auto& control = table.rows[i];
            const double value = table.values[i];
            switch (control.kind)
            {
                case SteeringKind::toggle:
                    button (control.name).setToggleState (value != 0.0, juce::dontSendNotification);
                    break;
                case SteeringKind::slider:
                    // The sequence's progress counts in a range set by its length and timing,
                    // shown above it in the table: fitted first, or the value would be clamped
                    // into the layout's starting range.
                    if (! togglesOnly && control.name == "AutoMorph_AB_IndicatorSlider")
                        refitABIndicator();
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
}

// Each change reaches the state after the control's own handler has run, with the value the
// handler left (a sequence length of 1 comes back as 2).
void TarvelinProcessorEditor::followSteeringControls()
{
    for (const auto& table : rememberedTables (state))
    {
        for (size_t i = 0; i < table.size; ++i)
        {
            const auto name = table.rows[i].name;
            double* value = table.values + i;
            switch (table.rows[i].kind)
            {
                case SteeringKind::toggle:
                {
                    auto& b = button (name);
                    b.onStateChange = [value, &b, own = std::move (b.onStateChange)] {
                        if (own != nullptr)
                            own();
                        *value = b.getToggleState() ? 1.0 : 0.0;
                    };
                    break;
                }
                case SteeringKind::slider:
                {
                    auto& s = slider (name);
                    s.onValueChange = [value, &s, own = std::move (s.onValueChange)] {
                        if (own != nullptr)
                            own();
                        *value = s.getValue();
                    };
                    break;
                }
                case SteeringKind::list:
                {
                    auto& list = combo (name);
                    list.onChange = [value, &list, own = std::move (list.onChange)] {
                        if (own != nullptr)
                            own();
                        if (list.getSelectedId() != 0)
                            *value = list.getSelectedId();
                    };
                    break;
                }
            }
        }
    }
}

// Code also sets some of them without notification (the randomiser frees the pad locks, the live
// colouring switches off the jumps beyond the sequence's length, a radio group turns its other
// members off): the closing window hands over what it shows.
void TarvelinProcessorEditor::rememberSteeringControls()
{
    for (const auto& table : rememberedTables (state))
    {
        for (size_t i = 0; i < table.size; ++i)
        {
            const auto name = table.rows[i].name;
            switch (table.rows[i].kind)
            {
                case SteeringKind::toggle:
                    table.values[i] = button (name).getToggleState() ? 1.0 : 0.0;
                    break;
                case SteeringKind::slider:
                    table.values[i] = slider (name).getValue();
                    break;
                case SteeringKind::list:
                    if (const int id = combo (name).getSelectedId(); id != 0)
                        table.values[i] = id;
                    break;
            }
        }
    }
}
