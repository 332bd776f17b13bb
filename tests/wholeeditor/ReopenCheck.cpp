// Reopen: a window is built from the instance. After a random run the window is walked through
// every page and the step page's views, closed, and a new one is built: it must show what the
// closed one showed, control by control, and the same walk must show the same on every page and
// view. A second instance restored from the first's state, over the same preset folder, must
// show the same lists. Then a shorter stretch closes and reopens the window after every action:
// no reopening may move a parameter, and the new window shows what the closed one showed, the
// patch letters' colours included.
#include "CheckFindings.h"
#include "ControlSnapshot.h"
#include "UserActions.h"
#include "WholeEditorRig.h"

#include "editor/morph/PatchesAndMorphing.h"
#include "parameters/ParameterTable.h"
#include "support/PageSelection.h"
#include "support/QueuedMessages.h"

#include <gtest/gtest.h>

#include <cctype>

namespace
{
using namespace wholeeditor;

constexpr int segments = 2;
constexpr int actionsPerSegment = 90;
// Each reopening builds a whole window: a stretch is kept short.
constexpr int actionsReopenedAfter = 24;

void paintWindow (TarvelinProcessorEditor& window)
{
    juce::Image image (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
    juce::Graphics g (image);
    window.paintEntireComponent (g, true);
    testsupport::deliverQueuedMessages();
}

struct WalkStep
{
    std::string name;
    WindowSnapshot shown;
};

// Every page in turn, and on the step page each pitch view and flag row; then back to the views
// and the page the walk began on, so that a second walk starts where the first one did.
std::vector<WalkStep> walk (TarvelinProcessorEditor& window, TarvelinProcessor& p)
{
    std::vector<WalkStep> steps;
    const int startPage = p.getEditorState().currentPage();
    std::vector<const char*> startViews;
    for (const char* view : { "Octave_1Button", "Octave_2Button", "Octave_AllButton", "LegatoButton", "RatchetButton", "ParallelButton" })
        if (window.button (view).getToggleState())
            startViews.push_back (view);
    for (int page = 0; page < 8; ++page)
    {
        testsupport::selectPage (window, p, page);
        paintWindow (window);
        steps.push_back ({ "page " + std::to_string (page), snapshotOf (window) });
        if (page != 2)
            continue;
        for (const char* view : { "Octave_1Button", "Octave_2Button", "Octave_AllButton", "LegatoButton", "RatchetButton", "ParallelButton" })
        {
            window.button (view).triggerClick();
            testsupport::deliverQueuedMessages();
            paintWindow (window);
            steps.push_back ({ std::string ("page 2 after ") + view, snapshotOf (window) });
        }
        for (const char* view : startViews)
        {
            window.button (view).triggerClick();
            testsupport::deliverQueuedMessages();
        }
    }
    testsupport::selectPage (window, p, startPage < 0 ? 0 : startPage);
    paintWindow (window);
    return steps;
}

// "midiLegato_12Button visible" -> "midiLegato_#Button visible": a family's controls differ for
// one cause, so they count as one finding.
std::string familyOf (const std::string& what)
{
    std::string family;
    for (const char c : what)
        if (! std::isdigit ((unsigned char) c))
            family += c;
        else if (family.empty() || family.back() != '#')
            family += '#';
    return family;
}

// The host's saved state holds the parameters and the seed; the patches, the drawn pattern and the
// subset sequence live in preset files. So a second instance's lists share their items with the
// first's only where the process shares them, in the four preset lists; the lists bound to a
// parameter must still select the same item.
bool secondInstanceMustMatch (const std::string& what)
{
    if (what.size() < 6 || what.compare (what.size() - 6, 6, " items") != 0)
        return true;
    for (const char* list : { "PresetsCombo ", "OrbellePresetsCombo ", "SubsetSequencerPresetsCombo ", "PatternMatchPresetsCombo " })
        if (what.rfind (list, 0) == 0)
            return true;
    return false;
}

void compareWindows (const std::string& where, const WindowSnapshot& closed, const WindowSnapshot& reopened, Findings& findings)
{
    for (const auto& d : differences (closed, reopened))
        findings.add ("new window differs: " + familyOf (d.what), where + " " + d.what, d.values + " (closed window / new window)");
}

// Patch A, B, C in the row, then at the triangle's corners.
std::string letterColoursText (TarvelinProcessorEditor& window)
{
    std::string text;
    for (const auto& colour : window.patchesAndMorphing().patchLetterColours())
        text += colour.toDisplayString (true).toStdString() + " ";
    return text;
}

// The parameters whose values differ, by ID.
std::string changedParameters (const std::vector<float>& before, const std::vector<float>& after)
{
    std::string text;
    for (size_t i = 0; i < before.size() && i < after.size(); ++i)
        if (before[i] != after[i])
            text += tarvelin::parameterTable()[i].id + " " + std::to_string (before[i]) + " -> " + std::to_string (after[i]) + "; ";
    return text;
}

// A run of actions with the window closed and reopened after each, once the closed window has
// painted as a host paints it after a change: nothing the user did may be undone, or done later,
// by a new window.
void reopenAfterEveryAction (Rig& rig, UserActions& actions, RunLog& log, Findings& findings)
{
    for (int k = 0; k < actionsReopenedAfter; ++k)
    {
        log.actions.push_back ((actions.below (6) == 0 ? actions.changeDriveMode() : actions.runOne()) + "; reopen");
        findings.at ((int) log.actions.size());
        rig.paint();
        const auto closing = snapshotOf (rig.window());
        const auto letters = letterColoursText (rig.window());
        const auto parametersBefore = parameterValues (rig.processor());
        rig.closeWindow();
        rig.openWindow();
        if (const auto changed = changedParameters (parametersBefore, parameterValues (rig.processor())); ! changed.empty())
            findings.add ("reopening changed parameters", "after an action", changed);
        if (const auto reopened = letterColoursText (rig.window()); reopened != letters)
            findings.add ("new window colours the patch letters otherwise", "patch letters A B C, corners A B C",
                          letters + "/ " + reopened + "(closed window / new window)");
        compareWindows ("reopened after the action", closing, snapshotOf (rig.window()), findings);
    }
}

void runReopen (std::uint64_t seed, Start start)
{
    Rig rig (seed, start);
    RunLog log { seed, start, {} };
    Findings findings (40);
    rig.openWindow();
    UserActions actions (rig, seed);

    for (int segment = 0; segment < segments; ++segment)
    {
        for (int k = 0; k < actionsPerSegment; ++k)
            log.actions.push_back (actions.runOne());
        log.actions.push_back ("-- walk, close, reopen, walk again, second instance --");
        findings.at ((int) log.actions.size());

        const auto walked = walk (rig.window(), rig.processor());
        const auto closing = snapshotOf (rig.window());
        const auto parametersBefore = parameterValues (rig.processor());
        rig.closeWindow();
        rig.openWindow();
        if (parameterValues (rig.processor()) != parametersBefore)
            findings.add ("reopening changed parameters", "parameters", "");
        compareWindows ("reopened window", closing, snapshotOf (rig.window()), findings);
        const auto walkedAgain = walk (rig.window(), rig.processor());
        for (size_t i = 0; i < walked.size() && i < walkedAgain.size(); ++i)
            compareWindows (walked[i].name, walked[i].shown, walkedAgain[i].shown, findings);

        auto second = rig.restoredCopy();
        second->setPlayHead (&rig.playHead);
        {
            auto secondWindow = std::unique_ptr<TarvelinProcessorEditor> (dynamic_cast<TarvelinProcessorEditor*> (second->createEditor()));
            secondWindow->stopTimerTicks();
            testsupport::deliverQueuedMessages();
            paintWindow (*secondWindow);
            const auto walkedSecond = walk (*secondWindow, *second);
            for (size_t i = 0; i < walkedAgain.size() && i < walkedSecond.size(); ++i)
                for (const auto& d : listDifferences (*secondWindow, walkedAgain[i].shown, walkedSecond[i].shown))
                    if (secondInstanceMustMatch (d.what))
                        findings.add ("second instance shows other lists: " + familyOf (d.what), walkedAgain[i].name + " " + d.what, d.values + " (first / second instance)");
        }
        testsupport::deliverQueuedMessages();

        log.actions.push_back ("-- reopen after every action --");
        reopenAfterEveryAction (rig, actions, log, findings);
    }
    if (! findings.empty())
        ADD_FAILURE() << findings.text() << log.text();
}
} // namespace

TEST (WholeEditor, Reopen)
{
    forEachRun (1, runReopen);
}
