// The rhythm pad of the pattern-match page: its drawing in the paint pass, and the pointer that
// draws on it. A press leaves a pending click that the next paint takes (or the first drag, so a
// quick stroke loses nothing); a drag then gives every cell it crosses the clicked cell's state.
#include "PluginProcessor.h"

#include "patterns/RhythmPad.h"

namespace pad = tarvelin::patterns;

void TarvelinProcessorEditor::paintRhythmPad (juce::Graphics& g)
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
void TarvelinProcessorEditor::takeRhythmPadClick()
{
    if (! state.Current_RhythmPad_Mouse_Down)
        return;
    const int loopSteps = pad::drawnLoopSteps (combo ("masterLoopCombo").getSelectedId());
    const auto step = pad::rhythmPadStepAt (state.Current_RhythmPad_Mouse_X, state.Current_RhythmPad_Mouse_Y);
    if (! step || *step >= loopSteps)
        return;

    state.RhythmPad_Stroke_Value = pad::togglePadStep (state.PatternToMatch_Original, state.PatternToMatch_Remainder, *step);
    state.Current_RhythmPad_Mouse_Down = false;
    state.New_Custom_Pattern = true;
    Convert_FROM_Binary();
}

void TarvelinProcessorEditor::rhythmPadPointerMoved (int x, int y)
{
    if (! state.page_7)
        return;
    state.Current_RhythmPad_Mouse_X = x;
    state.Current_RhythmPad_Mouse_Y = y;
}

void TarvelinProcessorEditor::rhythmPadPressed (int x, int y)
{
    if (! state.page_7)
        return;
    state.Current_RhythmPad_Mouse_X = x;
    state.Current_RhythmPad_Mouse_Y = y;
    state.Current_RhythmPad_Mouse_Down = true;
    state.RhythmPad_Stroke_Active = true;
    state.RhythmPad_Stroke_Value = -1;
}

void TarvelinProcessorEditor::rhythmPadDragged (int x, int y)
{
    if (! state.page_7)
        return;
    if (! state.RhythmPad_Stroke_Active)
    {
        state.Current_RhythmPad_Mouse_Down = false;
        return;
    }

    // The press's own cell first, then the drag's: a click drawn before any paint still counts.
    takeRhythmPadClick();
    state.Current_RhythmPad_Mouse_Down = false;
    state.Current_RhythmPad_Mouse_X = x;
    state.Current_RhythmPad_Mouse_Y = y;
    repaint();

    const int loopSteps = pad::drawnLoopSteps (combo ("masterLoopCombo").getSelectedId());
    const auto step = pad::rhythmPadStepAt (x, y);
    if (! step || *step >= loopSteps)
        return;

    // A stroke that began off the cells takes its state from the first cell it reaches.
    auto& pattern = state.PatternToMatch_Original;
    if (state.RhythmPad_Stroke_Value < 0)
        state.RhythmPad_Stroke_Value = pattern[(size_t) *step] != 0 ? 0 : 1;
    if (pad::paintPadStep (pattern, state.PatternToMatch_Remainder, *step, state.RhythmPad_Stroke_Value))
    {
        state.New_Custom_Pattern = true;
        Convert_FROM_Binary();
    }
}

void TarvelinProcessorEditor::rhythmPadReleased()
{
    if (! state.page_7)
        return;
    state.Current_RhythmPad_Mouse_Down = false;
    state.RhythmPad_Stroke_Active = false;
    state.RhythmPad_Stroke_Value = -1;
}
