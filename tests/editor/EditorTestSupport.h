#pragma once

#include "PluginProcessor.h"
#include "support/QueuedMessages.h"

#include <memory>
#include <string>
#include <vector>

namespace editortest
{
inline std::unique_ptr<TarvelinProcessorEditor> openEditor (TarvelinProcessor& processor)
{
    auto* editor = dynamic_cast<TarvelinProcessorEditor*> (processor.createEditor());
    return std::unique_ptr<TarvelinProcessorEditor> (editor);
}

// One paint pass, as the framework runs it when the window needs drawing.
inline void paint (TarvelinProcessorEditor& editor)
{
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    juce::Graphics g (image);
    editor.paintEntireComponent (g, true);
}

// What a mouse click on a tab does (tabs do not toggle themselves, so the click is their handler).
inline void clickTab (TarvelinProcessorEditor& editor, int page)
{
    auto& tab = editor.pageButton (page);
    if (tab.onClick)
        tab.onClick();
}

inline void showPageByTab (TarvelinProcessorEditor& editor, int page)
{
    clickTab (editor, page);
    paint (editor);
}

// Delivers what the editor queued (asynchronous notifications), without waiting on the clock.
inline void deliverPendingMessages()
{
    testsupport::deliverQueuedMessages();
}

inline std::vector<float> allParameterValues (const TarvelinProcessor& p)
{
    std::vector<float> values;
    for (int i = 0; i < tarvelin::numParameters; ++i)
        values.push_back (p.parameterValue (i));
    return values;
}

// Moves every parameter off its default, on its grid, so a change back to a default shows.
// All but "Animation": with the A/B morph toggles on as well it would be a project the morph
// settles on its first tick (the A/B morph plays, "Animate" goes off with its parameter).
inline void setEveryParameterOffDefault (TarvelinProcessor& p)
{
    const auto& params = p.getParameters();
    for (int i = 0; i < tarvelin::numParameters; ++i)
    {
        const auto& spec = tarvelin::parameterTable()[(size_t) i];
        if (spec.id == "Animation")
            continue;
        auto* param = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        if (spec.isBool)
            param->setValueNotifyingHost (spec.def >= 0.5f ? 0.0f : 1.0f);
        else
            param->setValueNotifyingHost (param->convertTo0to1 (spec.def > spec.min + 1.0f ? spec.min + 1.0f : spec.max - 1.0f));
    }
}

inline void restoreStateInto (TarvelinProcessor& target, TarvelinProcessor& source)
{
    juce::MemoryBlock block;
    source.getStateInformation (block);
    target.setStateInformation (block.getData(), (int) block.getSize());
}

// A fresh instance's first paint draws three random patches and recalls patch A. A test about a
// page starts from the settings the instance holds instead: taken as a project the host restored,
// they become patch A as they are and no parameter moves.
inline void keepSettingsAsPatchA (TarvelinProcessor& p)
{
    restoreStateInto (p, p);
}

inline std::vector<std::string> visibleChildren (TarvelinProcessorEditor& editor)
{
    std::vector<std::string> names;
    for (auto* child : editor.getChildren())
        if (child->isVisible())
            names.push_back (child->getComponentID().toStdString());
    return names;
}

// Runs `check (row, list, parameter)` for every list bound to a parameter, with the list's handler
// removed so that only the binding moves it (no handler corrects one list from another). Returns
// how many lists there were.
template <typename Check>
int forEachBoundListAlone (TarvelinProcessorEditor& editor, Check&& check)
{
    int lists = 0;
    for (const auto& row : tarvelin::editor::controlTable())
    {
        if (row.kind != tarvelin::editor::ControlKind::comboBox)
            continue;
        auto& list = editor.combo (row.name);
        auto* parameter = editor.boundParameter (list);
        if (parameter == nullptr)
            continue;
        ++lists;
        list.onChange = nullptr;
        check (row, list, *parameter);
    }
    return lists;
}
} // namespace editortest
