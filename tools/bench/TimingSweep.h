#pragma once

// Plays the step engine over a grid of tempi, metres, block sizes and song positions and counts
// the steps that did not run exactly once at the first sample at or after their boundary.
struct SweepResult
{
    long cases = 0;
    long missed = 0;    // boundaries that did not run, or ran at the wrong sample
    long doubled = 0;   // steps that ran more than once, or where no boundary was
};

SweepResult runTimingSweep();
