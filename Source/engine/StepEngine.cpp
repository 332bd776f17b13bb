#include "engine/StepEngine.h"

#include <algorithm>
#include <cmath>

namespace tarvelin
{
namespace
{
// How far the host's position may differ from where the previous block ended before it counts
// as a jump: well above the host's rounding, and a twentieth of the block on top for a host that
// ramps its tempo inside a block. A drift within this is no jump: a boundary it skipped still
// plays, at the block's first sample, instead of being replayed silently.
constexpr double jumpToleranceQuarterNotes = 1.0e-3;
constexpr double jumpToleranceOfBlock = 0.05;

// Hosts round the position they report, to a tick of 1/960 or 1/1920 quarter note or to a
// sample. A difference within this is that rounding, and the engine keeps its own clock; a
// larger one that is still no jump moves the clock onto the host's position.
constexpr double roundingToleranceQuarterNotes = 6.0e-4;

// The editor's numbers arrive as floats; anything that is not a finite number reads as 0.
std::int64_t wholeNumber (float value, double largest) noexcept
{
    if (! std::isfinite (value))
        return 0;
    return (std::int64_t) std::clamp ((double) value, -largest, largest);
}
} // namespace

StepEngine::StepEngine (HandoffChannels channels)
    : handoff (channels)
{
}

void StepEngine::connectParameters (const std::atomic<float>* const* sources) noexcept
{
    parameters.connect (sources);
}

//==============================================================================
const BlockOutput& StepEngine::process (const BlockInput& in) noexcept
{
    output.clear();

    // An empty block carries no time; nothing may be placed in it.
    if (in.numSamples <= 0)
        return output;

    // Notes the host left sounding when it deactivated end first thing.
    if (releaseDue.exchange (false))
        stopTransport();

    const int numSamples = in.numSamples;
    notes.beginBlock (blockStart);

    const bool playing = in.hasPlayHead && in.isPlaying;
    const bool positionKnown = in.hasPlayHead && StepGrid::isUsablePosition (in.hasPpq, in.ppq);
    const bool timed = StepGrid::isUsableTempo (in.hasBpm, in.bpm, in.sampleRate);
    const double ppq = positionKnown ? in.ppq : 0.0;

    publishBlockStart (in);

    if (wasPlaying && ! playing)
        stopTransport();

    followTransport (playing, positionKnown, ppq, timed, in);

    if (playing && positionKnown && timed)
        runStepsInBlock (numSamples);

    output.passThrough = ! playing && grid.boundaryInBlock (numSamples);
    repeatController (in, output.passThrough);
    notes.emitBlock (blockStart, numSamples, output);

    previousAdvance = (playing && timed) ? (double) numSamples * in.bpm / (60.0 * in.sampleRate) : 0.0;
    if (playing && timed)
        samplesSinceAnchor += numSamples;
    haveContinuity = positionKnown && (timed || ! playing);
    wasPlaying = playing;
    blockStart += numSamples;
    return output;
}

const BlockOutput& StepEngine::bypass() noexcept
{
    output.clear();
    stopTransport();
    prepare();
    return output;
}

void StepEngine::publishBlockStart (const BlockInput& in) noexcept
{
    const bool tempoGiven = in.hasPlayHead && in.hasBpm && std::isfinite (in.bpm) && in.bpm > 0.0;
    handoff.bpmValue.store (tempoGiven ? (float) in.bpm : 0.0f);
    userPatternsActive = wholeNumber (handoff.userPatternActiveValue.load(), 1.0e9) != 0;
}

void StepEngine::followTransport (bool playing, bool positionKnown, double ppq, bool timed,
                                  const BlockInput& in) noexcept
{
    const double expected = runningPosition();
    const double tolerance = jumpToleranceQuarterNotes + jumpToleranceOfBlock * previousAdvance;
    const bool runsOn = haveContinuity && std::abs (ppq - expected) <= tolerance;

    // A jump while playing ends the old place's notes at the block's first sample, as a stop does.
    if (playing && wasPlaying && haveContinuity && ! runsOn)
        stopTransport();

    // Without a position every block stands at the song start, as it does at position 0 itself.
    if (! positionKnown || ppq == 0.0)
    {
        resync (0.0, playing, timed, in);
        return;
    }

    // Playing without a usable tempo runs no step, so there is nothing to catch up yet: the first
    // block with a tempo finds its place once, instead of every block replaying the song.
    if (playing && ! timed)
    {
        grid = StepGrid::make (ppq, gridMetre, timed, in.bpm, in.sampleRate);
        return;
    }

    const bool transportStarted = playing && ! wasPlaying;
    if (! runsOn || transportStarted)
    {
        resync (ppq, playing, timed, in);
        return;
    }

    // Steps are placed from the engine's own clock, so they land on their exact samples
    // whatever the host rounds. A larger difference (a tempo ramp the block's tempo does not
    // show) takes the host's position, before it can add up to a jump.
    double position = expected;
    if (std::abs (ppq - expected) > roundingToleranceQuarterNotes)
    {
        position = ppq;
        anchorClock (ppq, in);
    }
    else if (in.bpm != anchorBpm || in.sampleRate != anchorRate)
    {
        anchorClock (expected, in);
    }

    // A new metre counts its steps on its own grid from this block on.
    if (snap.metre != gridMetre)
    {
        gridMetre = snap.metre;
        grid = StepGrid::make (position, gridMetre, timed, in.bpm, in.sampleRate);
        lastStep = grid.firstBoundaryAtOrAfterStart() - 1;
        return;
    }

    grid = StepGrid::make (position, gridMetre, timed, in.bpm, in.sampleRate);
}

double StepEngine::runningPosition() const noexcept
{
    // Computed afresh from the anchor, so no rounding builds up over a long song.
    if (samplesSinceAnchor == 0)
        return anchorPpq;
    return anchorPpq + (double) samplesSinceAnchor * anchorBpm / (60.0 * anchorRate);
}

void StepEngine::anchorClock (double ppq, const BlockInput& in) noexcept
{
    anchorPpq = ppq;
    samplesSinceAnchor = 0;
    anchorBpm = in.bpm;
    anchorRate = in.sampleRate;
}

void StepEngine::resync (double ppq, bool playing, bool timed, const BlockInput& in) noexcept
{
    // The replay takes the settings in force now, so a locate while stopped shows the clock and
    // steps that playing from there starts with, in the loop the settings make now (a fresh or
    // restored instance has run no step to make one). A stopped host at the song start comes here
    // every block and shows the first steps whatever the settings, so it reads none.
    if (playing || ppq > 0.0)
        loadArrays();

    anchorClock (ppq, in);
    gridMetre = snap.metre;
    grid = StepGrid::make (ppq, gridMetre, timed, in.bpm, in.sampleRate);
    lcmLength = readLoopLength();

    // Every step of the song before the new position is replayed; one exactly at it runs live.
    // Before the song start (a count-in) the steps run live from the sequence's first state.
    const auto first = grid.firstBoundaryAtOrAfterStart();
    startSequenceAfresh();
    replay (first);
    lastStep = first - 1;

    if (! playing)
    {
        const bool atStart = first <= 0;
        handoff.clockMasterValue.store (atStart ? 1.0f : (float) clockCounter);
        handoff.loopMasterValue.store (atStart ? 1.0f : (float) loopCounter);
        handoff.pitchStepValue.store (atStart ? 1.0f : (float) (path.pitchStep + 1));
        handoff.velocityStepValue.store (atStart ? 1.0f : (float) velocityStep);
    }
}

void StepEngine::runStepsInBlock (int numSamples) noexcept
{
    int run = 0;
    for (; run < BlockOutput::stepCapacity; ++run)
    {
        const auto k = lastStep + 1;
        const auto sample = grid.sampleOf (k, numSamples);
        if (sample >= numSamples)
            return;
        if (k == 0)
            startSongAfresh (blockStart + sample);
        runStep (k, (int) sample, true);
        lastStep = k;
    }

    // More boundaries in one block than the engine runs (only at tempos far beyond the
    // controls): the rest of this block's boundaries pass without a step.
    const double lastInBlock = std::floor (grid.position + ((double) numSamples - 1.0 + StepGrid::toleranceSamples) / grid.samplesPerStep);
    lastStep = std::max (lastStep, (std::int64_t) lastInBlock);
}

void StepEngine::startSongAfresh (std::int64_t stepTime) noexcept
{
    // The song's first step plays as it does from a standing start, also after a count-in: a
    // note the count-in still holds ends where the song begins.
    notes.release (legatoHeldPair, stepTime);
    forgetHeldNotes();
    startSequenceAfresh();
}

void StepEngine::repeatController (const BlockInput& in, bool passThrough) noexcept
{
    bool seen = false;
    int number = 0, value = 0;
    for (const auto& e : in.midi)
    {
        if (e.size >= 3 && (e.bytes[0] & 0xf0) == 0xb0)
        {
            seen = true;
            number = e.bytes[1] & 0x7f;
            value = e.bytes[2] & 0x7f;
        }
    }

    // The last controller of the block is sent again with the most recent step's note; a note
    // time already past goes out at the block's first sample.
    if (seen && ! passThrough)
        notes.scheduleController (std::max (noteTime, blockStart), number, value);
}

void StepEngine::stopTransport() noexcept
{
    notes.releaseEverything (output);

    // The held note has just been released with the others.
    forgetHeldNotes();
}

void StepEngine::forgetHeldNotes() noexcept
{
    legatoOffPending = 0;
    legatoHeldNote = -1;
    legatoHeldPair = NoteScheduler::noPair;
    legatoState = 0;
    nextLegatoOffPending = 0;
    nextLegatoHeldNote = -1;
    nextLegatoHeldPair = NoteScheduler::noPair;
}

//==============================================================================
void StepEngine::RESET() noexcept
{
    velocityStep = 0;
    path.pitchStep = 0;
    legatoCounter = 1;
    ratchetCounter = 1;
    sequencers.rewind();
    triggerNote = Trigger::none;
    clockCounter = 0;
    path.pathPhase = 1;
}

void StepEngine::startSequenceAfresh() noexcept
{
    RESET();
    path.pathDirection = 1;
    path.pathCountA = 0;
    path.pathCountB = 0;
    loopCounter = 1;
    silence = false;
}

std::int64_t StepEngine::readLoopLength() const noexcept
{
    const auto length = wholeNumber (handoff.lcmValue.load(), 1.0e15);
    return length <= 0 ? 256 : length;
}

std::int64_t StepEngine::loopPeriod() const noexcept
{
    return snap.masterLoopLength >= 2 ? snap.masterLoopLength - 1 : lcmLength;
}

void StepEngine::replayRange (std::int64_t first, std::int64_t end) noexcept
{
    for (auto k = first; k < end; ++k)
        runStep (k, 0, false);
}

void StepEngine::standBeforePass (std::int64_t pass, std::int64_t period, int direction) noexcept
{
    // Just before the step that opens pass `pass` (counted from 0), so that step wraps the loop
    // itself and counts the pass.
    clockCounter = period;
    loopCounter = pass;
    path.pathDirection = direction;
}

void StepEngine::replay (std::int64_t steps) noexcept
{
    if (steps <= 0)
        return;

    // Passes are counted from the song's first step; the replay ends inside the pass that holds
    // the last step before the new position.
    const auto period = std::max<std::int64_t> (1, loopPeriod());
    const auto pass = (steps - 1) / period;
    const auto passStart = pass * period;

    // Too long a loop to replay: its last steps before the new position, from the pass's first
    // state but on the pass's own clock.
    if (period > maxReplaySteps)
    {
        const auto from = std::max (passStart, steps - maxReplaySteps);
        if (from > passStart)
        {
            clockCounter = from - passStart;
            loopCounter = snap.masterLoopLength >= 2 ? pass + 1 : 1;
        }
        else if (pass > 0)
        {
            standBeforePass (pass, period, 1);
        }
        replayRange (from, steps);
        return;
    }

    if (pass <= 2)
    {
        replayRange (0, steps);
        return;
    }

    // Every pass starts from RESET, so a pass plays the same as any other that starts with the
    // same ping-pong direction; the direction is all a pass hands on, and only the ping-pong
    // paths read it. For those the first two passes tell how it evolves. Only the last pass
    // needs replaying.
    int direction = 1;
    if (snap.sequencerPath == 3 || snap.sequencerPath == 4)
    {
        replayRange (0, period);
        if (path.pathDirection == 0)
        {
            replayRange (period, 2 * period);
            const bool alternates = path.pathDirection == 1;
            direction = alternates && pass % 2 == 0 ? 1 : 0;
        }
    }
    startSequenceAfresh();
    standBeforePass (pass, period, direction);
    replayRange (passStart, steps);
}

PathSettings StepEngine::pathSettings() const noexcept
{
    return { snap.sequencerPath, snap.pathStepSize, snap.pitchSteps };
}

//==============================================================================
void StepEngine::runStep (std::int64_t index, int sampleInBlock, bool live) noexcept
{
    random.startStep (index);

    advanceMasterLoop (live);
    if (live)
    {
        handoff.clockMasterValue.store ((float) clockCounter);
        handoff.loopMasterValue.store ((float) loopCounter);
        handoff.ppqStepPosition.store ((float) index);
    }

    // Even clock steps are the swung ones.
    swingOffset = (clockCounter % 2 != 0) ? 0.0 : grid.samplesPerStep * (double) snap.swing;

    if (live)
        loadArrays();

    triggerNote = decideTrigger();
    if (triggerNote != Trigger::rest)
    {
        advanceVelocity (live);
        advancePitch (live);
        if (live)
            computeNoteTime (blockStart + sampleInBlock);
    }

    if (! live)
    {
        silence = false;
        legatoNow = false;
        return;
    }

    const bool sounded = writeNotes();
    recordStep (index, sampleInBlock, sounded);
    handOverLegato();
}

void StepEngine::advanceMasterLoop (bool live) noexcept
{
    ++clockCounter;
    if (snap.masterLoopLength >= 2)
    {
        // A fixed loop of masterLoop - 1 steps; every wrap counts one more pass.
        if (clockCounter >= snap.masterLoopLength)
        {
            RESET();
            clockCounter = 1;
            ++loopCounter;
        }
        return;
    }

    // Master Loop "Off": the loop is as long as the editor's loop length, and stays pass 1.
    if (live)
        lcmLength = readLoopLength();
    if (clockCounter > lcmLength)
    {
        RESET();
        clockCounter = 1;
        loopCounter = 1;
    }
}

void StepEngine::loadArrays() noexcept
{
    parameters.load (snap);
    sequencers.takeSettings (snap);
    makeOffLoop();

    // The drawn pattern follows the editor only while user patterns are on, and for one step
    // after they are switched off; the words are split again only when one of them changed.
    if (userPatternsActive || previousUserPatternsActive)
    {
        bool changed = false;
        for (int k = 1; k <= 6; ++k)
        {
            userWords[(size_t) k] = (int) wholeNumber (handoff.userPatternWord (k).load(), 2147483647.0);
            changed = changed || userWords[(size_t) k] != previousUserWords[(size_t) k];
        }
        if (changed)
        {
            Convert_TO_Binary_1 (userWords[1]);
            Convert_TO_Binary_2 (userWords[2]);
            Convert_TO_Binary_3 (userWords[3]);
            Convert_TO_Binary_4 (userWords[4]);
            Convert_TO_Binary_5 (userWords[5]);
            Convert_TO_Binary_6 (userWords[6]);
        }
        previousUserWords = userWords;
        previousUserPatternsActive = userPatternsActive;
    }
    else
    {
        previousUserPatternsActive = false;
    }
}

// The loop for Master Loop "Off" follows the settings of the step just read, so a host's change
// makes the same loop with the window open or closed. Only "Off" reads it, and a block without a
// step reads nothing unless the host locates while stopped; the pitch cycle is walked again only
// when one of its inputs has moved. A jump's replay takes the loop made here before it starts.
void StepEngine::makeOffLoop() noexcept
{
    if (offLoopIncludesPitch == nullptr || snap.masterLoopLength >= 2)
        return;
    handoff.lcmValue.store (offLoop.update (snap, offLoopIncludesPitch->load (std::memory_order_relaxed)), std::memory_order_release);
}

int StepEngine::decideTrigger() noexcept
{
    sequencers.triggerSum = 0;
    if (sequencers.record (1).type >= ActivityType::pitchOnly)
        sortEuclideanSequencer_1();
    if (sequencers.record (2).type >= ActivityType::pitchOnly)
        sortEuclideanSequencer_2();
    if (sequencers.record (3).type >= ActivityType::pitchOnly)
        sortEuclideanSequencer_3();
    if (sequencers.record (4).type >= ActivityType::pitchOnly)
        sortEuclideanSequencer_4();

    // A drawn step is a full step whatever the sequencers say.
    if (drawnStepPlays())
        return Trigger::pitchAndRhythm;

    const int code = EuclideanSequencers::triggerFromSum (sequencers.triggerSum);

    // A rhythm-only step before the pitch has moved plays the first pitch step.
    if (code == Trigger::rhythmOnly && path.pitchStep == 0)
        path.pitchStep = 1;
    return code;
}

// The processor holds the whole drawn pattern and applies its own master loop to it: a fixed
// loop plays the drawn steps it reaches (its clock never passes its last step), "Off" plays none,
// and the mute silences the pattern at once, so what plays after a host's change is the same
// with the window open or closed.
bool StepEngine::drawnStepPlays() const noexcept
{
    return userPatternsActive && ! snap.customPatternMuted && snap.masterLoopLength >= 2 && userPattern.isStepOn (clockCounter);
}

void StepEngine::advanceVelocity (bool live) noexcept
{
    if (triggerNote == Trigger::pitchAndRhythm || triggerNote == Trigger::rhythmOnly)
    {
        velocityStep = velocityStep >= snap.velocitySteps ? 1 : velocityStep + 1;
        if (live)
            handoff.velocityStepValue.store ((float) velocityStep);
    }

    // Compression pulls the step's velocity toward 127 by its percentage; the master scales it.
    const auto step = (size_t) std::clamp (velocityStep, 0, 8);
    const float v = (float) snap.velocities[step];
    const float compressed = snap.velocityCompress / 100.0f * (127.0f - v) + v;
    if (snap.velocityMuteFlags[step] == 1)
        silence = true;
    else
        outVelocity = (int) (compressed * (snap.velocityMaster / 100.0f));
}

void StepEngine::advancePitch (bool live) noexcept
{
    if (triggerNote == Trigger::pitchOnly || triggerNote == Trigger::pitchAndRhythm)
        if (! path.advanceSkippingKilled (pathSettings(), snap.killFlags, random))
            silence = true;

    // The number of steps may have shrunk under the current step.
    if (path.pitchStep > snap.pitchSteps)
        path.pitchStep = snap.pitchSteps;
    outNote = snap.pitches[(size_t) std::clamp (path.pitchStep, 0, 21)];
    if (live)
        handoff.pitchStepValue.store ((float) (path.pitchStep + 1));

    chooseLegatoAndRatchet();
    if (live)
        transformNote();

    if (triggerNote == Trigger::pitchOnly || snap.sequencerMuted)
        silence = true;
}

void StepEngine::chooseLegatoAndRatchet() noexcept
{
    const auto stepFlag = [this] (const std::array<int, 22>& flags, int step) {
        return flags[(size_t) std::clamp (step, 0, 21)] == 1;
    };

    // Legato Loop 1 follows the steps' own flags, 2 ("Mono") holds every note, longer loops
    // run through the flags of steps 1 .. loop - 1 on their own.
    legatoCounter = legatoCounter >= snap.legatoLoopLength ? 2 : legatoCounter + 1;
    legatoNow = false;
    if (snap.legatoLoopLength == 2)
    {
        legatoNow = true;
    }
    else if (snap.legatoLoopLength == 1)
    {
        legatoCounter = 1;
        legatoNow = stepFlag (snap.legatoFlags, path.pitchStep);
    }
    else
    {
        legatoNow = stepFlag (snap.legatoFlags, legatoCounter - 1);
    }

    ratchetCounter = ratchetCounter >= snap.ratchetLoopLength ? 2 : ratchetCounter + 1;
    ratchetNow = false;
    if (snap.ratchetLoopLength == 1)
    {
        ratchetCounter = 1;
        ratchetNow = stepFlag (snap.ratchetFlags, path.pitchStep);
    }
    else
    {
        ratchetNow = stepFlag (snap.ratchetFlags, ratchetCounter - 1);
    }
}

// The same realisation the editor's note names use, so the names are the notes played.
void StepEngine::transformNote() noexcept
{
    outNote = patterns::realiseNote (outNote, snap.pitchSettings());
}

void StepEngine::computeNoteTime (std::int64_t stepTime) noexcept
{
    // Humanise of 10 samples or less does nothing; above, the note is late by 1 .. humanise
    // samples and a hundredth of that is added to its velocity.
    double delay = swingOffset;
    if (snap.humanise >= 11)
    {
        const int r = random.next() % snap.humanise + 1;
        delay += r;
        outVelocity += r / 100;
    }
    noteTime = stepTime + (std::int64_t) delay;
}

bool StepEngine::writeNotes() noexcept
{
    // A held legato note ends 10 samples into this step, and this step's own note starts one
    // sample in, so the two overlap. A silent step drops the release and it comes again next step.
    bool releaseDue = false;
    std::int64_t releaseTime = 0;
    if (legatoOffPending == 1)
    {
        releaseDue = true;
        releaseTime = noteTime + 10;
        noteTime += 1;
        legatoState = 1;
    }

    const bool muted = snap.muteFlags[(size_t) std::clamp (path.pitchStep, 0, 21)] == 1;
    if (muted || silence || triggerNote == Trigger::rest)
    {
        silence = false;
        if (legatoState == 1)
            legatoState = 2;
        return false;
    }

    if (releaseDue)
        notes.release (legatoHeldPair, releaseTime);

    const int velocity = std::clamp (outVelocity, 0, 127);
    int ratchetRemaining = 1;
    std::int64_t ratchetInterval = 0;
    if (ratchetNow)
    {
        ratchetInterval = (std::int64_t) (grid.samplesPerStep / std::max (1, snap.ratchetNotes));
        ratchetRemaining = std::max (1, snap.ratchetNotes);
    }
    const int ratchetNote = outNote;

    if (legatoNow)
    {
        // Held until the next sounding step; a legato ratchet step sounds only its first note.
        const auto pair = notes.scheduleHeldNote (noteTime, outNote, velocity);
        if (legatoState == 1)
        {
            nextLegatoOffPending = 1;
            nextLegatoHeldNote = outNote;
            nextLegatoHeldPair = pair;
        }
        else
        {
            legatoHeldNote = outNote;
            legatoOffPending = 1;
            legatoHeldPair = pair;
        }
        legatoNow = false;
        return true;
    }

    // Ratchet notes fill the step, each ending 10 samples before the next; a plain note lasts
    // the gate length.
    const auto firstOff = ratchetNow ? noteTime + (ratchetInterval - 10) : noteTime + snap.gateLength;
    notes.scheduleNote (noteTime, outNote, velocity, firstOff);
    while (ratchetRemaining >= 2)
    {
        noteTime += ratchetInterval;
        notes.scheduleNote (noteTime, ratchetNote, velocity, noteTime + ratchetInterval - 10);
        --ratchetRemaining;
    }
    if (legatoState == 0)
        legatoHeldNote = -1;
    return true;
}

void StepEngine::handOverLegato() noexcept
{
    // One or the other, never both: a release dropped by a silent step must be written again at
    // the next step, so it may not also hand the held note over in the same breath.
    if (legatoState == 2)
    {
        legatoState = 1;
    }
    else if (legatoState == 1)
    {
        legatoState = 0;
        legatoOffPending = nextLegatoOffPending;
        legatoHeldNote = nextLegatoHeldNote;
        legatoHeldPair = nextLegatoHeldPair;
        nextLegatoOffPending = 0;
        nextLegatoHeldNote = -1;
        nextLegatoHeldPair = NoteScheduler::noPair;
    }
}

void StepEngine::recordStep (std::int64_t index, int sampleInBlock, bool sounded) noexcept
{
    if (output.numSteps >= BlockOutput::stepCapacity)
        return;
    auto& r = output.steps[(size_t) output.numSteps++];
    r.index = index;
    r.sample = sampleInBlock;
    r.clock = clockCounter;
    r.loop = loopCounter;
    r.trigger = triggerNote;
    r.pitchStep = path.pitchStep;
    r.velocityStep = velocityStep;
    r.note = sounded ? outNote : -1;
    r.velocity = sounded ? std::clamp (outVelocity, 0, 127) : 0;
}
} // namespace tarvelin
