// Benchmark line for the relation table parse: the built-in text into the compact tables, as the
// first-run initialisation does it. Links tarvelin_core and tarvelin_relation_text; no JUCE.

#include "patterns/RelationTable.h"
#include "state/RelationTableText.h"

#include <chrono>
#include <cstdio>

void runRelationParseBench()
{
    const auto text = tarvelin::builtInRelationText();
    const auto start = std::chrono::steady_clock::now();
    const auto tables = tarvelin::parseRelationTable (text);
    const auto stop = std::chrono::steady_clock::now();

    const double ms = std::chrono::duration<double, std::milli> (stop - start).count();
    const double mb = static_cast<double> (tables.bytesHeld()) / (1024.0 * 1024.0);
    std::printf ("relation_parse records=%zu ms=%.1f mb=%.1f\n", tables.recordCount(), ms, mb);
}
