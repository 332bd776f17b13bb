// Closed window: what plays never depends on whether a window is open. Two instances take the
// same seeded actions. In the open stretches both windows are open and both take the same user
// actions; in the closed stretches one window is closed and only the host acts on both
// (automation, transport, playing), while the other window stays open and paints. Both
// instances must send the same note-ons.
//
// The window's timer drives the morph animation, the A/B sequence and the subset sequencer,
// which run only while a window is open; in the closed stretches the open window's timer is held.
#include "CheckFindings.h"
#include "UserActions.h"
#include "WholeEditorRig.h"

#include "parameters/ParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <sstream>

namespace
{
using namespace wholeeditor;

constexpr int stretches = 6;
constexpr int userActionsPerStretch = 25;
constexpr int hostActionsPerStretch = 15;

// Parameters whose host changes the open window answers by changing other settings: the lists
// that keep a rhythm playable (pulses below the length, the offset within it), the step size
// that fits the pitch steps and path, the master loop that follows a new metre, the Euclidean
// mute and the custom pattern's unmute, and the morph's drivers and settings, whose passes set
// the patch controls. Their answers need a window; the closed stretches leave them to the user
// actions of the open stretches.
bool answeredByTheWindow (int index)
{
    static const std::set<std::string> answered = {
        "Metre", "stepSize", "midiControl2", "midiControl4", "Custom_Pattern", "Euclidean_Pattern",
        "Sequencer_Morph_X", "Sequencer_Morph_Y", "Sequencer_Morph_AB", "MSlider_1", "MSlider_2", "Animation",
        "Morph_2D", "Morph_3D", "Morph_Sensitivity", "ExcludeRhythm", "ExcludeRhythmDynamics", "ExcludePrimary",
    };
    const std::string id = tarvelin::parameterTable()[(size_t) index].id;
    for (const char* stem : { "EuclideanBeats_", "EuclideanSteps_", "EuclideanOffset_" })
        if (id.rfind (stem, 0) == 0)
            return true;
    return answered.count (id) > 0;
}

// The same host action on both instances, drawn once.
class HostActions
{
public:
    HostActions (Rig& open, Rig& closed, std::uint64_t seed) : withWindow (open), withoutWindow (closed), random (seed * 7777u + 3u) {}

    std::string runOne()
    {
        const int roll = below (100);
        if (roll < 50)
            return automate();
        if (roll < 65)
            return moveTransport();
        return playAWhile();
    }

private:
    int below (int n) { return n <= 1 ? 0 : (int) (random() % (std::uint64_t) n); }

    std::string automate()
    {
        int index = below (tarvelin::numParameters);
        while (answeredByTheWindow (index))
            index = below (tarvelin::numParameters);
        float normalised = std::uniform_real_distribution<float> (0.0f, 1.0f) (random);
        if (below (3) == 0)
            normalised = (float) below (2);
        // A whole number in the parameter's range: the window keeps a setting the engine plays as
        // a whole number as the host wrote it, so the two instances go on from the same values.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (withWindow.processor().getParameters()[index]);
        normalised = ranged->convertTo0to1 (std::round (ranged->convertFrom0to1 (normalised)));
        for (auto* rig : { &withWindow, &withoutWindow })
        {
            rig->processor().getParameters()[index]->setValueNotifyingHost (normalised);
            rig->deliver();
        }
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (withWindow.processor().getParameters()[index]);
        std::ostringstream log;
        log << "host sets " << tarvelin::parameterTable()[(size_t) index].id << " to " << parameter->convertFrom0to1 (normalised);
        return log.str();
    }

    std::string moveTransport()
    {
        std::ostringstream log;
        const int what = below (4);
        const double to = std::uniform_real_distribution<double> (0.0, 256.0) (random);
        const double bpm = 60.0 + below (181);
        for (auto* rig : { &withWindow, &withoutWindow })
        {
            auto& head = rig->playHead;
            switch (what)
            {
                case 0: head.ppq = to; break;
                case 1: head.playing = false; break;
                case 2: head.bpm = bpm; break;
                default: head.ppq = 0.0; head.playing = true; break;
            }
        }
        const char* said[] = { "transport jumps to beat ", "transport stops", "tempo ", "transport plays from the start" };
        log << said[what];
        if (what == 0)
            log << to;
        if (what == 2)
            log << bpm;
        return log.str();
    }

    std::string playAWhile()
    {
        const int rounds = 1 + below (5);
        int blocks = 0;
        for (int round = 0; round < rounds; ++round)
        {
            const int n = 1 + below (8);
            blocks += n;
            withWindow.play (n);
            withWindow.paint();
            withoutWindow.play (n);
        }
        return "play " + std::to_string (blocks) + " blocks";
    }

    Rig& withWindow;
    Rig& withoutWindow;
    std::mt19937_64 random;
};

std::string describe (const std::vector<Rig::NoteOn>& notes, size_t k)
{
    if (k >= notes.size())
        return "<none>";
    const auto& n = notes[k];
    return "note " + std::to_string (n.note) + " velocity " + std::to_string (n.velocity) + " at sample " + std::to_string (n.sample);
}

// The first note-on the two instances sent differently, or nothing.
std::string firstDifference (const Rig& a, const Rig& b)
{
    const auto& x = a.noteOns;
    const auto& y = b.noteOns;
    for (size_t k = 0; k < std::max (x.size(), y.size()); ++k)
        if (k >= x.size() || k >= y.size() || ! (x[k] == y[k]))
            return "note-on " + std::to_string (k + 1) + ": " + describe (x, k) + " / " + describe (y, k);
    return {};
}

void runClosedWindow (std::uint64_t seed, Start start)
{
    Rig open (seed, start), closable (seed, start);
    open.processor().setRandomSeed (seed * 31u + 5u);
    closable.processor().setRandomSeed (seed * 31u + 5u);
    RunLog log { seed, start, {} };
    Findings findings;
    open.openWindow();
    closable.openWindow();
    UserActions openActions (open, seed), closableActions (closable, seed);
    openActions.presetCommands = closableActions.presetCommands = false;
    HostActions host (open, closable, seed);

    for (int stretch = 0; stretch < stretches && findings.empty(); ++stretch)
    {
        for (int k = 0; k < userActionsPerStretch; ++k)
        {
            log.actions.push_back (openActions.runOne());
            const auto again = closableActions.runOne();
            if (again != log.actions.back())
            {
                // The same draws found another window: the reopened one shows what the open one does not.
                findings.at ((int) log.actions.size());
                findings.add ("the two windows offered other actions", "stretch " + std::to_string (stretch + 1), again);
                log.actions.back() += "  [the other instance: " + again + "]";
            }
        }

        // A window paints within a frame of the last click; only then does a host close it.
        log.actions.push_back ("-- both windows paint, one closes --");
        open.paint();
        closable.paint();
        closable.closeWindow();
        for (int k = 0; k < hostActionsPerStretch; ++k)
            log.actions.push_back (host.runOne());
        findings.at ((int) log.actions.size());
        if (const auto d = firstDifference (open, closable); ! d.empty())
            findings.add ("the closed window's instance played otherwise", "stretch " + std::to_string (stretch + 1), d + " (open / closed)");

        log.actions.push_back ("-- it opens again --");
        closable.openWindow();
        open.paint();
        findings.at ((int) log.actions.size());
        const auto a = parameterValues (open.processor()), b = parameterValues (closable.processor());
        for (size_t i = 0; i < a.size(); ++i)
            if ((int) a[i] != (int) b[i])
                findings.add ("the instances' parameters part", tarvelin::parameterTable()[i].id,
                              std::to_string (a[i]) + " / " + std::to_string (b[i]) + " (open / reopened)");
    }
    if (const auto d = firstDifference (open, closable); ! d.empty() && findings.empty())
        findings.add ("the closed window's instance played otherwise", "at the end", d + " (open / closed)");
    if (! findings.empty())
        ADD_FAILURE() << findings.text() << log.text();
}
} // namespace

TEST (WholeEditor, ClosedWindow)
{
    forEachRun (1, runClosedWindow);
}
