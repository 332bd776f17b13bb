// The unbound controls that steer the morph and the A/B sequence, and the user's other choices on
// unbound controls (state/SteeringControls.h): the window shows them from the instance's state
// and writes every change back, so closing and reopening the window neither loses a lock or a
// view nor changes what the morph does to a parameter.
#include "editor/RememberedControls.h"

#include "editor/morph/PatchesAndMorphing.h"
#include "state/SteeringControls.h"

#include <functional>
#include <optional>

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

// The value a remembered control shows now; nothing for a list with no item selected.
std::optional<double> shownValue (SteeringKind kind, juce::Component& control)
{
    switch (kind)
    {
        case SteeringKind::toggle:
            return static_cast<juce::Button&> (control).getToggleState() ? 1.0 : 0.0;
        case SteeringKind::slider:
            return static_cast<juce::Slider&> (control).getValue();
        case SteeringKind::list:
            if (const int id = static_cast<juce::ComboBox&> (control).getSelectedId(); id != 0)
                return id;
            return std::nullopt;
    }
    return std::nullopt;
}

// Runs the control's own handler, then writes what it left into `value`.
std::function<void()> thenRemember (std::function<void()> own, SteeringKind kind, juce::Component& control, double* value)
{
    return [own = std::move (own), kind, &control, value] {
        if (own != nullptr)
            own();
        if (const auto shown = shownValue (kind, control))
            *value = *shown;
    };
}
} // namespace

using tarvelin::editor::RememberedControls;

void RememberedControls::showSteeringControls (bool togglesOnly)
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
                        patches.refitABIndicator();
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

    // Setting up the pages gives the toggles their starting states after the first pass, and a
    // radio group turns its other members off quietly: the state a new window shows is no change
    // for a handler that waits for one, whichever toggle came last.
    if (! togglesOnly)
        for (const auto& table : rememberedTables (state))
            for (size_t i = 0; i < table.size; ++i)
                if (table.rows[i].kind == SteeringKind::toggle)
                    WindowParts::noteToggleSeen (button (table.rows[i].name));
}

// Each change reaches the state after the control's own handler has run, with the value the
// handler left (a sequence length of 1 comes back as 2).
void RememberedControls::followSteeringControls()
{
    for (const auto& table : rememberedTables (state))
    {
        for (size_t i = 0; i < table.size; ++i)
        {
            const auto& row = table.rows[i];
            double* value = table.values + i;
            switch (row.kind)
            {
                case SteeringKind::toggle:
                {
                    auto& b = button (row.name);
                    b.onStateChange = thenRemember (std::move (b.onStateChange), row.kind, b, value);
                    break;
                }
                case SteeringKind::slider:
                {
                    auto& s = slider (row.name);
                    s.onValueChange = thenRemember (std::move (s.onValueChange), row.kind, s, value);
                    break;
                }
                case SteeringKind::list:
                {
                    auto& list = combo (row.name);
                    list.onChange = thenRemember (std::move (list.onChange), row.kind, list, value);
                    break;
                }
            }
        }
    }
}

// Code also sets some of them without notification (the randomiser frees the pad locks, the live
// colouring switches off the jumps beyond the sequence's length, a radio group turns its other
// members off): the closing window hands over what it shows.
void RememberedControls::rememberSteeringControls()
{
    for (const auto& table : rememberedTables (state))
        for (size_t i = 0; i < table.size; ++i)
            if (const auto shown = shownValue (table.rows[i].kind, *findControl (table.rows[i].name)))
                table.values[i] = *shown;
}

RememberedControls::RememberedControls (WindowParts& windowParts, PatchesAndMorphing& patchesAndMorphing)
    : Feature (windowParts), patches (patchesAndMorphing)
{
}
