#pragma once

#include "presets/PresetLibrary.h"

#include <array>
#include <memory>

namespace tarvelin
{
// The parsed built-in relation table. Its type and parser live with the rhythm-set analysis
// (patterns/RelationTable.h); the text itself comes from state/RelationTableText.h.
struct RelationTables;

// Data that is built once per process and then only read: the parsed relation table. It stays
// empty until the first first-run initialisation of any instance parses the built-in text; every
// later instance finds it filled and parses nothing. Message thread only.
struct ProcessWideData
{
    std::shared_ptr<const RelationTables> relationTables;
};

ProcessWideData& processWideData();

// The preset name lists are shared by every instance: they mirror the index files of the one
// machine-wide preset folder, so two instances showing different lists would only mislead.
// One list per family, indexed by `presets::FamilyId`.
struct SharedPresetLists
{
    std::array<presets::PresetNameList, 4> lists;

    presets::PresetNameList& of (presets::FamilyId family) { return lists[(size_t) family]; }

    // The first visit of the presets page in this process creates the folders or reads the index
    // files; later visits and later instances use the lists as they are.
    bool Create_DIRS = true;
};

// Message thread only.
SharedPresetLists& sharedPresetLists();
} // namespace tarvelin
