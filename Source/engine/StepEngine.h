#pragma once

#include "engine/EngineRandom.h"
#include "engine/EngineTypes.h"
#include "engine/EuclideanSequencers.h"
#include "engine/NoteScheduler.h"
#include "engine/OffLoopLength.h"
#include "engine/PitchPath.h"
#include "engine/StepClock.h"
#include "parameters/StepSnapshot.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace tarvelin
{
// The MIDI step sequencer that runs on the audio thread. Each block it reads the host's clock,
// runs every step whose boundary falls in the block, and returns the notes and controller
// repeats that fall in the block. It owns everything it needs up front: it never allocates,
// locks, touches files or calls rand() while processing.
class StepEngine
{
public:
    explicit StepEngine (HandoffChannels channels);

    // The processor's per-parameter atomics, 197 of them in table order. Until connected the
    // engine plays the parameters' defaults.
    void connectParameters (const std::atomic<float>* const* sources) noexcept;
    bool isConnected() const noexcept { return parameters.isConnected(); }

    // From now on the engine makes the loop for Master Loop "Off" itself, from the settings it
    // reads at each step it runs and at a locate while stopped (and with the pitch cycle while
    // `includePitch` holds), and hands it out in lcmValue. Without this call the loop is whatever
    // lcmValue is handed, as a host of the bare engine sets it. Message thread, before processing
    // starts.
    void makeOffLoopFromSettings (const std::atomic<bool>& includePitch) noexcept { offLoopIncludesPitch = &includePitch; }

    // Humanise and the random path draw from a generator seeded here.
    void setRandomSeed (std::uint64_t seed) noexcept { random.setSeed (seed); }

    // Processing (re)starts: the next block finds its place in the song afresh.
    void prepare() noexcept { haveContinuity = false; }

    const BlockOutput& process (const BlockInput& input) noexcept;

    // The host bypasses the plug-in: every sounding note ends at the block's first sample and
    // waiting notes are dropped. The next processed block finds its place in the song afresh.
    const BlockOutput& bypass() noexcept;

    // The host deactivates the plug-in: notes still sounding end at the first sample of the
    // next block processed. Safe from any thread.
    void releaseAtNextBlock() noexcept { releaseDue.store (true); }

    // What the sequencer stands on, for tests and diagnostics.
    int currentPitchStep() const noexcept { return path.pitchStep; }
    int currentVelocityStep() const noexcept { return velocityStep; }
    std::int64_t currentClock() const noexcept { return clockCounter; }
    std::int64_t currentLoop() const noexcept { return loopCounter; }
    std::int64_t lastStepIndex() const noexcept { return lastStep; }
    const StepSnapshot& snapshot() const noexcept { return snap; }
    const NoteScheduler& scheduler() const noexcept { return notes; }

    // The longest master loop a transport jump replays exactly. Finished passes are skipped, so
    // a jump replays at most one pass on the audio thread, three with a ping-pong path. A longer
    // loop (only the editor's loop length can be one) replays just this many steps of the new
    // position's pass, from the pass's first state but with the clock and loop count the pass
    // has there. Either way the replay depends on the position alone, so every pass over a
    // passage plays alike.
    static constexpr std::int64_t maxReplaySteps = std::int64_t { 1 } << 14;

private:
    // Block-level stages.
    void publishBlockStart (const BlockInput& in) noexcept;
    void followTransport (bool playing, bool positionKnown, double ppq, bool timed,
                          const BlockInput& in) noexcept;
    void resync (double ppq, bool playing, bool timed, const BlockInput& in) noexcept;
    void runStepsInBlock (int numSamples) noexcept;
    void startSongAfresh (std::int64_t stepTime) noexcept;
    double runningPosition() const noexcept;
    void anchorClock (double ppq, const BlockInput& in) noexcept;
    void repeatController (const BlockInput& in, bool passThrough) noexcept;
    void stopTransport() noexcept;
    // The legato hand-over holds no note any more (its notes were released or never sounded).
    void forgetHeldNotes() noexcept;

    // The step and its stages. A replayed step moves the sequencers exactly as a live one
    // would but emits and publishes nothing.
    void runStep (std::int64_t index, int sampleInBlock, bool live) noexcept;
    void advanceMasterLoop (bool live) noexcept;
    void loadArrays() noexcept;
    void makeOffLoop() noexcept;
    int decideTrigger() noexcept;
    bool drawnStepPlays() const noexcept;
    void advanceVelocity (bool live) noexcept;
    void advancePitch (bool live) noexcept;
    void chooseLegatoAndRatchet() noexcept;
    void transformNote() noexcept;
    void computeNoteTime (std::int64_t stepTime) noexcept;
    bool writeNotes() noexcept;
    void handOverLegato() noexcept;
    void recordStep (std::int64_t index, int sampleInBlock, bool sounded) noexcept;

    void sortEuclideanSequencer_1() noexcept { sequencers.sortEuclideanSequencer (1); }
    void sortEuclideanSequencer_2() noexcept { sequencers.sortEuclideanSequencer (2); }
    void sortEuclideanSequencer_3() noexcept { sequencers.sortEuclideanSequencer (3); }
    void sortEuclideanSequencer_4() noexcept { sequencers.sortEuclideanSequencer (4); }

    void Convert_TO_Binary_1 (int word) noexcept { userPattern.convertToBinary (1, word); }
    void Convert_TO_Binary_2 (int word) noexcept { userPattern.convertToBinary (2, word); }
    void Convert_TO_Binary_3 (int word) noexcept { userPattern.convertToBinary (3, word); }
    void Convert_TO_Binary_4 (int word) noexcept { userPattern.convertToBinary (4, word); }
    void Convert_TO_Binary_5 (int word) noexcept { userPattern.convertToBinary (5, word); }
    void Convert_TO_Binary_6 (int word) noexcept { userPattern.convertToBinary (6, word); }

    // Back to the first step of the sequences, as at the song start and every master-loop wrap.
    // The ping-pong direction and the roll counts run on.
    void RESET() noexcept;
    // The state a new instance starts from: RESET plus the path's direction and counts, and the
    // first loop pass. A jump replays from here, so every pass over a passage starts alike.
    void startSequenceAfresh() noexcept;
    void replay (std::int64_t steps) noexcept;
    void replayRange (std::int64_t first, std::int64_t end) noexcept;
    void standBeforePass (std::int64_t pass, std::int64_t period, int direction) noexcept;
    std::int64_t loopPeriod() const noexcept;
    std::int64_t readLoopLength() const noexcept;
    PathSettings pathSettings() const noexcept;

    HandoffChannels handoff;
    std::atomic<bool> releaseDue { false };
    ParameterReader parameters;
    StepSnapshot snap;
    const std::atomic<bool>* offLoopIncludesPitch = nullptr;
    OffLoopLength offLoop;
    EuclideanSequencers sequencers;
    UserPattern userPattern;
    PitchPath path;
    EngineRandom random;
    NoteScheduler notes;
    BlockOutput output;

    // Transport.
    std::int64_t blockStart = 0;         // absolute sample of the current block's first sample
    std::int64_t lastStep = -1;          // index of the last step run or replayed
    bool haveContinuity = false;
    bool wasPlaying = false;
    double previousAdvance = 0.0;        // quarter notes the previous block covered while playing

    // The engine's own clock: while the transport runs on, a block starts where the previous
    // one ended, not at the host's rounded position. It is anchored on the host's position at
    // every jump, and again whenever the two part by more than the host's rounding.
    double anchorPpq = 0.0;
    std::int64_t samplesSinceAnchor = 0; // all played at the anchor's tempo and rate
    double anchorBpm = 0.0;
    double anchorRate = 0.0;
    float gridMetre = 16.0f;             // metre the step indices are counted in
    StepGrid grid;
    bool userPatternsActive = false;
    bool previousUserPatternsActive = false;
    std::array<int, 7> userWords {};
    std::array<int, 7> previousUserWords {};

    // Master loop.
    std::int64_t clockCounter = 1;
    std::int64_t loopCounter = 1;
    std::int64_t lcmLength = 256;

    // Velocity and note.
    int triggerNote = Trigger::none;
    int velocityStep = 0;
    int outVelocity = 0;
    int outNote = 0;
    bool silence = false;
    double swingOffset = 0.0;
    std::int64_t noteTime = 0;           // absolute sample of the step's (last) note-on

    // Legato and ratchet.
    int legatoCounter = 1;
    bool legatoNow = false;
    int ratchetCounter = 1;
    bool ratchetNow = false;
    int legatoOffPending = 0;
    int legatoHeldNote = -1;
    NoteScheduler::PairId legatoHeldPair = NoteScheduler::noPair;
    int legatoState = 0;                 // 0 none, 1 release written this step, 2 release dropped by a silent step
    int nextLegatoOffPending = 0;
    int nextLegatoHeldNote = -1;
    NoteScheduler::PairId nextLegatoHeldPair = NoteScheduler::noPair;
};
} // namespace tarvelin
