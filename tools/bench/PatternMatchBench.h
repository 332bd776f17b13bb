#pragma once

// Prints "pattern_match mode=1 ms=..." and "pattern_match mode=2 ms=...": the pattern matcher's
// full four-stage search on a 96-step drawn pattern.
void runPatternMatchBench();
