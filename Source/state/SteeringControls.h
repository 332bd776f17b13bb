#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tarvelin
{
// Controls without a parameter whose state decides what the morph and the automatic A/B sequence
// do to the parameters: the locks that keep a setting out of the morph, the pad locks, "Morph
// Mode", and the A/B sequence's targets, length, timing, path and jumps. Their values live in the
// instance's editor state, not in the window: a reopened window shows them as the user left them,
// and the morph running in it moves exactly what the closed window's morph moved.
enum class SteeringKind { toggle, slider, list };

struct SteeringControl
{
    std::string_view name; // the control's member name
    SteeringKind kind;
    double initial;        // toggle 0 or 1, slider value, or list item id
};

inline constexpr std::array<SteeringControl, 33> steeringControls { {
    { "VelocitySteps_OverideButton", SteeringKind::toggle, 0 },
    { "PitchSequencerLength_OverideButton", SteeringKind::toggle, 0 },
    { "PitchSequencerPath_OverideButton", SteeringKind::toggle, 0 },
    { "PitchSequencerRange_OverideButton", SteeringKind::toggle, 0 },
    { "PitchSequencerTranspose_OverideButton", SteeringKind::toggle, 0 },
    { "CompressInvert_OverideButton", SteeringKind::toggle, 0 },
    { "Humanise_OverideButton", SteeringKind::toggle, 0 },
    { "Swing_OverideButton", SteeringKind::toggle, 0 },
    { "GateLength_OverideButton", SteeringKind::toggle, 0 },
    { "PitchInvert_OverideButton", SteeringKind::toggle, 0 },
    { "StepSize_OverideButton", SteeringKind::toggle, 0 },
    // Shows the locks above; a lock left on stays in sight.
    { "Morph_OveriderButton", SteeringKind::toggle, 0 },
    { "Lock_Morph_XButton", SteeringKind::toggle, 0 },
    { "Lock_Morph_YButton", SteeringKind::toggle, 0 },
    { "MorphModeButton", SteeringKind::toggle, 1 },
    { "AutoMorph_AB_LengthSlider", SteeringKind::slider, 2 },
    { "AutoMorph_AB_0Slider", SteeringKind::slider, 0 },
    { "AutoMorph_AB_1Slider", SteeringKind::slider, 0 },
    { "AutoMorph_AB_2Slider", SteeringKind::slider, 0 },
    { "AutoMorph_AB_3Slider", SteeringKind::slider, 0 },
    { "AutoMorph_AB_4Slider", SteeringKind::slider, 0 },
    { "AutoMorph_AB_5Slider", SteeringKind::slider, 0 },
    { "AutoMorph_AB_6Slider", SteeringKind::slider, 0 },
    { "AutoMorph_AB_TimerCombo", SteeringKind::list, 16 },
    { "AutoMorph_AB_MultiplyCombo", SteeringKind::list, 1 },
    { "AutoMorph_AB_PathCombo", SteeringKind::list, 2 },
    { "MorphJump_1Button", SteeringKind::toggle, 0 },
    { "MorphJump_2Button", SteeringKind::toggle, 0 },
    { "MorphJump_3Button", SteeringKind::toggle, 0 },
    { "MorphJump_4Button", SteeringKind::toggle, 0 },
    { "MorphJump_5Button", SteeringKind::toggle, 0 },
    { "MorphJump_6Button", SteeringKind::toggle, 0 },
    // The sequence's progress: steers nothing, but a reopened window shows where it stood.
    { "AutoMorph_AB_IndicatorSlider", SteeringKind::slider, 0 },
} };

using SteeringValues = std::array<double, steeringControls.size()>;

constexpr SteeringValues initialSteeringValues() noexcept
{
    SteeringValues values {};
    for (std::size_t i = 0; i < steeringControls.size(); ++i)
        values[i] = steeringControls[i].initial;
    return values;
}

// Position of a control in the table, or -1 for a control that is not in it.
constexpr int steeringIndex (std::string_view name) noexcept
{
    for (std::size_t i = 0; i < steeringControls.size(); ++i)
        if (steeringControls[i].name == name)
            return (int) i;
    return -1;
}
} // namespace tarvelin
