/*
 * Holds pointers to the registered pages in one function-local vector: add skips a page already
 * listed, remove erases it (or nothing), and otherThan returns a filtered copy.
 */
#include "editor/presets/OpenPresetsPages.h"

#include <algorithm>

namespace tarvelin::editor
{
namespace
{
std::vector<PresetsPage*>& openPages()
{
    // Built on first call, so the vector exists before any page registers, whatever the order of
    // static initialisation.
    static std::vector<PresetsPage*> pages;
    return pages;
}
} // namespace

void OpenPresetsPages::add (PresetsPage& page)
{
    auto& pages = openPages();
    if (std::find (pages.begin(), pages.end(), &page) == pages.end())
        pages.push_back (&page);
}

void OpenPresetsPages::remove (const PresetsPage& page) noexcept
{
    auto& pages = openPages();
    pages.erase (std::remove (pages.begin(), pages.end(), &page), pages.end());
}

std::vector<PresetsPage*> OpenPresetsPages::otherThan (const PresetsPage& page)
{
    auto others = openPages();
    others.erase (std::remove (others.begin(), others.end(), &page), others.end());
    return others;
}

std::size_t OpenPresetsPages::count() noexcept
{
    return openPages().size();
}
} // namespace tarvelin::editor
