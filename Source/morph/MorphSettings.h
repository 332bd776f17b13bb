#pragma once

namespace tarvelin::morph
{
// The eleven lock toggles of the settings page ("..._OverideButton"). A lock that is on holds its
// setting where it stands while the morph runs. They are bound to no parameter.
struct MorphLocks
{
    bool velocitySteps = false;   // VelocitySteps_OverideButton
    bool gateLength = false;      // GateLength_OverideButton
    bool humanise = false;        // Humanise_OverideButton
    bool transpose = false;       // PitchSequencerTranspose_OverideButton
    bool swing = false;           // Swing_OverideButton
    bool pitchSteps = false;      // PitchSequencerLength_OverideButton
    bool stepSize = false;        // StepSize_OverideButton
    bool range = false;           // PitchSequencerRange_OverideButton
    bool compress = false;        // CompressInvert_OverideButton
    bool path = false;            // PitchSequencerPath_OverideButton
    bool pitchInvert = false;     // PitchInvert_OverideButton
};

// Everything besides the patches and the morph position that decides a morph pass. The editor
// reads these from its controls before every pass.
struct MorphSettings
{
    float divisor = 100.0f;        // blendDivisor (Morph 2D on, Morph Sensitivity value)
    MorphLocks locks;
    bool excludeRhythm = false;    // ExcludeRhythmButton: the four Euclidean sequencers stay
    bool excludePrimary = false;   // ExcludePrimaryButton: Euclidean sequencer 1 stays
    bool excludeDynamics = false;  // ExcludeRhythmDynamicsButton: velocity master and compress stay
};

// What can keep one setting out of a morph pass: its lock, or an exclusion. `rhythm` marks the
// settings of Euclidean sequencers 2..4, `primaryRhythm` those of sequencer 1, which "Exclude
// Primary Morph" holds as well.
enum class MorphGuard
{
    none,
    velocityStepsLock, gateLengthLock, humaniseLock, transposeLock, swingLock, pitchStepsLock,
    stepSizeLock, rangeLock, compressLock, pathLock, pitchInvertLock,
    rhythm, primaryRhythm, dynamics
};

// The guard of Euclidean sequencer 1..4's settings.
constexpr MorphGuard rhythmGuard (int sequencer) noexcept
{
    return sequencer == 1 ? MorphGuard::primaryRhythm : MorphGuard::rhythm;
}

inline bool isHeld (MorphGuard guard, const MorphSettings& s) noexcept
{
    switch (guard)
    {
        case MorphGuard::none:              return false;
        case MorphGuard::velocityStepsLock: return s.locks.velocitySteps;
        case MorphGuard::gateLengthLock:    return s.locks.gateLength;
        case MorphGuard::humaniseLock:      return s.locks.humanise;
        case MorphGuard::transposeLock:     return s.locks.transpose;
        case MorphGuard::swingLock:         return s.locks.swing;
        case MorphGuard::pitchStepsLock:    return s.locks.pitchSteps;
        case MorphGuard::stepSizeLock:      return s.locks.stepSize;
        case MorphGuard::rangeLock:         return s.locks.range;
        case MorphGuard::compressLock:      return s.locks.compress;
        case MorphGuard::pathLock:          return s.locks.path;
        case MorphGuard::pitchInvertLock:   return s.locks.pitchInvert;
        case MorphGuard::rhythm:            return s.excludeRhythm;
        case MorphGuard::primaryRhythm:     return s.excludeRhythm || s.excludePrimary;
        case MorphGuard::dynamics:          return s.excludeDynamics;
    }
    return false;
}
} // namespace tarvelin::morph
