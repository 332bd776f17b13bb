// The rhythm pad of the pattern-match page: its drawing in the paint pass, and the pointer on it.
// A press leaves a pending click that the next paint takes; a drag ends the click, taking it
// first if no paint has yet, so a press that wobbles before the next frame still counts.
#include "editor/patternmatch/PatternMatchPage.h"

#include "patterns/RhythmPad.h"

namespace pad = tarvelin::patterns;

using tarvelin::editor::PatternMatchPage;

void PatternMatchPage::paintRhythmPad (juce::Graphics& g)
{
    const int loopSteps = pad::drawnLoopSteps (combo ("masterLoopCombo").getSelectedId());
    takeRhythmPadClick();

    const auto pointedAt = pad::rhythmPadStepAt (state.Current_RhythmPad_Mouse_X, state.Current_RhythmPad_Mouse_Y);
    for (int step = 0; step < pad::drawnPatternSteps; ++step)
    {
        const bool insideLoop = step < loopSteps;
        const auto look = pad::rhythmPadCellLook (insideLoop, state.PatternToMatch_Original[(size_t) step],
                                                  state.PatternToMatch_Remainder[(size_t) step],
                                                  insideLoop && pointedAt == step);
        const auto cell = pad::rhythmPadCellBounds (step);
        g.setColour (juce::Colour (pad::rhythmPadColour (look)));
        g.fillRect (cell.x, cell.y, cell.width, cell.height);
    }
}

// The pending click toggles the step under the press, once, if that step lies inside the loop;
// a press anywhere else stays pending until the stroke moves or ends.
void PatternMatchPage::takeRhythmPadClick()
{
    if (! state.Current_RhythmPad_Mouse_Down)
        return;
    const int loopSteps = pad::drawnLoopSteps (combo ("masterLoopCombo").getSelectedId());
    const auto step = pad::rhythmPadStepAt (state.Current_RhythmPad_Mouse_X, state.Current_RhythmPad_Mouse_Y);
    if (! step || *step >= loopSteps)
        return;

    pad::togglePadStep (state.PatternToMatch_Original, state.PatternToMatch_Remainder, *step);
    state.Current_RhythmPad_Mouse_Down = false;
    state.New_Custom_Pattern = true;
    Convert_FROM_Binary();
}

void PatternMatchPage::rhythmPadPointerMoved (int x, int y)
{
    if (! state.page_7)
        return;
    state.Current_RhythmPad_Mouse_X = x;
    state.Current_RhythmPad_Mouse_Y = y;
}

void PatternMatchPage::rhythmPadPressed (int x, int y)
{
    if (! state.page_7)
        return;
    state.Current_RhythmPad_Mouse_X = x;
    state.Current_RhythmPad_Mouse_Y = y;
    state.Current_RhythmPad_Mouse_Down = true;
}

// A drag draws nothing and moves no recorded position: it only ends the press's click.
void PatternMatchPage::rhythmPadDragged (int, int)
{
    if (! state.page_7)
        return;
    if (state.Current_RhythmPad_Mouse_Down)
    {
        takeRhythmPadClick();
        state.Current_RhythmPad_Mouse_Down = false;
        repaint();
    }
}

void PatternMatchPage::rhythmPadReleased()
{
    if (! state.page_7)
        return;
    state.Current_RhythmPad_Mouse_Down = false;
}

void PatternMatchPage::pointerMoved (int x, int y) { rhythmPadPointerMoved (x, y); }
void PatternMatchPage::pointerPressed (int x, int y) { rhythmPadPressed (x, y); }
void PatternMatchPage::pointerDragged (int x, int y) { rhythmPadDragged (x, y); }
void PatternMatchPage::pointerReleased (int, int) { rhythmPadReleased(); }
