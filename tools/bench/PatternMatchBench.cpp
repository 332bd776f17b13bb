// Benchmark lines for the pattern matcher, one per search of the "pattern match" button. Links
// tarvelin_core only; no JUCE.

#include "patterns/PatternMatcher.h"

#include <chrono>
#include <cstdio>

namespace
{
// A dense 96-step pattern on which both searches need all four stages.
constexpr const char* benchPattern =
    "101110011111110110001110011110011111111111110101111110011111110101011101111111111101111101000101";

tarvelin::patterns::DrawnPattern makeBenchPattern()
{
    tarvelin::patterns::DrawnPattern pattern {};
    for (int step = 0; step < tarvelin::patterns::drawnPatternSteps; ++step)
        pattern[(size_t) step] = benchPattern[step] == '1' ? 1 : 0;
    return pattern;
}

double meanMs (const tarvelin::patterns::DrawnPattern& pattern, tarvelin::patterns::PatternMatchSpeeds speeds)
{
    constexpr int runs = 5;
    double totalMs = 0.0;
    for (int run = 0; run < runs; ++run)
    {
        const auto start = std::chrono::steady_clock::now();
        tarvelin::patterns::findPatternMatch (pattern, 97, speeds);
        const auto stop = std::chrono::steady_clock::now();
        totalMs += std::chrono::duration<double, std::milli> (stop - start).count();
    }
    return totalMs / runs;
}
} // namespace

void runPatternMatchBench()
{
    using tarvelin::patterns::PatternMatchSpeeds;
    const auto pattern = makeBenchPattern();

    // mode=1 is the speed-1 search ("pattern match"), mode=2 the all-speeds one ("+" on).
    std::printf ("pattern_match mode=1 ms=%.1f\n", meanMs (pattern, PatternMatchSpeeds::speedOneOnly));
    std::printf ("pattern_match mode=2 ms=%.1f\n", meanMs (pattern, PatternMatchSpeeds::allSpeeds));
}
