/*
 * Shared helpers for the relation tests: one parse of the built-in relation text kept for the
 * whole process, and keyOf, which reads three fields starting at first as a VectorKey.
 */
#pragma once

#include "RelationTextCheck.h"
#include "patterns/RelationTable.h"
#include "state/RelationTableText.h"

// The built-in text parsed once per test process.
inline const tarvelin::RelationTables& builtInTables()
{
    // The function-local static parses once on the first call; every later call returns the same
    // tables.
    static const auto tables = tarvelin::parseRelationTable (tarvelin::builtInRelationText());
    return tables;
}

inline tarvelin::VectorKey keyOf (const relationcheck::Fields& f, int first)
{
    return { static_cast<int> (f[static_cast<std::size_t> (first)]), static_cast<int> (f[static_cast<std::size_t> (first) + 1]),
             static_cast<int> (f[static_cast<std::size_t> (first) + 2]) };
}
