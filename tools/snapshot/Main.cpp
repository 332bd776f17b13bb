#include "ControlReport.h"
#include "SnapshotOptions.h"
#include "StateFileReading.h"

#include "PluginProcessor.h"
#include "support/PageSelection.h"
#include "support/QueuedMessages.h"
#include "support/ScopedPresetRoot.h"

#include <filesystem>
#include <iostream>
#include <random>

namespace
{
constexpr int tabbedPages[] = { 0, 1, 2, 3, 7, 5, 6 };

// What the window and its lists queued (asynchronous notifications), delivered without waiting
// on the clock. The window's timer is stopped and its ticks are run at fixed points instead, so
// two runs with the same options write the same files.
void deliverPendingMessages()
{
    testsupport::deliverQueuedMessages();
}

// One paint pass, as the window would get it; the pass is also where pages switch.
juce::Image paintEditor (TarvelinProcessorEditor& editor)
{
    return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
}

bool setParameter (TarvelinProcessor& processor, const snapshot::Setting& s)
{
    auto* parameter = processor.apvts.getParameter (s.id);
    if (parameter == nullptr)
        return false;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (juce::String (s.value).getFloatValue()));
    return true;
}

// Sets a control the way a user would, so bound controls pass the value to their parameter.
bool setControl (TarvelinProcessorEditor& editor, const snapshot::Setting& s)
{
    const int index = tarvelin::editor::controlIndex (s.id);
    if (index < 0)
        return false;
    const juce::String value (s.value);
    using K = tarvelin::editor::ControlKind;
    switch (tarvelin::editor::controlTable()[(size_t) index].kind)
    {
        case K::label: editor.label (s.id).setText (value, juce::dontSendNotification); break;
        case K::textEditor: editor.textEditor (s.id).setText (value, false); break;
        case K::slider: editor.slider (s.id).setValue (value.getDoubleValue(), juce::sendNotificationSync); break;
        case K::toggleButton:
        case K::textButton: editor.button (s.id).setToggleState (value.getFloatValue() >= 0.5f, juce::sendNotificationSync); break;
        case K::comboBox: editor.combo (s.id).setSelectedId (value.getIntValue(), juce::sendNotificationSync); break;
    }
    return true;
}

void showPage (TarvelinProcessorEditor& editor, TarvelinProcessor& processor, int page)
{
    testsupport::selectPage (editor, processor, page);
    deliverPendingMessages();
    editor.tick();
    deliverPendingMessages();
    paintEditor (editor);
    deliverPendingMessages();
}

// The first window's reports are page-K.png and controls-K.tsv; a reopened window's are
// reopened-K.png and reopened-K.tsv.
bool writePage (TarvelinProcessorEditor& editor, const juce::File& folder, int page, bool reopened)
{
    const auto image = paintEditor (editor);
    const auto pngFile = folder.getChildFile ((reopened ? "reopened-" : "page-") + juce::String (page) + ".png");
    pngFile.deleteFile();
    bool written = false;
    if (juce::FileOutputStream out (pngFile); out.openedOk())
        written = juce::PNGImageFormat().writeImageToStream (image, out);

    const auto tsvFile = folder.getChildFile ((reopened ? "reopened-" : "controls-") + juce::String (page) + ".tsv");
    written = written && tsvFile.replaceWithText (snapshot::describeControls (editor));
    if (written)
        std::cout << pngFile.getFullPathName() << "\n" << tsvFile.getFullPathName() << "\n";
    else
        std::cerr << "could not write " << pngFile.getFullPathName() << " or its control table\n";
    return written;
}

std::unique_ptr<TarvelinProcessorEditor> openEditor (TarvelinProcessor& processor)
{
    std::unique_ptr<TarvelinProcessorEditor> editor (dynamic_cast<TarvelinProcessorEditor*> (processor.createEditor()));
    editor->stopTimerTicks();
    deliverPendingMessages();
    paintEditor (*editor); // a fresh instance's first paint runs its first-run set-up
    deliverPendingMessages();
    return editor;
}

// Both of the instance's random sources, from one number. Humanise and the random path of the
// engine keep the instance's own seed: nothing is played here, so they draw nothing shown.
void seedRandomNumbers (TarvelinProcessor& processor, std::uint64_t seed)
{
    auto& state = processor.getEditorState();
    std::seed_seq words { (std::uint32_t) seed, (std::uint32_t) (seed >> 32) };
    state.patternRandom.seed (words);
    state.randomiser.seed (seed);
}

// The instance takes the saved settings as a host hands them back; the window opened next finds
// them in place of a fresh instance's generated patches.
bool restoreState (TarvelinProcessor& processor, const std::string& path)
{
    std::string problem;
    const auto saved = host::readStateFile (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (path)), problem);
    if (! saved)
    {
        std::cerr << problem << "\n";
        return false;
    }
    const auto pluginState = host::pluginStateIn (*saved);
    processor.setStateInformation (pluginState.getData(), (int) pluginState.getSize());
    if (! processor.getEditorState().restoredStatePending.load())
    {
        std::cerr << path << " holds no state of this plug-in\n";
        return false;
    }
    return true;
}

bool writePages (TarvelinProcessorEditor& editor, TarvelinProcessor& processor, const juce::File& folder,
                 const std::vector<int>& pages, bool reopened)
{
    bool written = true;
    for (int page : pages)
    {
        showPage (editor, processor, page);
        written = writePage (editor, folder, page, reopened) && written;
    }
    return written;
}
} // namespace

int main (int argc, char** argv)
{
    std::string problem;
    const auto options = snapshot::parseOptions (std::vector<std::string> (argv + 1, argv + argc), problem);
    if (! options)
    {
        std::cerr << problem << "\n" << snapshot::usage();
        return 2;
    }

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (options->outputFolder);
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    const testsupport::ScopedPresetRoot presetRoot (options->presetFolder);

    juce::ScopedJuceInitialiser_GUI gui;
    int status = 0;
    {
        TarvelinProcessor processor;
        if (! options->stateFile.empty() && ! restoreState (processor, options->stateFile))
            return 1;
        if (options->seed)
            seedRandomNumbers (processor, *options->seed);
        auto editor = openEditor (processor);

        // After the first run, which draws a fresh instance's starting patches and would
        // overwrite settings made before it.
        for (const auto& s : options->settings)
            if (! setParameter (processor, s) && ! setControl (*editor, s))
            {
                std::cerr << "no parameter or control named " << s.id << "\n";
                status = 2;
            }
        deliverPendingMessages();

        std::vector<int> pages;
        if (options->page)
            pages.push_back (*options->page);
        else
            pages.assign (std::begin (tabbedPages), std::end (tabbedPages));

        if (! writePages (*editor, processor, folder, pages, false))
            status = 1;
        editor.reset();
        deliverPendingMessages();

        if (options->reopen)
        {
            editor = openEditor (processor);
            if (! writePages (*editor, processor, folder, pages, true))
                status = 1;
            editor.reset();
        }
    }
    return status;
}
