/*
 * Reads the host's atomic parameter values into a StepSnapshot for the engine. ParameterReader
 * copies each parameter's range and default from parameterTable at construction; connect then
 * points it at the host's values, and load fills every snapshot field in one pass. Each reading is
 * held to its range and falls back to the default when missing or not finite. Whole-number
 * settings pass through wholeValueInRange behind a per-index cache.
 */
#include "parameters/StepSnapshot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvelin
{
patterns::PitchSettings StepSnapshot::pitchSettings() const noexcept
{
    patterns::PitchSettings s;
    s.pivot = pivot;
    // pitchRange holds a whole percentage from readWhole, so the cast drops nothing.
    s.rangePercent = (int) pitchRange;
    s.invert = invertPitches;
    s.transpose = transpose;
    s.quantiserOn = quantiserOn;
    s.keys = quantiserInclude;
    return s;
}

ParameterReader::ParameterReader()
{
    const auto& table = parameterTable();
    // Caches each index's min, max and default so that a read needs no table lookup.
    for (size_t i = 0; i < table.size() && i < (size_t) numParameters; ++i)
    {
        minimum[i] = table[i].min;
        maximum[i] = table[i].max;
        fallback[i] = table[i].def;
    }
    // No value equals a NaN, so every setting's first reading goes through the rule.
    lastWholeOf.fill (std::numeric_limits<float>::quiet_NaN());
}

void ParameterReader::connect (const std::atomic<float>* const* newSources) noexcept
{
    // A null array disconnects every slot, after which each read returns the parameter's default;
    // otherwise newSources must hold one pointer per slot of sources.
    connected = newSources != nullptr;
    for (size_t i = 0; i < sources.size(); ++i)
        sources[i] = connected ? newSources[i] : nullptr;
}

float ParameterReader::read (int index) const noexcept
{
    if (index < 0 || index >= numParameters)
        return 0.0f;
    const auto i = (size_t) index;
    const auto* source = sources[i];
    if (source == nullptr)
        return fallback[i];
    // A non-finite host value reads as the default; anything else is held to the table's range.
    const float value = source->load();
    if (! std::isfinite (value))
        return fallback[i];
    return std::clamp (value, minimum[i], maximum[i]);
}

int ParameterReader::readWhole (int index) const noexcept
{
    if (index < 0 || index >= numParameters)
        return 0;
    const auto i = (size_t) index;
    const float value = read (index);
    // Converts only when the reading has changed since the last call for this index; the NaN fill
    // makes the first call always convert.
    if (value != lastWholeOf[i])
    {
        lastWhole[i] = wholeValueInRange (value, minimum[i], maximum[i], fallback[i]);
        lastWholeOf[i] = value;
    }
    return lastWhole[i];
}

void ParameterReader::load (StepSnapshot& s) const noexcept
{
    namespace P = ParamIndex;

    s.swing = (float) readWhole (P::midiSwing) / 100.0f;   // whole percentages, as its read-out shows
    for (int n = 0; n <= 9; ++n)
        s.velocities[(size_t) n] = readInt (P::midiVolume (n));
    for (int n = 1; n <= 21; ++n)
        s.pitches[(size_t) n] = readInt (P::midiPitch (n));

    // The caps keep the step counts and the path at their controls' tops of 8, 21 and 9.
    s.velocitySteps = std::min (readWhole (P::midiControl1), 8);
    s.pitchSteps = std::min (readWhole (P::midiControl2), 21);
    s.gateLength = readInt (P::midiControl3);
    s.sequencerPath = std::min (readWhole (P::midiControl4), 9);
    s.pitchRange = (float) readWhole (P::midiControl5);
    s.transpose = readWhole (P::midiControl6);
    s.invertPitches = readInt (P::midiControl7) != 0;
    s.humanise = readInt (P::midiControl8);
    s.quantiserOn = readInt (P::midiControl9) != 0;
    s.pivot = readWhole (P::midiControl10);

    for (int n = 1; n <= 12; ++n)
        s.quantiserInclude[(size_t) (n - 1)] = readFlag (P::midiQuantiser (n));

    for (int n = 1; n <= 21; ++n)
    {
        s.legatoFlags[(size_t) n] = readInt (P::midiLegato (n));
        s.ratchetFlags[(size_t) n] = readInt (P::midiRatchet (n));
        s.killFlags[(size_t) n] = readInt (P::midiSequencer (n));
        s.muteFlags[(size_t) n] = readInt (P::midiSequencer (21 + n));
    }
    // Element 0 has no parameter behind it and is set to 1 on every load.
    s.killFlags[0] = 1;
    for (int n = 1; n <= 8; ++n)
        s.velocityMuteFlags[(size_t) n] = readInt (P::midiVelocityMute (n));

    s.pathStepSize = readWhole (P::stepSize);
    s.legatoLoopLength = readWhole (P::legatoLoop);
    s.ratchetLoopLength = readWhole (P::ratchetLoop);
    s.masterLoopLength = readWhole (P::masterLoop);
    s.ratchetNotes = readWhole (P::ratchetValue);
    s.sequencerMuted = readFlag (P::Mute_Sequencer);
    s.customPatternMuted = readFlag (P::Custom_Pattern);
    s.metre = (float) readWhole (P::Metre);

    // Master and compress come from the same reads as velocities 0 and 9, so they always agree
    // with the array.
    s.velocityMaster = (float) s.velocities[0];
    s.velocityCompress = (float) s.velocities[9];

    for (int k = 1; k <= 4; ++k)
    {
        // Sequencer k fills slot k; slot 0 is not written.
        auto& e = s.euclidean[(size_t) k];
        s.euclideanType[(size_t) k] = readWhole (P::EuclideanType (k));
        e.length = readWhole (P::EuclideanBeats (k));
        e.pulses = readWhole (P::EuclideanSteps (k));
        e.offset = readWhole (P::EuclideanOffset (k));
        e.speed = readWhole (P::EuclideanSpeed (k));
        e.inverted = readFlag (P::EuclideanInverted (k));
        e.reversed = readFlag (P::EuclideanReversed (k));
    }
}
} // namespace tarvelin
