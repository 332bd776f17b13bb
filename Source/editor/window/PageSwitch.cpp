#include "editor/window/PageSwitch.h"

#include "editor/ControlStyle.h"

#include <array>
#include <optional>

namespace
{
// The tabs along the top edge, left to right. "pattern match" sits between "euclidean rhythms"
// and "subsets"; the settings page (4) has no tab and cannot be chosen.
struct TabSpec
{
    int page;
    const char* text;
};

constexpr std::array<TabSpec, 7> tabs { {
    { 0, "sequence morph" },
    { 1, "sequencer settings" },
    { 2, "step sequencer" },
    { 3, "euclidean rhythms" },
    { 7, "pattern match" },
    { 5, "subsets" },
    { 6, "load/save presets" },
} };

constexpr int tabWidth = 125; // seven tabs fill the 875-pixel width exactly
constexpr int tabHeight = 20;
constexpr int tabRadioGroup = 1;
} // namespace

using tarvelin::editor::PageSwitch;
using tarvelin::editor::Shown;

PageSwitch::PageSwitch (WindowParts& windowParts) : Feature (windowParts)
{
}

void PageSwitch::setUp()
{
    for (const auto& tab : tabs)
    {
        auto& button = pageButton (tab.page);
        button.setButtonText (tab.text);
        button.setRadioGroupId (tabRadioGroup, juce::sendNotification);
        tarvelin::editor::applyButtonPalette (button);

        // A click only marks the tab; the next paint compares the tabs with the page flags and
        // switches, so a page switch always happens in one place.
        button.onClick = [this, page = tab.page] {
            auto& clicked = pageButton (page);
            if (! clicked.getToggleState())
                clicked.setToggleState (true, juce::dontSendNotification);
        };
    }
}

void PageSwitch::layOut()
{
    for (size_t i = 0; i < tabs.size(); ++i)
        pageButton (tabs[i].page).setBounds ((int) i * tabWidth, 0, tabWidth, tabHeight);
}

// Quietly: the page is already shown, there is nothing to switch.
void PageSwitch::show()
{
    const int page = state.currentPage();
    for (const auto& tab : tabs)
        if (tab.page == page)
            pageButton (page).setToggleState (true, juce::dontSendNotification);
}

void PageSwitch::switchPagesFromTabs()
{
    for (int page = 0; page < 8; ++page)
        if (pageButton (page).getToggleState() && ! state.pageFlag (page))
            showPage (page);
}

void PageSwitch::showPage (int page)
{
    state.showOnlyPage (page);
    page_Visibility();
}

void PageSwitch::page_Visibility()
{
    auto& s = state;
    auto isOn = [this] (std::string_view name) { return button (name).getToggleState(); };

    // The step page's views follow their selector toggles while the page is shown; a selector
    // group with no toggle on keeps the view it had. Away from the page every view is off.
    if (s.page_2)
    {
        if (isOn ("Octave_AllButton")) { s.page_2a = true;  s.page_2b = false; s.page_2c = false; }
        if (isOn ("Octave_1Button"))   { s.page_2a = false; s.page_2b = true;  s.page_2c = false; }
        if (isOn ("Octave_2Button"))   { s.page_2a = false; s.page_2b = false; s.page_2c = true;  }
        if (isOn ("ParallelButton"))   { s.page_2d = true;  s.page_2e = false; s.page_2f = false; }
        if (isOn ("LegatoButton"))     { s.page_2d = false; s.page_2e = true;  s.page_2f = false; }
        if (isOn ("RatchetButton"))    { s.page_2d = false; s.page_2e = false; s.page_2f = true;  }
    }
    else
    {
        s.page_2a = s.page_2b = s.page_2c = s.page_2d = s.page_2e = s.page_2f = false;
    }

    const bool morphOrSettings = s.page_0 || s.page_1;
    const bool ratchetsInUse = isOn ("RatchetButton") || combo ("ratchetLoopCombo").getSelectedId() >= 2;
    const bool addCC = isOn ("midiControl17Button");

    // Visible or hidden for each group; no value leaves the group's controls as they are.
    auto decide = [&] (Shown group) -> std::optional<bool> {
        switch (group)
        {
            case Shown::untouched:
            case Shown::morphTuning: return std::nullopt; // the morph feature follows its mode
            case Shown::always: return true;
            case Shown::morphPad: return s.page_0 || s.page_1 || s.page_2;
            case Shown::abSequence:
            case Shown::triangleLetters:
            case Shown::intervalMap:
            case Shown::muteCustom: return false;
            case Shown::velocityQuantiser:
            case Shown::swingAndMorphOptions: return morphOrSettings;
            case Shown::ratchetDivision: return ratchetsInUse;
            case Shown::sequencerSettings: return s.page_1;
            case Shown::loopMaster: return s.page_1 ? std::optional<bool> (true) : std::nullopt;
            case Shown::stepLabels: return s.page_2;
            case Shown::stepOctaveLabels: return s.page_2 && ! addCC;
            case Shown::pitchFullRange: return s.page_2a;
            case Shown::pitchOneOctave: return s.page_2b;
            case Shown::pitchTwoOctaves: return s.page_2c;
            case Shown::parallelRow: return s.page_2d;
            case Shown::legatoRow: return s.page_2e;
            case Shown::ratchetRow: return s.page_2f;
            case Shown::killMuteRows:
            case Shown::viewSelectors: return s.page_2;
            case Shown::euclidean:
            case Shown::viewerInfo: return s.page_3;
            case Shown::settings: return s.page_4;
            case Shown::subsets: return s.page_5;
            case Shown::presets: return s.page_6;
            case Shown::patternMatch: return s.page_7;
        }
        return std::nullopt;
    };

    for (const int index : tarvelin::editor::addOrder())
        if (const auto visible = decide (controls.spec (index).shown))
            controls.component (index).setVisible (*visible);

    for (auto* feature : followers)
        feature->followPage();

    repaint();
}
