#pragma once

#include "parameters/ParameterTable.h"
#include "patterns/EuclideanRhythm.h"
#include "patterns/PitchTransforms.h"

#include <array>
#include <atomic>

namespace tarvelin
{
// The parameter values the engine plays from, as whole numbers and flags. Step-indexed arrays
// are 1-based (element 1 is step 1); element 0 of the kill flags is always set, so a pitch step
// of 0 counts as killed.
struct StepSnapshot
{
    float metre = 16.0f;                 // steps per 4/4 bar
    bool sequencerMuted = false;
    float swing = 0.0f;                  // fraction of a step
    int ratchetNotes = 1;
    std::array<int, 10> velocities {};   // 0 master, 1..8 steps, 9 compress
    float velocityMaster = 100.0f;
    float velocityCompress = 0.0f;
    std::array<int, 22> pitches {};
    int velocitySteps = 5;
    int pitchSteps = 8;
    int gateLength = 3000;               // samples
    int sequencerPath = 1;
    float pitchRange = 100.0f;           // percent
    int transpose = 0;
    bool invertPitches = false;
    int humanise = 0;                    // samples
    bool quantiserOn = true;
    int pivot = 60;
    patterns::QuantiserKeys quantiserInclude {};   // by pitch class, C first
    std::array<int, 22> legatoFlags {};
    std::array<int, 22> ratchetFlags {};
    std::array<int, 22> killFlags { 1 };
    std::array<int, 22> muteFlags {};
    std::array<int, 9> velocityMuteFlags {};
    int pathStepSize = 1;
    int legatoLoopLength = 1;
    int ratchetLoopLength = 1;
    int masterLoopLength = 0;            // 0 until the first snapshot: the loop follows lcmValue
    bool customPatternMuted = false;     // "Mute Custom Sequencers": the drawn pattern is silent

    // Euclidean sequencers 1..4 (element 0 unused): Activity Type and rhythm settings.
    std::array<int, 5> euclideanType { 1, 1, 1, 1, 1 };
    std::array<patterns::EuclideanSettings, 5> euclidean {};

    patterns::PitchSettings pitchSettings() const noexcept;
};

// Reads the engine's parameters through the processor's per-parameter atomics, clamping every
// value into its range: a host may hand anything to a parameter, and a damaged project may
// restore a NaN. Built on the message thread; reading never allocates.
class ParameterReader
{
public:
    ParameterReader();

    void connect (const std::atomic<float>* const* sources) noexcept;
    bool isConnected() const noexcept { return connected; }

    // The parameter's value in its own range; the default when it is not a finite number or no
    // source is connected.
    float read (int index) const noexcept;
    int readInt (int index) const noexcept { return (int) read (index); }
    // A list or whole-number setting: the item its list shows (wholeValueInRange).
    int readWhole (int index) const noexcept;
    bool readFlag (int index) const noexcept { return read (index) != 0.0f; }

    // Copies every engine parameter into the snapshot.
    void load (StepSnapshot& snapshot) const noexcept;

private:
    std::array<const std::atomic<float>*, numParameters> sources {};
    std::array<float, numParameters> minimum {}, maximum {}, fallback {};
    bool connected = false;

    // The whole number each setting gave at its last reading and the value it gave it for. Turning
    // a value into its item takes several rounding stages, and a step reads some forty settings
    // that hardly ever move. The reader's own thread only, like the reading.
    mutable std::array<float, numParameters> lastWholeOf {};
    mutable std::array<int, numParameters> lastWhole {};
};
} // namespace tarvelin
