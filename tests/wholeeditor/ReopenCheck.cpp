// Reopen: a window is built from the instance. After a random run the window is walked through
// every page and the step page's views, closed, and a new one is built: it must show what the
// closed one showed, control by control, and the same walk must show the same on every page and
// view. A second instance restored from the first's state, over the same preset folder, must
// show the same lists.
#include "CheckFindings.h"
#include "ControlSnapshot.h"
#include "UserActions.h"
#include "WholeEditorRig.h"

#include "support/PageSelection.h"
#include "support/QueuedMessages.h"

#include <gtest/gtest.h>

#include <cctype>

namespace
{
using namespace wholeeditor;

constexpr int segments = 2;
constexpr int actionsPerSegment = 90;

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
    }
    if (! findings.empty())
        ADD_FAILURE() << findings.text() << log.text();
}
} // namespace

TEST (WholeEditor, Reopen)
{
    forEachRun (1, runReopen);
}
