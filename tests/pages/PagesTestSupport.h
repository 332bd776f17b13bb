#pragma once

#include "EditorTestSupport.h"
#include "patterns/StepReadouts.h"
#include "support/FakePlayHead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace pagestest
{
using testsupport::FakePlayHead;

// A note the processor played, with the pitch step it published for that block.
struct PlayedNote
{
    int note = 0;
    float publishedPitchStep = 0.0f;
};

// Drives the processor block by block, as the host would, and keeps every note-on.
class Player
{
public:
    explicit Player (TarvelinProcessor& p) : processor (p), buffer (2, blockSize)
    {
        processor.setPlayHead (&playHead);
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    ~Player() { processor.setPlayHead (nullptr); }

    void play (int blocks)
    {
        for (int b = 0; b < blocks; ++b)
        {
            juce::MidiBuffer midi;
            buffer.clear();
            processor.processBlock (buffer, midi);
            for (const auto metadata : midi)
                if (metadata.getMessage().isNoteOn())
                    notes.push_back ({ metadata.getMessage().getNoteNumber(), processor.pitchStepValue.load() });
            playHead.ppq += blockSize * playHead.bpm / (60.0 * sampleRate);
        }
    }

    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 500; // a 16th at 120 bpm is 6000 samples: at most one step a block

    TarvelinProcessor& processor;
    FakePlayHead playHead;
    juce::AudioBuffer<float> buffer;
    std::vector<PlayedNote> notes;
};

// The engine plays 16ths at 120 bpm from the song start: one step every 6000 samples at 48 kHz.
constexpr std::int64_t samplesPerStep = 6000;

// The sample positions (from the song start) of the engine's note-ons over `steps` steps.
inline std::vector<std::int64_t> noteOnSamplesFromStart (TarvelinProcessor& p, int steps)
{
    FakePlayHead playHead;
    constexpr double rate = 48000.0;
    constexpr int blockSize = 500;
    p.setPlayHead (&playHead);
    p.setRateAndBufferSizeDetails (rate, blockSize);
    p.prepareToPlay (rate, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    std::vector<std::int64_t> samples;
    for (int block = 0; block < steps * samplesPerStep / blockSize; ++block)
    {
        juce::MidiBuffer midi;
        buffer.clear();
        p.processBlock (buffer, midi);
        for (const auto metadata : midi)
            if (metadata.getMessage().isNoteOn())
                samples.push_back ((std::int64_t) block * blockSize + metadata.samplePosition);
        playHead.ppq += blockSize * playHead.bpm / (60.0 * rate);
    }
    p.setPlayHead (nullptr);
    return samples;
}

// The steps (from 0) at which the engine sounds a note over `steps` steps from the song start.
inline std::vector<int> stepsPlayedFromStart (TarvelinProcessor& p, int steps)
{
    std::vector<int> played;
    for (const auto sample : noteOnSamplesFromStart (p, steps))
        played.push_back ((int) (sample / samplesPerStep));
    return played;
}

// Sets a parameter in its own range, as the host would.
inline void setParameter (TarvelinProcessor& p, const char* id, float value)
{
    auto* param = p.apvts.getParameter (id);
    ASSERT_NE (param, nullptr) << id;
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}

inline float parameter (TarvelinProcessor& p, const char* id)
{
    auto* param = p.apvts.getParameter (id);
    return param == nullptr ? -1.0f : param->convertFrom0to1 (param->getValue());
}

// A user's change of a control: its handlers run and its attachment passes the value on.
inline void userSets (juce::Slider& s, double value) { s.setValue (value, juce::sendNotificationSync); }
inline void userSets (juce::Button& b, bool on) { b.setToggleState (on, juce::sendNotificationSync); }
inline void userSelects (juce::ComboBox& c, int id) { c.setSelectedId (id, juce::sendNotificationSync); }

// A drag of a vertical slider with the mouse: press at one height, move to another, release.
inline void drag (juce::Slider& s, float fromY, float toY)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> down ((float) s.getWidth() / 2.0f, fromY);
    auto event = [&] (juce::Point<float> at, bool dragged) {
        return juce::MouseEvent (source, at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f,
                                 0.0f, 0.0f, &s, &s, now, down, now, 1, dragged);
    };
    s.mouseDown (event (down, false));
    s.mouseDrag (event ({ down.x, toY }, true));
    s.mouseUp (event ({ down.x, toY }, true));
}

// The left button at a point of the window, pressed or dragged there.
inline juce::MouseEvent pointerAt (TarvelinProcessorEditor& editor, int x, int y, bool dragged)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> at ((float) x, (float) y);
    return juce::MouseEvent (source, at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f,
                             0.0f, 0.0f, &editor, &editor, now, at, now, 1, dragged);
}

// A window past its first paint and the notifications its layout queued.
inline std::unique_ptr<TarvelinProcessorEditor> openPainted (TarvelinProcessor& p)
{
    auto editor = editortest::openEditor (p);
    editortest::deliverPendingMessages();
    editortest::paint (*editor);
    return editor;
}

// The editor on the step page, past its first paint.
inline std::unique_ptr<TarvelinProcessorEditor> openOnStepPage (TarvelinProcessor& p)
{
    editortest::keepSettingsAsPatchA (p);
    auto editor = openPainted (p);
    editortest::showPageByTab (*editor, 2);
    return editor;
}

inline std::string text (juce::Label& l) { return l.getText().toStdString(); }

inline juce::uint32 thumb (juce::Slider& s) { return s.findColour (juce::Slider::thumbColourId).getARGB(); }
inline juce::uint32 ink (juce::Label& l) { return l.findColour (juce::Label::textColourId).getARGB(); }
} // namespace pagestest
