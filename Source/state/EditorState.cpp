/*
 * Sets up one instance's editor state: the randomiser gets a fresh instance seed and patch C gets
 * a higher humanise. The page helpers treat page_0 to page_7 as one group, where currentPage
 * reports the first flag set and showOnlyPage sets exactly one flag. Process-wide data and preset
 * lists are function-local statics shared by every instance.
 */
#include "state/EditorState.h"

#include "engine/InstanceSeed.h"
#include "state/SharedTables.h"

namespace tarvelin
{
EditorState::EditorState()
    : randomiser (freshInstanceSeed())
{
    // Patch C starts with a livelier humanise than A and B.
    P3.SequencerHumanise = 100;
}

bool& EditorState::pageFlag (int page)
{
    bool* flags[] = { &page_0, &page_1, &page_2, &page_3, &page_4, &page_5, &page_6, &page_7 };
    if (page < 0 || page >= 8)
    {
        // The scratch flag is cleared on every call, so a write made through a bad page number
        // never shows up on a later read.
        noSuchPage = false; // a bad page number reads false and writes nowhere that matters
        return noSuchPage;
    }
    return *flags[page];
}

bool& EditorState::euclideanChanged (int n)
{
    switch (n)
    {
        case 1: return Euclidean_Changed_1;
        case 2: return Euclidean_Changed_2;
        case 3: return Euclidean_Changed_3;
        default: return Euclidean_Changed_4;
    }
}

bool EditorState::pageFlag (int page) const
{
    return const_cast<EditorState*> (this)->pageFlag (page);
}

int EditorState::currentPage() const
{
    for (int page = 0; page < 8; ++page)
        if (pageFlag (page))
            return page;
    return -1;
}

void EditorState::showOnlyPage (int page)
{
    // An out-of-range page turns all eight flags off, after which currentPage returns -1.
    for (int k = 0; k < 8; ++k)
        pageFlag (k) = (k == page);
}

ProcessWideData& processWideData()
{
    // Constructed on the first call with thread-safe initialisation, and the same object is
    // returned to every instance in the process.
    static ProcessWideData data;
    return data;
}

SharedPresetLists& sharedPresetLists()
{
    static SharedPresetLists lists;
    return lists;
}
} // namespace tarvelin
