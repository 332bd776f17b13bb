/*
 * Builds the control-reset lists and the pitch rotation of the step-edit commands. Each list is
 * assembled by a ResetList, whose helpers add rows of one kind with a fixed or given notification,
 * and is kept in a function-local static that the getters return by reference, so callers see the
 * rows in the order they were pushed.
 */
#include "patterns/SequenceEdits.h"

#include <algorithm>
#include <initializer_list>

namespace tarvelin::patterns
{
namespace
{
// Matches elements 1..21 of PitchSteps.
constexpr int pitchSteps = 21;

std::string numbered (const char* stem, int n, const char* suffix)
{
    return stem + std::to_string (n) + suffix;
}

struct ResetList
{
    std::vector<ControlReset> rows;

    // Toggles reset to 0 with the caller's notification; combo boxes and sliders always use
    // asynchronous notification.
    void toggle (std::string name, ResetNotification how) { rows.push_back ({ std::move (name), ResetKind::toggle, 0.0, how }); }
    void combo (std::string name, int id) { rows.push_back ({ std::move (name), ResetKind::comboBox, (double) id, ResetNotification::asynchronous }); }
    void slider (std::string name, double value) { rows.push_back ({ std::move (name), ResetKind::slider, value, ResetNotification::asynchronous }); }

    // Names run stem + n + suffix for every n from first to last inclusive: ("midiLegato_", 1, 21,
    // "Button") gives midiLegato_1Button to midiLegato_21Button.
    void toggles (const char* stem, int first, int last, const char* suffix, ResetNotification how)
    {
        for (int n = first; n <= last; ++n)
            toggle (numbered (stem, n, suffix), how);
    }
};

std::vector<ControlReset> makeResetSequencer()
{
    using N = ResetNotification;
    ResetList r;
    // Both morph-slider switches go off, so the pair is never left unequal. The subset
    // sequencer's playback is stopped by the editor itself, not through its button.
    for (const char* name : { "AnimationButton", "MSlider_1Button", "MSlider_2Button" })
        r.toggle (name, N::none);
    r.combo ("masterLoopCombo", 17);   // "16"
    r.combo ("legatoLoopCombo", 1);    // "Off"
    r.combo ("ratchetLoopCombo", 1);   // "Off"
    r.toggle ("RealNoteNameButton", N::none);
    r.slider ("midiControl1Slider", 4);
    r.slider ("midiControl2Slider", 8);
    r.slider ("midiControl4Slider", 1);
    r.combo ("stepSizeCombo", 1);
    r.slider ("midiControl5Slider", 100);
    r.slider ("midiControl10Slider", 60);
    r.toggle ("midiControl7Button", N::synchronous);
    r.slider ("midiControl3Slider", 3000);
    r.slider ("midiControl8Slider", 100);
    r.slider ("midiControl6Slider", 0);
    r.slider ("midiSwingSlider", 13);
    // 42 toggles, midiSequencer1Button to midiSequencer42Button.
    r.toggles ("midiSequencer", 1, 2 * pitchSteps, "Button", N::synchronous);   // kill, then mute flags
    r.toggles ("midiLegato_", 1, pitchSteps, "Button", N::none);
    r.toggles ("midiRatchet_", 1, pitchSteps, "Button", N::none);
    const double velocities[] = { 110, 90, 100, 85, 110, 90, 105, 80 };
    // midiVolume1Slider gets 110, midiVolume8Slider 80.
    for (int n = 1; n <= 8; ++n)
        r.slider (numbered ("midiVolume", n, "Slider"), velocities[n - 1]);
    r.slider ("midiVolume0Slider", 100);   // "Velocity Master"
    r.slider ("midiVolume9Slider", 0);     // "Velocity Compress"
    r.toggles ("midiVelocityMute_", 1, 8, "Button", N::synchronous);
    return r.rows;
}

std::vector<ControlReset> makeResetEuclid()
{
    ResetList r;
    const int types[] = { 2, 3, 1, 1 };   // "Pitch Only", "Rhythm Only", "Not Active", "Not Active"
    // Seven rows per sequencer, 28 in all, each sequencer's rows together.
    for (int n = 1; n <= 4; ++n)
    {
        r.combo (numbered ("EuclideanType_", n, "Combo"), types[n - 1]);
        r.combo (numbered ("EuclideanBeats_", n, "Combo"), 16);    // length
        r.combo (numbered ("EuclideanSteps_", n, "Combo"), 8);     // pulses
        r.combo (numbered ("EuclideanOffset_", n, "Combo"), 1);    // "No Offset"
        r.combo (numbered ("EuclideanSpeed_", n, "Combo"), 1);     // "Trigger X 1"
        r.toggle (numbered ("EuclideanReversed_", n, "Button"), ResetNotification::synchronous);
        r.toggle (numbered ("EuclideanInverted_", n, "Button"), ResetNotification::synchronous);
    }
    return r.rows;
}
} // namespace

int rotationShift (int itemId) noexcept
{
    // Id 3 gives +2, id 7 gives -2.
    if (itemId >= 2 && itemId <= 5)
        return itemId - 1;
    if (itemId >= 6 && itemId <= 9)
        return -(itemId - 5);
    return 0;
}

PitchSteps rotatePitchSteps (const PitchSteps& pitches, int activeSteps, int itemId) noexcept
{
    // All 22 elements are copied first, so element 0 and steps past the active ones keep their
    // values.
    PitchSteps rotated = pitches;
    const int n = std::clamp (activeSteps, 0, pitchSteps);
    const int shift = rotationShift (itemId);
    if (n == 0 || shift == 0)
        return rotated;

    // Brings a negative or oversized shift into 0..n-1: n 5, shift -1 gives start 4, so new step 1
    // takes old step 5 and new step 2 old step 1; n 3, shift 4 gives start 1.
    const int start = ((shift % n) + n) % n;
    for (int j = 0; j < n; ++j)
        rotated[(size_t) (j + 1)] = pitches[(size_t) ((start + j) % n + 1)];
    return rotated;
}

const std::vector<ControlReset>& resetSequencerControls()
{
    // Built on the first call; the static lives for the rest of the program, so the returned
    // reference stays valid.
    static const auto rows = makeResetSequencer();
    return rows;
}

const std::vector<ControlReset>& resetEuclidControls()
{
    static const auto rows = makeResetEuclid();
    return rows;
}
} // namespace tarvelin::patterns
