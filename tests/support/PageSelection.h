#pragma once

#include "PluginProcessor.h"
#include "editor/window/PageSwitch.h"

namespace testsupport
{
// Shows a page the way a user reaches it: a tab's click only marks the tab, and the next paint
// switches. The settings page (4) has no tab; it is reached by its flag, with every tab off, or
// the lit tab would take the next paint back to its own page.
inline void selectPage (TarvelinProcessorEditor& editor, TarvelinProcessor& processor, int page)
{
    if (page == 4)
    {
        for (int tab = 0; tab < 8; ++tab)
            editor.pageButton (tab).setToggleState (false, juce::dontSendNotification);
        processor.getEditorState().showOnlyPage (4);
        editor.pages().page_Visibility();
    }
    else if (auto& tab = editor.pageButton (page); tab.onClick)
    {
        tab.onClick();
    }
}
} // namespace testsupport
