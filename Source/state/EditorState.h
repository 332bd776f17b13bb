#pragma once

#include "morph/ABSequence.h"
#include "morph/Patch.h"
#include "morph/RandomSource.h"
#include "patterns/LoopLength.h"
#include "patterns/DrawnPattern.h"
#include "patterns/KMatrix.h"
#include "patterns/SubsetSequence.h"
#include "patterns/VectorMap.h"
#include "patterns/VectorMapTexts.h"
#include "state/SteeringControls.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <random>
#include <string>

namespace tarvelin
{
// One patch (A, B or C); morph/Patch.h describes its fields and their order.
using morph::Patch;

constexpr int patternCells = 544; // 34 steps at speed 16


// Everything the editor of one plug-in instance remembers between handler calls. The processor
// owns one and it outlives every editor window, so closing and reopening the window finds the
// pages, patches, subset sequence and drawn pattern as they were, and two instances in one host
// never see each other's. Only the message thread touches it, apart from `restoredStatePending`.
//
// Members keep the names the editor code uses. Numbered families of more than a handful become
// 1-based arrays: `EuclideanRhythm[2]` is sequencer 2's row, `User_Rhythm[6]` word 6's bits.
struct EditorState
{
    EditorState();

    // ---- Which page and which step-page view is shown ----
    bool page_0 = true, page_1 = false, page_2 = false, page_3 = false;
    bool page_4 = false, page_5 = false, page_6 = false, page_7 = false;
    bool page_2a = false, page_2b = false, page_2c = false; // pitch row: full range, 1 octave, 2 octaves
    bool page_2d = false, page_2e = false, page_2f = false; // flag row: parallel, legato, ratchet

    bool& pageFlag (int page);                 // page_0 .. page_7; any other number reaches a scratch flag
    bool pageFlag (int page) const;
    int currentPage() const;                   // the page whose flag is set, or -1
    void showOnlyPage (int page);              // that page's flag on, the other seven off

    // ---- Work that handlers and the timer defer to the next paint, in the order paint runs it ----
    bool viewerChanged_Active = false;
    bool sliderToMouse_Activate = false;
    bool SequencerLiveCheck_Active = true;
    bool AutoMorph_AB_LiveCheck_Active = true;
    bool VelocityLiveCheck_Active = true;
    bool updateQuantised_Active = true;
    bool GenerateSubsetLink_Active = false;

    // ---- First run of this instance ----
    // The first paint of this instance's first editor runs the first-run initialisation once.
    // Activations (prepareToPlay) do not raise it again: a new random patch A would overwrite the
    // settings the host has just handed back.
    bool First_Run = true;

    // Raised by the processor when the host restores a saved state; the next paint takes the
    // restored settings as patch A and lowers it. A restore before the first paint therefore
    // replaces the generated starting patches, so the host's settings are never overwritten.
    // Written on whatever thread the host restores on, taken by the message thread.
    std::atomic<bool> restoredStatePending { false };

    enum class StartingPatches { notChosenYet, generated, takenFromRestoredState };
    StartingPatches startingPatches = StartingPatches::notChosenYet;

    // ---- Other requests and one-shot flags ----
    int StepViewChanged = 1;
    bool Do_Update_Page_5 = true;
    bool Euclidean_Changed_1 = false, Euclidean_Changed_2 = false, Euclidean_Changed_3 = false, Euclidean_Changed_4 = false;
    bool& euclideanChanged (int n);            // Euclidean_Changed_<n>, n 1..4; any other n reaches the fourth
    bool New_Custom_Pattern = false;
    bool Pattern_Match_Running = false;
    bool Render_Custom_Pitch_Stream = false;
    bool Load_Base_Vectors_Active = false;
    bool InternalSequencer = true;
    bool ExternalSequencer = true;

    // ---- Copies of the processor's clock, taken by the timer ----
    int TimeNow = 0;
    int ER_Counter = 0;
    int Current_PPQ = 0;
    int Loop_Master_Counter = 1;

    // ---- Texts ----
    std::string MetreDivision = "16ths";

    // ---- Patches A, B and C (the `_P1`, `_P2`, `_P3` settings) ----
    Patch P1, P2, P3;

    // ---- Morph engine ----
    int Pathway_2 = 0;
    float Adjust_Blend_Percentage = 100.0f;
    float distance_Aa_1 = 0.0f, distance_Bb_1 = 0.0f;
    float Lock_Morph_X_Value = 0.0f, Lock_Morph_Y_Value = 0.0f;
    // The unbound controls that steer the morph and the A/B sequence, in the order of
    // `steeringControls` (state/SteeringControls.h); every window shows them from here.
    SteeringValues steering = initialValues (steeringControls);
    // The user's other choices on unbound controls, in the order of `choiceControls`.
    ChoiceValues choices = initialValues (choiceControls);
    int viewerFollowedLoop = 0; // the master loop item the viewer last followed; 0 before any
    // The presets page as the last window left it: each preset family's selected name (empty for
    // the family's first item) and the name box's text. By name, as another instance's save or
    // delete may move the names in the process's lists meanwhile.
    std::array<std::string, 4> presetSelection {};
    std::string presetNameText;
    // The pattern match's status line: the last match's result, or that the loop has changed since.
    std::string patternMatchStatus;

    // ---- Morph animation and the automatic A/B sequence ----
    bool Auto_Moving_On_3D = false, Auto_Moving_On_2D = false;
    float Slider_Velocity_Inc_X = -1.0f, Slider_Velocity_Inc_Y = 1.0f;
    int Auto_Velocity_X_Slider = 1, Auto_Velocity_Y_Slider = 1;
    float sliderValue_X = 0.0f, sliderValue_Y = 0.0f;
    // The playing segment and the step inside it; the live colouring reads the segment.
    morph::ABSequenceState abSequence;

    // ---- Patch circles, morph triangle and pointer ----
    int radi_3 = 0, radi_8 = 0, radi_9 = 0, radi_10 = 0, radi_11 = 0;
    float T1_x1 = 0, T1_y1 = 0, T1_x2 = 0, T1_y2 = 0, T1_x3 = 0, T1_y3 = 0;
    float Adjusted_T1_x1 = 0, Adjusted_T1_y1 = 0, Adjusted_T1_x2 = 0, Adjusted_T1_y2 = 0, Adjusted_T1_x3 = 0, Adjusted_T1_y3 = 0;
    int Save_R1_x = 0, Save_R1_y = 0, Save_R2_x = 0, Save_R2_y = 0, Save_R3_x = 0, Save_R3_y = 0;
    float currentX_i = 0, currentY_i = 0;
    int Reset_Indicator_1 = 1;
    bool Orbelle_Solo = true;
    int Button_Armed = 0, Button_Selection = 0;
    bool Button_1_Selected = false, Button_2_Selected = false, Button_3_Selected = false;
    bool Button_1_Blank = false, Button_2_Blank = false, Button_3_Blank = false;
    bool Hitted_1 = false;
    bool View_Sequencer_Settings = false;
    int Current_Vector_Mouse_X = 0, Current_Vector_Mouse_Y = 0;
    bool Current_Vector_Mouse_Down = false, Current_Vector_Selected = false;
    int Current_RhythmPad_Mouse_X = 0, Current_RhythmPad_Mouse_Y = 0;
    bool Current_RhythmPad_Mouse_Down = false;
    // A press on the pad starts a stroke: its first cell is toggled, and the drag gives every
    // further cell it crosses that cell's new state (-1 until the stroke has a first cell).

    // ---- Pitch editing and quantiser ----
    bool RealityLock = false;
    std::array<int, 22> PitchSequence_Original {}, PitchSequence_Edit {};
    std::array<int, 22> Pitch_Previous {}; // Pitch_<n>_Previous: the steps as they stood when /P/ editing began
    std::array<bool, 13> QuantiserActive { true, true, true, true, true, true, true, false, false, false, false, false, false };

    // ---- Euclidean work arrays and step viewer ----
    std::array<std::array<int, patternCells>, 5> EuclideanRhythm {};      // EuclideanRhythm_<n>, n = 1..4
    std::array<int, 5> EuclideanBeats {};                                 // EuclideanBeats_<n>
    bool EuclideanInvertMaster2 = false;
    int EuclideanSpeedMaster2 = 1;
    int beats = 0, steps = 0;
    std::int64_t LCM = 1; // a product of up to four lengths and the pitch length overflows 32 bits
    int EuclideanViewer = 16;
    std::int64_t BeatCount1 = 0, BeatCount3 = 0, Remainder1 = 0, Remainder3 = 0;
    // The settings LCM was last computed from: paint recomputes it whenever they move, from
    // wherever they moved (a handler, the host, a patch recall), viewer on or off.
    patterns::LoopLengthInputs LCM_Inputs {};
    bool LCM_Known = false;
    bool IncludePitchSequenceLCM = false;
    std::array<int, 512> RhythmSequencer {}, PitchSequencer {};
    int Sequencer_I_State = 1, Sequencer_II_State = 1, Sequencer_III_State = 1, Sequencer_IV_State = 1;
    bool Euclidean_Sequencers_Muted = false;

    // ---- Subsets page ----
    // The base, playing and picked vectors and Komplex sets A and B (Current_Vector_*, Komplex_Set_*,
    // KMap_A/B_Selected); the map of the base vector's relations with its counters; the K-Matrix of
    // sets A and B; the subset sequence. Each is rebuilt only when what it is built from changes.
    patterns::MapVectors mapVectors;
    patterns::VectorMap vectorMap;
    patterns::KMatrix kMatrix;
    patterns::SubsetSequence subsetSequence;
    int Matrix_Structure = 1;

    // ---- Drawn pattern and pattern match ----
    // 96 cells each, one per pad step: 0 = off, anything else = on.
    patterns::DrawnPattern PatternToMatch_Original {};
    patterns::DrawnPattern PatternToMatch_Remainder {};
    int Digitised_B_1 = 0, Digitised_B_2 = 0, Digitised_B_3 = 0, Digitised_B_4 = 0, Digitised_B_5 = 0, Digitised_B_6 = 0;
    // Digitised_B_1 .. Digitised_B_6 in word order, for code that walks the six.
    std::array<int*, 6> Digitised_B() noexcept
    {
        return { &Digitised_B_1, &Digitised_B_2, &Digitised_B_3, &Digitised_B_4, &Digitised_B_5, &Digitised_B_6 };
    }
    std::array<std::array<int, 16>, 7> User_Rhythm {}; // User_Rhythm_<n>, n = 1..6
    bool User_Pattern_Active = false;
    bool Pattern_Match_Active = false;
    // The mute silences the pattern and leaves it drawn: muted or not, the pad shows the pattern
    // that plays when unmuted.
    bool Custom_Sequence_Muted = false;
    int Pattern_Match_Percentage = 0;
    // BestMatch_<F>_E<n> as BestMatch_<F>[n], n = 1..4: length, pulses, invert, reverse, offset, speed.
    std::array<int, 5> BestMatch_X {}, BestMatch_Y {}, BestMatch_I {}, BestMatch_R {}, BestMatch_T {}, BestMatch_S {};
    std::array<bool, 5> Best_Match_Reset {}; // Best_Match_Reset_<n>
    // Draws the random patterns; seeded once per instance (a test may seed it for a known pattern).
    std::mt19937 patternRandom { std::random_device {}() };

    // ---- Randomiser ----
    int Randomisation_Level = 1;
    // Every draw of the randomiser lists; seeded once per instance (a test may seed it again for
    // a known outcome).
    morph::RandomSource randomiser;

private:
    bool noSuchPage = false;
};
} // namespace tarvelin
