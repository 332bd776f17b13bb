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

// A table's starting values, row by row.
template <std::size_t N>
constexpr std::array<double, N> initialValues (const std::array<SteeringControl, N>& table) noexcept
{
    std::array<double, N> values {};
    for (std::size_t i = 0; i < N; ++i)
        values[i] = table[i].initial;
    return values;
}

// Position of a control in a table, or -1 for a control that is not in it.
template <std::size_t N>
constexpr int indexIn (const std::array<SteeringControl, N>& table, std::string_view name) noexcept
{
    for (std::size_t i = 0; i < N; ++i)
        if (table[i].name == name)
            return (int) i;
    return -1;
}

using SteeringValues = std::array<double, steeringControls.size()>;

// The other controls without a parameter whose state the user sets: how the step page and the
// subsets page are viewed and filtered, the /P/ flags, the pattern page's switches and the
// settings page's modes. Like the steering controls they belong to the instance, so every window
// shows them as the user left them. The initial values are the layout's.
inline constexpr std::array<SteeringControl, 51> choiceControls { {
    // Step page: the flag row and the pitch view, each a radio group, "PPV" and the octave range.
    { "ParallelButton", SteeringKind::toggle, 0 },
    { "LegatoButton", SteeringKind::toggle, 1 },
    { "RatchetButton", SteeringKind::toggle, 0 },
    { "RealNoteNameButton", SteeringKind::toggle, 0 },
    { "Octave_AllButton", SteeringKind::toggle, 1 },
    { "Octave_2Button", SteeringKind::toggle, 0 },
    { "Octave_1Button", SteeringKind::toggle, 0 },
    { "rangeValueCombo", SteeringKind::list, 6 },
    { "midiParallel_1Button", SteeringKind::toggle, 0 },
    { "midiParallel_2Button", SteeringKind::toggle, 0 },
    { "midiParallel_3Button", SteeringKind::toggle, 0 },
    { "midiParallel_4Button", SteeringKind::toggle, 0 },
    { "midiParallel_5Button", SteeringKind::toggle, 0 },
    { "midiParallel_6Button", SteeringKind::toggle, 0 },
    { "midiParallel_7Button", SteeringKind::toggle, 0 },
    { "midiParallel_8Button", SteeringKind::toggle, 0 },
    { "midiParallel_9Button", SteeringKind::toggle, 0 },
    { "midiParallel_10Button", SteeringKind::toggle, 0 },
    { "midiParallel_11Button", SteeringKind::toggle, 0 },
    { "midiParallel_12Button", SteeringKind::toggle, 0 },
    { "midiParallel_13Button", SteeringKind::toggle, 0 },
    { "midiParallel_14Button", SteeringKind::toggle, 0 },
    { "midiParallel_15Button", SteeringKind::toggle, 0 },
    { "midiParallel_16Button", SteeringKind::toggle, 0 },
    { "midiParallel_17Button", SteeringKind::toggle, 0 },
    { "midiParallel_18Button", SteeringKind::toggle, 0 },
    { "midiParallel_19Button", SteeringKind::toggle, 0 },
    { "midiParallel_20Button", SteeringKind::toggle, 0 },
    { "midiParallel_21Button", SteeringKind::toggle, 0 },
    // Morph page: the sequencer settings shown over it.
    { "View_SequencerButton", SteeringKind::toggle, 0 },
    // Step viewer: on, or following the master loop.
    { "ViewerCombo", SteeringKind::list, 2 },
    // Subsets page: the view, the threshold, the seven filters and how "replace" works.
    { "subSetsCombo", SteeringKind::list, 3 },
    { "Subset_VarianceSlider", SteeringKind::slider, 80 },
    { "Subset_PButton", SteeringKind::toggle, 1 },
    { "Subset_IButton", SteeringKind::toggle, 1 },
    { "Subset_RButton", SteeringKind::toggle, 1 },
    { "Subset_RIButton", SteeringKind::toggle, 1 },
    { "Subset_Interval_Button", SteeringKind::toggle, 1 },
    { "Subset_Distribution_Button", SteeringKind::toggle, 1 },
    { "Subset_Hybrid_Button", SteeringKind::toggle, 1 },
    { "SubsetSequencer_InsertButton", SteeringKind::toggle, 0 },
    // Pattern page: which match runs and what the clear button does.
    { "Pattern_Match_PlusButton", SteeringKind::toggle, 0 },
    { "Random_PatternButton", SteeringKind::toggle, 0 },
    { "Mute_CustomButton", SteeringKind::toggle, 0 },
    // Settings page: "Expert Mode" and the drive modes, one radio group.
    { "ExpertModeButton", SteeringKind::toggle, 1 },
    { "midiControl13Button", SteeringKind::toggle, 1 },
    { "midiControl14Button", SteeringKind::toggle, 0 },
    { "midiControl11Button", SteeringKind::toggle, 0 },
    { "midiControl17Button", SteeringKind::toggle, 0 },
    { "Arpeggiator_1Button", SteeringKind::toggle, 0 },
    { "Arpeggiator_2Button", SteeringKind::toggle, 0 },
} };

using ChoiceValues = std::array<double, choiceControls.size()>;

// A row left out of the count would stand there nameless.
static_assert ([] {
    for (const auto& control : choiceControls)
        if (control.name.empty())
            return false;
    return true;
}());
} // namespace tarvelin
