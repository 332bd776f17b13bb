#include "PaintBench.h"

#include "PluginProcessor.h"
#include "support/PageSelection.h"
#include "support/ScopedPresetRoot.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>

namespace
{
// Lets the window's own timer tick once (30 Hz), so each pass has a tick's work to do.
void tick()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (34);
}

void paintOnce (TarvelinProcessorEditor& editor)
{
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    juce::Graphics g (image);
    editor.paintEntireComponent (g, true);
}

void showPage (TarvelinProcessorEditor& editor, TarvelinProcessor& processor, int page)
{
    testsupport::selectPage (editor, processor, page);
    paintOnce (editor);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}
} // namespace

void runPaintBench()
{
    // The presets page reads and creates its folders: keep them out of the user's.
    const testsupport::ScopedPresetRoot presetRoot ({});

    TarvelinProcessor processor;
    // One fixed instance (its starting patches and patterns drawn from a fixed seed), so that two
    // builds, or two runs, paint the same pages.
    auto& state = processor.getEditorState();
    std::seed_seq words { 1u, 0u };
    state.patternRandom.seed (words);
    state.randomiser.seed (1);
    std::unique_ptr<TarvelinProcessorEditor> editor (dynamic_cast<TarvelinProcessorEditor*> (processor.createEditor()));
    paintOnce (*editor); // the first run, not part of the steady cost
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    constexpr int warmUp = 5;
    constexpr int passes = 60;
    for (int page = 0; page < 8; ++page)
    {
        showPage (*editor, processor, page);
        double totalUs = 0.0;
        for (int pass = 0; pass < warmUp + passes; ++pass)
        {
            tick();
            const auto t0 = std::chrono::steady_clock::now();
            paintOnce (*editor);
            const auto t1 = std::chrono::steady_clock::now();
            if (pass >= warmUp)
                totalUs += (double) std::chrono::duration_cast<std::chrono::nanoseconds> (t1 - t0).count() / 1000.0;
        }
        std::printf ("paint page=%d us=%.0f\n", page, totalUs / passes);
    }
    editor.reset();
}
