#pragma once

#include <cstddef>
#include <vector>

namespace tarvelin::editor
{
class PresetsPage;

// The presets pages of every open window in the process. The name lists are the process's, so a
// list changed in one window has to reach the list boxes of all the others at once, not when
// each is next opened. Message thread only.
class OpenPresetsPages
{
public:
    static void add (PresetsPage&);
    // The host may destroy a window at any time: removing a page never added, or twice, is fine.
    static void remove (const PresetsPage&) noexcept;
    // A copy, so that a page may come or go while the caller walks it.
    static std::vector<PresetsPage*> otherThan (const PresetsPage&);
    static std::size_t count() noexcept;
};
} // namespace tarvelin::editor
