#pragma once

#include "patterns/DrawnPattern.h"
#include "patterns/EuclideanRhythm.h"

#include <array>
#include <optional>

namespace tarvelin::patterns
{
// The pattern match: settings for the four Euclidean sequencers, fitted one after another, that
// together play the onsets of the drawn pattern over the master loop. Plain data in and out; the
// editor applies the result to the sequencers' controls once, after the search.
//
// Stage n fits sequencer n to its target: the drawn pattern for stage 1, the onsets the earlier
// stages leave uncovered after that. Candidates are judged by what the engine plays: each
// sequencer starts the loop on its first cell and moves one cell per step, so loop step t plays
// cell t mod (length x speed). A candidate scores one point per loop step where that cell equals
// the target, and is ruled out when any of its triggers lands on a rest of the drawn pattern.
// Among candidates no longer than the loop the later one wins a tie; a longer one must score
// strictly more. A stage runs only while the one before left steps unmatched.
//
// The editor gives each stage that holds a record its settings and type "Pitch and Rhythm"; the
// other sequencers stay "Not Active".

constexpr int patternMatchStages = 4;

enum class PatternMatchSpeeds
{
    speedOneOnly,  // "pattern match"
    allSpeeds      // "pattern match" with "+": speeds 1..16, sixteen times the candidates
};

struct PatternMatchStage
{
    bool ran = false;

    // The winning settings for the stage's sequencer. None when every candidate put a trigger on
    // a rest: the sequencer then stays "Not Active" and keeps its controls, and the search ends
    // there, because a later stage would search the same target and find nothing either.
    std::optional<EuclideanSettings> record;

    // Matched steps of the stage's own target, 0 .. loop steps; 0 without a record.
    int bestScore = 0;

    // Onsets of the drawn pattern inside the loop that no sequencer up to this one plays,
    // 1 = uncovered; an onset played by two sequencers is covered. Without a record nothing new
    // is covered: stage 1 then leaves every onset of the loop uncovered. Cells past the loop are 0.
    DrawnPattern remainder {};
};

struct PatternMatchResult
{
    int loopSteps = 0;
    std::array<PatternMatchStage, patternMatchStages> stages {};

    // The remainder of the last stage that ran (every onset of the loop when stage 1 fitted
    // nothing, since nothing of the pattern then plays); all 0 when none ran.
    DrawnPattern remainder {};

    // The last stage's best score as a truncated percentage of the loop steps; 0 when none ran.
    int percentage = 0;
};

// Runs the search on the first drawnLoopSteps (masterLoopId) steps of `pattern`; a cell other
// than 0 is an onset. With the master loop "Off" no stage runs and the percentage is 0.
// Runs on the calling thread and allocates (the all-speeds search holds about 13 MB while it runs).
PatternMatchResult findPatternMatch (const DrawnPattern& pattern, int masterLoopId, PatternMatchSpeeds speeds);

// bestScore / loopSteps x 100 in double precision, truncated (29 of 50 is 57, not 58); 0 when
// the loop has no steps.
int patternMatchPercentage (int bestScore, int loopSteps) noexcept;
} // namespace tarvelin::patterns
