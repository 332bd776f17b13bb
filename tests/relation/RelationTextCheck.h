#pragma once

// Test-side reading of the relation table text, written independently of the plug-in's parser
// so that the two can be held against each other.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace relationcheck
{
// The 15 fields of one relation record, numbered as in the text.
using Fields = std::array<long long, 15>;

namespace field
{
    enum : int { aBeats, aSteps, aForm, bBeats, bSteps, bForm, subsetPosition, recordPosition,
                 subsetFlag, komplexFlag, subsetVariance, komplexVariance, type, subsetsInCommon,
                 komplexInCommon };
}

// The items of the text (the pieces between "#"), without the empty piece after the last one.
std::vector<std::string_view> items (std::string_view text);

// Fields of an item that is 15 comma-separated decimal integers; false for anything else.
bool readRecord (std::string_view item, Fields& fields);

// The relation records of the text, in text order.
std::vector<Fields> records (std::string_view text);

// Every rule the built-in table keeps: grammar, vector set, block order, position fields, flags,
// value ranges and the closing text items. Returns one line per broken rule (at most a few per
// rule); an empty result means the text keeps them all.
std::vector<std::string> validate (std::string_view text);

// The 1,516 vectors of the table, (beats, steps, form), in table order.
std::vector<std::array<int, 3>> tableVectors();
} // namespace relationcheck
