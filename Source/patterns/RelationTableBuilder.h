#pragma once

#include "patterns/RelationTable.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace tarvelin
{
// One relation record as the parse hands it on, checked against the index space and the lists'
// capacities. Vectors are indexes of the [beats][steps][form] space.
struct RelationRecord
{
    std::uint16_t a = 0, b = 0;
    std::uint16_t subsetPosition = 0, recordPosition = 0;
    std::uint8_t type = 0;
    bool subset = false;
    std::uint8_t subsetVariance = 0, komplexVariance = 0;
};

// Files records into RelationTables with the effect of writing them into dense tables in text
// order: counts and list positions take the last value written, a repeated (A, B, type) the last
// variances and the highest Komplex variance.
//
// A vector's records normally stand together, and then they go straight into place at the end
// of the flat arrays. If a vector's records turn up again after another vector's, the builder
// moves everything into per-vector working state and files the rest of the text there.
class RelationTableBuilder
{
public:
    explicit RelationTableBuilder (std::size_t expectedRecords);

    void add (const RelationRecord& record);
    RelationTables finish();

private:
    struct Variances
    {
        std::uint8_t subset = 0, komplex = 0, highest = 0;
    };
    struct VectorState
    {
        std::int32_t subsetMembers = 0, komplexMembers = 0;
        std::vector<std::uint16_t> subsetList, komplexList;
        std::map<std::pair<std::uint8_t, std::uint16_t>, Variances> entries; // (type, B)
    };

    void openBlock (std::uint16_t a);
    void closeBlock();
    void switchToVectorStates();
    void flattenVectorStates();

    RelationTables t;
    int open = -1;                          // vector whose block is being filled, or -1
    std::vector<std::uint8_t> openTypes;    // relation type of each entry of the open block
    bool openInOrder = true;
    std::vector<bool> filed;                // per vector: its block has been closed

    std::vector<VectorState> states;        // used once blocks turn out not to stand together
};
} // namespace tarvelin
