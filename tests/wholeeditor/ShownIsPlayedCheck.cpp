// Shown is played: after every action of a random run, what the window shows is what the engine
// reads. Each bound control equals its parameter (a list by item position, as its attachment
// maps it), a list shows the item the engine plays for its parameter, no parameter leaves its
// range, while the drawn pattern is switched on the processor holds the words of the pattern the
// rhythm pad shows, and the drawn steps the step viewer lights are steps it plays.
// Every few actions, while the Euclidean page shows the viewer over a fixed master loop, a copy of
// the instance plays one loop: every step that sends a note is lit in the viewer's rhythm row, and
// every lit step that nothing can silence sends one.
#include "CheckFindings.h"
#include "LoopReplay.h"
#include "UserActions.h"
#include "WholeEditorRig.h"

#include "editor/ControlTable.h"
#include "patterns/StepViewer.h"
#include "parameters/ParameterTable.h"
#include "patterns/UserPatternWords.h"
#include "editor/euclidean/EuclideanRhythms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace
{
using namespace wholeeditor;
using tarvelin::editor::ControlKind;
using tarvelin::editor::controlTable;

constexpr int actionsPerRun = 150;
constexpr int actionsBetweenLoopChecks = 10;

std::string number (double v)
{
    std::ostringstream s;
    s << v;
    return s.str();
}

void checkBoundControls (TarvelinProcessorEditor& window, Findings& findings)
{
    const auto& table = controlTable();
    for (int i = 0; i < (int) table.size(); ++i)
    {
        auto* parameter = window.controls.boundParameter (i);
        if (parameter == nullptr)
            continue;
        const auto& name = table[(size_t) i].name;
        const float value = parameter->convertFrom0to1 (parameter->getValue());
        auto& c = window.controls.component (i);
        switch (table[(size_t) i].kind)
        {
            case ControlKind::slider:
            {
                const double shown = static_cast<juce::Slider&> (c).getValue();
                if (std::abs (shown - value) > 0.006)
                    findings.add ("slider differs from its parameter", name, "shows " + number (shown) + ", parameter " + number (value));
                break;
            }
            case ControlKind::toggleButton:
            case ControlKind::textButton:
            {
                const bool on = static_cast<juce::Button&> (c).getToggleState();
                if (on != (value >= 0.5f))
                    findings.add ("toggle differs from its parameter", name, std::string ("shows ") + (on ? "on" : "off") + ", parameter " + number (value));
                break;
            }
            case ControlKind::comboBox:
            {
                auto& list = static_cast<juce::ComboBox&> (c);
                const int items = list.getNumItems();
                const int position = items > 1 ? juce::roundToInt (parameter->getValue() * (float) (items - 1)) : 0;
                if (list.getSelectedItemIndex() != position)
                    findings.add ("list differs from its parameter", name,
                                  "shows position " + std::to_string (list.getSelectedItemIndex()) + ", parameter " + number (value)
                                      + " is position " + std::to_string (position));
                // Every bound list but the step size's carries the ids min .. max, one per whole
                // value, and the engine plays the value's whole number by the shared rule.
                const auto& range = parameter->getNormalisableRange();
                const int played = tarvelin::wholeValueInRange (value, range.start, range.end,
                                                                parameter->convertFrom0to1 (parameter->getDefaultValue()));
                if (name != "stepSizeCombo" && list.getSelectedId() != played)
                    findings.add ("list shows another item than the engine plays", name,
                                  "shows item " + std::to_string (list.getSelectedId()) + " \"" + list.getText().toStdString() + "\", engine plays " + std::to_string (played)
                                      + " (parameter " + number (value) + ")");
                break;
            }
            case ControlKind::label:
            case ControlKind::textEditor:
                break;
        }
    }
}

void checkRanges (TarvelinProcessor& p, Findings& findings)
{
    const auto& table = tarvelin::parameterTable();
    for (int i = 0; i < tarvelin::numParameters; ++i)
    {
        const float v = p.parameterValue (i);
        const auto& spec = table[(size_t) i];
        if (! std::isfinite (v) || v < spec.min || v > spec.max)
            findings.add ("parameter out of range", spec.id, number (v));
    }
}

void checkDrawnPattern (TarvelinProcessorEditor& window, TarvelinProcessor& p, Findings& findings)
{
    namespace words = tarvelin::patterns;
    if (p.userPatternActiveValue.load() < 0.5f)
        return;
    const auto& state = p.getEditorState();
    const int masterLoopId = window.combo ("masterLoopCombo").getSelectedId();
    // The processor holds the whole drawing and plays what its own master loop reaches of it.
    const auto shown = words::packUserPattern (state.PatternToMatch_Original);
    const std::atomic<float>* handed[] = { &p.userPatternValue1, &p.userPatternValue2, &p.userPatternValue3,
                                           &p.userPatternValue4, &p.userPatternValue5, &p.userPatternValue6 };
    for (int k = 0; k < words::userPatternWordCount; ++k)
        if ((int) handed[k]->load() != shown[(size_t) k])
        {
            findings.add ("drawn pattern plays other steps than the pad shows", "word " + std::to_string (k + 1),
                          "word " + std::to_string (k + 1) + ": pad " + std::to_string (shown[(size_t) k]) + ", processor "
                              + std::to_string ((int) handed[k]->load()) + " (master loop item " + std::to_string (masterLoopId) + ")");
            return;
        }
}

// The drawn steps the step viewer shows as playing must be steps the processor plays: a drawn
// step in the custom row (while no match result is shown there), and a lit cell of the composite
// rhythm row where no sequencer row shows a rhythm onset, which only a drawn step can light.
void checkStepViewer (TarvelinProcessorEditor& window, TarvelinProcessor& p, Findings& findings)
{
    namespace viewer = tarvelin::patterns;
    const auto& state = p.getEditorState();
    const auto& frame = window.euclidean().stepViewerFrame();
    if (! state.page_3 || frame.columns <= 0)
        return;

    const std::atomic<float>* handed[] = { &p.userPatternValue1, &p.userPatternValue2, &p.userPatternValue3,
                                           &p.userPatternValue4, &p.userPatternValue5, &p.userPatternValue6 };
    const bool patternPlays = p.userPatternActiveValue.load() >= 0.5f;
    auto plays = [&] (int step) {
        if (! patternPlays || step >= viewer::customPatternSteps)
            return false;
        const int word = (int) handed[step / 16]->load();
        return ((word >> (step % 16)) & 1) != 0;
    };
    for (int k = 0; k < frame.columns && k < viewer::customPatternSteps; ++k)
    {
        if (k == state.ER_Counter)
            continue; // the playing column is drawn white in every row
        if (! state.Pattern_Match_Active && frame.cell (viewer::customBand, k) == viewer::viewerColour::pitchAndRhythm && ! plays (k))
            findings.add ("step viewer shows a drawn step the processor does not play", "custom row",
                          "step " + std::to_string (k) + (patternPlays ? " (its bit is not handed over)" : " (the drawn pattern is off)"));

        bool sequencerOnset = false;
        for (int band = viewer::sequencerBand1; band <= viewer::sequencerBand4; ++band)
        {
            const auto c = frame.cell (band, k);
            sequencerOnset = sequencerOnset || c == viewer::viewerColour::rhythmOnly || c == viewer::viewerColour::pitchAndRhythm;
        }
        const auto rhythm = frame.cell (viewer::rhythmBand, k);
        const bool lit = rhythm == viewer::viewerColour::rhythm || rhythm == viewer::viewerColour::rhythmMutedVelocity;
        if (lit && ! sequencerOnset && ! plays (k))
            findings.add ("step viewer shows a drawn step the processor does not play", "rhythm row",
                          "step " + std::to_string (k) + (patternPlays ? " (its bit is not handed over)" : " (the drawn pattern is off)")
                              + ", master loop item " + std::to_string (window.combo ("masterLoopCombo").getSelectedId()));
    }
}

// A cell of the rhythm row that shows a note: its own colour, the muted-velocity shade, or white
// at the playing column (an empty cell there is a faint white).
bool rhythmCellLit (std::uint32_t colour)
{
    namespace colours = tarvelin::patterns::viewerColour;
    return colour == colours::rhythm || colour == colours::rhythmMutedVelocity || colour == colours::playing;
}

const char* rhythmCellName (std::uint32_t colour)
{
    namespace colours = tarvelin::patterns::viewerColour;
    if (colour == colours::rhythm)
        return "lit";
    if (colour == colours::rhythmMutedVelocity)
        return "lit with its velocity step muted";
    if (colour == colours::playing)
        return "lit at the playing column";
    return colour == colours::playingEmpty ? "dark at the playing column" : "dark";
}

// Why any lit step of a loop may stay silent whatever the viewer shows: the viewer draws no step
// mutes of the pitch sequence (the pitch path keeps its direction across loops, so which step a
// loop lands on is not the viewer's to know) and no sequencer mute.
std::string silencedEverywhere (const tarvelin::StepSnapshot& s)
{
    if (s.sequencerMuted)
        return "the sequencer is muted";
    for (int k = 1; k <= std::clamp (s.pitchSteps, 1, 21); ++k)
        if (s.muteFlags[(size_t) k] != 0)
            return "pitch step " + std::to_string (k) + " is muted";
    return "";
}

// A step that moves the pitch on is silent when the path finds only killed steps (its stride
// can keep it on killed ones while others live), which the viewer does not draw either.
bool anyPitchStepKilled (const tarvelin::StepSnapshot& s)
{
    for (int k = 1; k <= std::clamp (s.pitchSteps, 1, 21); ++k)
        if (s.killFlags[(size_t) k] != 0)
            return true;
    return false;
}

// What plays over the next loop is what the viewer's rhythm row shows as playing.
void checkPlayedLoop (TarvelinProcessorEditor& window, TarvelinProcessor& p, Findings& findings)
{
    namespace viewer = tarvelin::patterns;
    const auto& frame = window.euclidean().stepViewerFrame();
    const int masterLoopId = window.combo ("masterLoopCombo").getSelectedId();
    const int loopSteps = masterLoopId - 1;
    if (frame.columns != loopSteps || loopSteps < 1)
        return;

    const auto played = playOneLoop (p, loopSteps);
    const std::string where = " of the loop of " + std::to_string (loopSteps) + " steps";
    if (played.stepsRun != loopSteps)
    {
        findings.add ("engine does not run the loop", "steps", std::to_string (played.stepsRun) + " steps run" + where);
        return;
    }
    for (int k = 0; k < loopSteps; ++k)
        if (played.clockAt[(size_t) k] != k + 1)
        {
            findings.add ("engine's master clock differs from the viewer's columns", "step " + std::to_string (k),
                          "clock " + std::to_string (played.clockAt[(size_t) k]) + where);
            return;
        }

    const auto& s = played.settings;
    const std::string silencer = silencedEverywhere (s);
    const bool killsMaySilence = anyPitchStepKilled (s);
    const int velocitySteps = std::clamp (s.velocitySteps, 1, 8);
    int lit = 0;
    for (int k = 0; k < loopSteps; ++k)
    {
        const auto colour = frame.cell (viewer::rhythmBand, k);
        const bool shown = rhythmCellLit (colour);
        const bool sent = played.noteOn[(size_t) k];
        // A lit step advances the velocity sequence, which starts again with every loop.
        const int velocityStep = shown ? (lit++ % velocitySteps) + 1 : 0;
        if (sent && ! shown)
            findings.add ("engine plays a step the step viewer shows silent", "rhythm row",
                          "step " + std::to_string (k) + where + ": the viewer shows it " + rhythmCellName (colour)
                              + ", the engine sends a note-on");
        // The shade of a muted velocity step marks a step the engine silences.
        const bool mutedVelocity = s.velocityMuteFlags[(size_t) velocityStep] != 0;
        if (shown && colour != viewer::viewerColour::playing && (colour == viewer::viewerColour::rhythmMutedVelocity) != mutedVelocity)
            findings.add ("step viewer's velocity shade differs from the engine's velocity step", "rhythm row",
                          "step " + std::to_string (k) + where + ": the viewer shows it " + rhythmCellName (colour) + ", the engine's velocity step "
                              + std::to_string (velocityStep) + (mutedVelocity ? " is muted" : " is not muted"));
        if (sent && colour == viewer::viewerColour::rhythmMutedVelocity)
            findings.add ("engine plays a step the step viewer shows silent", "rhythm row",
                          "step " + std::to_string (k) + where + ": the viewer shows its velocity step muted, the engine sends a note-on");
        const bool movesPitch = frame.cell (viewer::pitchBand, k) != viewer::viewerColour::empty
                                && frame.cell (viewer::pitchBand, k) != viewer::viewerColour::playingEmpty;
        if (shown && ! sent && silencer.empty() && s.velocityMuteFlags[(size_t) velocityStep] == 0 && ! (movesPitch && killsMaySilence))
            findings.add ("step viewer shows a note the engine does not play", "rhythm row",
                          "step " + std::to_string (k) + where + ": the viewer shows it " + rhythmCellName (colour) + " (velocity step "
                              + std::to_string (velocityStep) + ", not muted; no step mute, no kill), the engine sends no note");
    }
}

void runShownIsPlayed (std::uint64_t seed, Start start)
{
    Rig rig (seed, start);
    RunLog log { seed, start, {} };
    Findings findings;
    rig.openWindow();
    UserActions actions (rig, seed);
    int lastLoopCheck = -actionsBetweenLoopChecks;
    for (int k = 0; k < actionsPerRun && ! findings.full(); ++k)
    {
        log.actions.push_back (actions.runOne());
        // The host paints the window after every change.
        rig.paint();
        findings.at ((int) log.actions.size());
        checkBoundControls (rig.window(), findings);
        checkRanges (rig.processor(), findings);
        checkDrawnPattern (rig.window(), rig.processor(), findings);
        checkStepViewer (rig.window(), rig.processor(), findings);
        if ((int) log.actions.size() - lastLoopCheck >= actionsBetweenLoopChecks && rig.processor().getEditorState().page_3
            && rig.window().euclidean().stepViewerFrame().columns > 0)
        {
            lastLoopCheck = (int) log.actions.size();
            checkPlayedLoop (rig.window(), rig.processor(), findings);
        }
    }
    if (! findings.empty())
        ADD_FAILURE() << findings.text() << log.text();
}
} // namespace

TEST (WholeEditor, ShownIsPlayed)
{
    forEachRun (2, runShownIsPlayed);
}
