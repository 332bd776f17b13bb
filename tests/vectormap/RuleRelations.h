#pragma once

// The relations of the built-in table worked out again from the generator's rule (tools/relgen),
// without the text or its parser, so the map and the K-Matrix can be checked against them.

#include "RelationRule.h"
#include "patterns/RelationTable.h"

#include <array>
#include <map>
#include <tuple>
#include <vector>

class RuleRelations
{
public:
    struct Record
    {
        int type = 0;
        relgen::Relation relation;
    };

    static const RuleRelations& get()
    {
        static const RuleRelations rule;
        return rule;
    }

    const std::vector<relgen::Vector>& vectors() const { return all; }

    int indexOf (const tarvelin::VectorKey& v) const
    {
        const auto found = index.find ({ v.beats, v.steps, v.form });
        return found == index.end() ? -1 : found->second;
    }

    tarvelin::VectorKey keyOf (int i) const
    {
        const auto& v = all[static_cast<std::size_t> (i)];
        return { v.beats, v.steps, v.form };
    }

    // The records the rule gives the pair (A, B), one per relation type that holds.
    std::vector<Record> records (int a, int b) const
    {
        std::vector<Record> out;
        for (const int type : relgen::relationTypes)
        {
            relgen::Relation r;
            if (relgen::relate (all, readings, a, b, type, r))
                out.push_back ({ type, r });
        }
        return out;
    }

private:
    RuleRelations() : all (relgen::tableVectors()), readings (all)
    {
        for (std::size_t i = 0; i < all.size(); ++i)
            index[{ all[i].beats, all[i].steps, all[i].form }] = static_cast<int> (i);
    }

    std::vector<relgen::Vector> all;
    relgen::CellReadings readings;
    std::map<std::tuple<int, int, int>, int> index;
};
