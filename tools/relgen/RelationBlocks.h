#pragma once

#include "RhythmCells.h"

#include <cstdint>
#include <string>
#include <vector>

namespace relgen
{
// One line of the table: A relates to B under one relation type.
struct Record
{
    std::uint16_t a = 0, b = 0;           // vector indexes
    std::uint8_t type = 0;
    bool subset = false, komplex = false;
    std::uint8_t subsetVariance = 0, komplexVariance = 0;
    std::uint16_t subsetPosition = 0;     // subset records of A's block up to this one
    std::uint16_t recordPosition = 0;     // this record's place in A's block, from 1
    std::uint16_t subsetsInCommon = 0, komplexInCommon = 0;
};

// Every record, block after block in vector order, each block grouped by type and then by B,
// with positions and counts in common filled in.
std::vector<Record> buildRecords (const std::vector<Vector>& vectors);

// Limits that the readers of the table size their lists by. An empty result means the records
// keep all of them; otherwise it names the first one broken.
std::string checkLimits (const std::vector<Record>& records);

// The table text: one "#"-terminated item per record, then the six closing text items.
std::string tableText (const std::vector<Vector>& vectors, const std::vector<Record>& records);
} // namespace relgen
