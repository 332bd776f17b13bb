/*
 * Drives the whole-editor rig with random, user-like actions drawn from one seeded generator, and
 * each action returns a line of text for the run log. runOne rolls a number below 100 and picks
 * one of these by weighted bands: clicking a reachable control, a tab, host automation, transport
 * moves, playing blocks, presses on the morph pad, rhythm pad or vector map, pitch strokes,
 * pattern drawing, preset commands, or a bare tick or paint. An action that needs a page first
 * shows it through showPage and puts that step at the front of its log. Clicks, list choices,
 * typing, host automation and mouse gestures call rig.deliver afterwards, and most actions end
 * with rig.paint. Mouse gestures are built as a move, a down, some drag steps, an optional paint
 * and then an up on the window itself.
 */
#include "UserActions.h"

#include "editor/ControlTable.h"
#include "patterns/RhythmPad.h"
#include "patterns/VectorMapCells.h"
#include "support/PageSelection.h"

#include <cmath>
#include <sstream>

namespace wholeeditor
{
namespace
{
using tarvelin::editor::ControlKind;
using tarvelin::editor::controlTable;

// Builds a left-button event from the main mouse source with force 1, one click, and the current
// time as both event time and press time; `at` and `down` are in the coordinates of `on`, and
// `dragged` marks a mouse that moved since the press.
juce::MouseEvent mouseEvent (juce::Component& on, juce::Point<float> at, juce::Point<float> down, bool dragged)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (source, at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f,
                             0.0f, &on, &on, now, down, now, 1, dragged);
}

std::string point (int x, int y)
{
    return "(" + std::to_string (x) + ", " + std::to_string (y) + ")";
}

// The four preset families; the rows of presetButtons follow this order, with save, load and
// delete in the columns, and presetCommand uses one family index for both arrays.
const char* const presetLists[] = { "PresetsCombo", "OrbellePresetsCombo", "SubsetSequencerPresetsCombo", "PatternMatchPresetsCombo" };
const char* const presetButtons[][3] = {
    { "Preset_SaveButton", "Preset_LoadButton", "Preset_DeleteButton" },
    { "Orbelle_SaveButton", "Orbelle_LoadButton", "Orbelle_DeleteButton" },
    { "SubsetSequencer_SaveButton", "SubsetSequencer_LoadButton", "SubsetSequencer_DeleteButton" },
    { "PatternMatch_SaveButton", "PatternMatch_LoadButton", "PatternMatch_DeleteButton" },
};
// Names typed into the name box before a save.
const char* const presetNames[] = { "Alpha", "Beta", "Gamma", "Delta" };
// Toggles that changeDriveMode clicks on the settings page.
const char* const driveModeToggles[] = { "MorphModeButton", "ExpertModeButton", "midiControl13Button", "midiControl14Button",
                                         "midiControl11Button", "midiControl17Button", "Arpeggiator_1Button", "Arpeggiator_2Button" };
} // namespace

// The generator state depends only on the seed, so two runs with the same seed draw the same
// actions; the Rig is held by reference and must outlive this object.
UserActions::UserActions (Rig& r, std::uint64_t seed) : rig (r), random (seed * 0x9E3779B97F4A7C15ull + 1u) {}

std::string UserActions::runOne()
{
    // Bands out of 100: 0–33 control click, 34–43 tab, 44–55 automation, 56–60 transport, 61–74
    // play, 75–79 morph pad, 80–84 rhythm pad, 85–88 vector map, 89–91 pitch stroke, 92–94
    // drawing, 95–98 preset command (or play when presetCommands is off), and 99 splits evenly
    // between a timer tick and a paint.
    const int roll = below (100);
    if (roll < 34) return clickSomeControl();
    if (roll < 44) return clickTab();
    if (roll < 56) return automateParameter();
    if (roll < 61) return moveTransport();
    if (roll < 75) return playAWhile();
    if (roll < 80) return pressMorphPad();
    if (roll < 85) return pressRhythmPad();
    if (roll < 89) return pressVectorMap();
    if (roll < 92) return strokePitches();
    if (roll < 95) return drawPattern();
    if (roll < 99) return presetCommands ? presetCommand() : playAWhile();
    if (below (2) == 0)
    {
        rig.tick();
        return "timer tick";
    }
    rig.paint();
    return "paint";
}

//==============================================================================
std::string UserActions::clickSomeControl()
{
    auto& window = rig.window();
    const juce::Rectangle<int> screen (0, 0, window.getWidth(), window.getHeight());
    // A control is reachable when it has an add position, is not a label or text editor, is
    // visible and enabled, and has non-empty bounds that overlap the window rectangle.
    std::vector<int> reachable;
    const auto& table = controlTable();
    for (int i = 0; i < (int) table.size(); ++i)
    {
        const auto kind = table[(size_t) i].kind;
        if (table[(size_t) i].addPosition < 0 || kind == ControlKind::label || kind == ControlKind::textEditor)
            continue;
        auto& c = window.controls.component (i);
        if (c.isVisible() && c.isEnabled() && ! c.getBounds().isEmpty() && screen.intersects (c.getBounds()))
            reachable.push_back (i);
    }
    if (reachable.empty())
        return "no control to click";

    // Each reachable control is equally likely.
    const int index = reachable[(size_t) below ((int) reachable.size())];
    const auto& spec = table[(size_t) index];
    auto& c = window.controls.component (index);
    switch (spec.kind)
    {
        case ControlKind::toggleButton:
        case ControlKind::textButton:
            return clickButton (spec.name);
        case ControlKind::comboBox:
        {
            auto& list = static_cast<juce::ComboBox&> (c);
            if (list.getNumItems() == 0)
                return "list " + spec.name + " has no items";
            // The item is drawn by position, so every item is equally likely whatever its id.
            return chooseItem (spec.name, list.getItemId (below (list.getNumItems())));
        }
        case ControlKind::slider:
        {
            auto& s = static_cast<juce::Slider&> (c);
            const bool vertical = s.isVertical();
            const float length = (float) (vertical ? s.getHeight() : s.getWidth());
            // Press and release are each drawn from 0 to the slider's length inclusive, along the
            // middle of its thickness; e.g. a horizontal slider 120 px wide gets x in 0..120 at y
            // = height / 2.
            const float from = (float) below ((int) length + 1), to = (float) below ((int) length + 1);
            const auto across = (float) (vertical ? s.getWidth() : s.getHeight()) / 2.0f;
            const juce::Point<float> down = vertical ? juce::Point<float> (across, from) : juce::Point<float> (from, across);
            const juce::Point<float> up = vertical ? juce::Point<float> (across, to) : juce::Point<float> (to, across);
            // The press, a midway drag, a drag to the end and the release follow each other; the
            // release counts as dragged even when from equals to.
            s.mouseDown (mouseEvent (s, down, down, false));
            s.mouseDrag (mouseEvent (s, (down + up) / 2.0f, down, true));
            s.mouseDrag (mouseEvent (s, up, down, true));
            s.mouseUp (mouseEvent (s, up, down, true));
            rig.deliver();
            std::ostringstream log;
            // The logged value is read after rig.deliver has run.
            log << "drag " << spec.name << " from " << from << " to " << to << " px: " << s.getValue();
            return log.str();
        }
        case ControlKind::label:
        case ControlKind::textEditor:
            break;
    }
    return "nothing";
}

std::string UserActions::clickButton (const std::string& name)
{
    auto& b = rig.window().button (name);
    b.triggerClick();
    rig.deliver();
    // The toggle state is read after rig.deliver, so the log shows the state that the click left.
    return "click " + name + (b.getToggleState() ? " (on)" : " (off)");
}

std::string UserActions::chooseItem (const std::string& name, int itemId)
{
    auto& list = rig.window().combo (name);
    // What a choice in the list's pop-up does.
    list.setSelectedId (itemId);
    rig.deliver();
    // indexOfItemId gives -1 for an id the list lacks, and the item text logged for it is then
    // empty.
    return "choose " + name + " item " + std::to_string (itemId) + " \"" + list.getItemText (list.indexOfItemId (itemId)).toStdString() + "\"";
}

std::string UserActions::typeName (const std::string& name)
{
    // The true argument sends the change notification, so listeners react as they would to typing.
    rig.window().textEditor ("PresetNameEditor").setText (name, true);
    rig.deliver();
    return "type \"" + name + "\" in the name box";
}

std::string UserActions::showPage (int page)
{
    testsupport::selectPage (rig.window(), rig.processor(), page);
    rig.paint();
    return "show page " + std::to_string (page);
}

std::string UserActions::clickTab()
{
    // The settings page (4) has no tab, so no user reaches its controls.
    static const int pages[] = { 0, 1, 2, 3, 5, 6, 7 };
    // One of the seven tabbed pages, each equally likely.
    return showPage (pages[below ((int) std::size (pages))]);
}

//==============================================================================
std::string UserActions::automateParameter()
{
    auto& p = rig.processor();
    const int index = below (tarvelin::numParameters);
    // Every index below numParameters must be a RangedAudioParameter, because the result is used
    // without a null check.
    auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p.getParameters()[index]);
    float normalised = std::uniform_real_distribution<float> (0.0f, 1.0f) (random);
    // One automation in three snaps to exactly 0 or 1, so the ends of each range come up often.
    if (below (3) == 0)
        normalised = (float) below (2);
    parameter->setValueNotifyingHost (normalised);
    rig.deliver();
    std::ostringstream log;
    log << "host sets " << tarvelin::parameterTable()[(size_t) index].id << " to " << parameter->convertFrom0to1 (normalised)
        << " (normalised " << normalised << ")";
    return log.str();
}

std::string UserActions::moveTransport()
{
    // These cases only set fields of the rig's play head; no deliver or paint follows here.
    auto& head = rig.playHead;
    std::ostringstream log;
    switch (below (5))
    {
        case 0:
            head.ppq = std::uniform_real_distribution<double> (0.0, 256.0) (random);
            log << "transport jumps to beat " << head.ppq;
            break;
        case 1:
            head.playing = false;
            log << "transport stops";
            break;
        case 2:
            head.playing = true;
            log << "transport plays";
            break;
        case 3:
            // Whole tempos from 60 to 240 bpm.
            head.bpm = 60.0 + below (181);
            log << "tempo " << head.bpm;
            break;
        default:
            head.ppq = 0.0;
            head.playing = true;
            log << "transport plays from the start";
            break;
    }
    return log.str();
}

std::string UserActions::playAWhile()
{
    // Plays 1 to 10 rounds of 1 to 8 blocks each (1 to 80 blocks in all), with one tick and one
    // paint after each round.
    const int rounds = 1 + below (10);
    int blocks = 0;
    for (int round = 0; round < rounds; ++round)
    {
        const int n = 1 + below (8);
        blocks += n;
        rig.play (n);
        rig.tick();
        rig.paint();
    }
    return "play " + std::to_string (blocks) + " blocks with " + std::to_string (rounds) + " ticks and paints";
}

//==============================================================================
void UserActions::mouseOnWindow (int downX, int downY, int upX, int upY, int dragSteps, bool paintBeforeRelease)
{
    auto& window = rig.window();
    const juce::Point<float> down ((float) downX, (float) downY), up ((float) upX, (float) upY);
    // The move comes before the press so hover state matches the press point; with n drag steps
    // the points are spaced evenly, e.g. from (0, 0) to (30, 0) in 3 steps gives x = 10, 20, 30,
    // and with 0 steps the release is not dragged.
    window.mouseMove (mouseEvent (window, down, down, false));
    window.mouseDown (mouseEvent (window, down, down, false));
    for (int k = 1; k <= dragSteps; ++k)
        window.mouseDrag (mouseEvent (window, down + (up - down) * ((float) k / (float) dragSteps), down, true));
    // Painting while the button is held shows the window mid-gesture.
    if (paintBeforeRelease)
        rig.paint();
    window.mouseUp (mouseEvent (window, up, down, dragSteps > 0));
    rig.deliver();
    rig.paint();
}

std::string UserActions::pressMorphPad()
{
    std::string log;
    // Page 0 is shown when it is not current, and also one time in four when it already is.
    if (rig.processor().getEditorState().currentPage() != 0 || below (4) == 0)
        log = showPage (0) + "; ";
    const auto& s = rig.processor().getEditorState();
    const float cx[] = { s.T1_x1, s.T1_x2, s.T1_x3 }, cy[] = { s.T1_y1, s.T1_y2, s.T1_y3 };
    // Barycentric weights a, b and c sum to 1 with none negative, so the point lies in the
    // triangle of the three corners; e.g. a = 0.5, b = 0.25, c = 0.25, and each coordinate is then
    // truncated to an int.
    auto inside = [&] {
        const float a = (float) below (101) / 100.0f, b = (float) below (101) / 100.0f * (1.0f - a), c = 1.0f - a - b;
        return juce::Point<int> ((int) (a * cx[0] + b * cx[1] + c * cx[2]), (int) (a * cy[0] + b * cy[1] + c * cy[2]));
    };
    juce::Point<int> down;
    const int corner = below (3);
    switch (below (5))
    {
        case 0: // the ring around a corner: stores the patch there
        {
            // The ring radius is a quarter of radi_8 + radi_9, and the whole-degree angle is
            // converted to radians.
            const float r = (float) (s.radi_8 + s.radi_9) / 4.0f, angle = (float) below (360) * 0.0174533f;
            down = { (int) (cx[corner] + r * std::cos (angle)), (int) (cy[corner] + r * std::sin (angle)) };
            break;
        }
        case 1: down = { (int) cx[corner], (int) cy[corner] }; break; // the corner's dot: recalls it
        case 2: // the patch circles at the bottom left
        {
            const int x[] = { s.Save_R1_x, s.Save_R2_x, s.Save_R3_x }, y[] = { s.Save_R1_y, s.Save_R2_y, s.Save_R3_y };
            down = { x[corner], y[corner] };
            break;
        }
        default: down = inside(); break;
    }
    // Half the presses drag to another point inside the triangle in 1 to 5 steps, and half of all
    // presses paint before release.
    const bool drags = below (2) == 0;
    const auto up = drags ? inside() : down;
    mouseOnWindow (down.x, down.y, up.x, up.y, drags ? 1 + below (5) : 0, below (2) == 0);
    return log + "morph pad press at " + point (down.x, down.y) + ", release at " + point (up.x, up.y);
}

std::string UserActions::pressRhythmPad()
{
    std::string log;
    if (rig.processor().getEditorState().currentPage() != 7)
        log = showPage (7) + "; ";
    namespace pad = tarvelin::patterns;
    // Cells run from 0 to drawnPatternSteps - 1 and the press lands on a cell's centre; one press
    // in four strokes to another cell in 3 steps, and three in four paint before release.
    const int from = below (pad::drawnPatternSteps);
    const bool stroke = below (4) == 0;
    const int to = stroke ? below (pad::drawnPatternSteps) : from;
    const auto a = pad::rhythmPadCellBounds (from), b = pad::rhythmPadCellBounds (to);
    mouseOnWindow (a.x + a.width / 2, a.y + a.height / 2, b.x + b.width / 2, b.y + b.height / 2, stroke ? 3 : 0, below (4) != 0);
    return log + "rhythm pad press on step " + std::to_string (from) + (stroke ? ", drag to step " + std::to_string (to) : "");
}

std::string UserActions::pressVectorMap()
{
    std::string log;
    if (rig.processor().getEditorState().currentPage() != 5)
        log = showPage (5) + "; ";
    namespace map = tarvelin::patterns;
    // Picks a beats row from mapFirstBeats to mapLastBeats and a steps column from 1 to beats - 1,
    // then presses 4 px inside that cell without dragging.
    const int beats = map::mapFirstBeats + below (map::mapLastBeats - map::mapFirstBeats + 1);
    const int steps = 1 + below (beats - 1);
    const int x = map::mapOriginX + map::mapCellPitch * steps + 4, y = map::mapOriginY + map::mapCellPitch * beats + 4;
    mouseOnWindow (x, y, x, y, 0, true);
    return log + "vector map press on E(" + std::to_string (beats) + ", " + std::to_string (steps) + ")";
}

std::string UserActions::strokePitches()
{
    std::string log;
    if (rig.processor().getEditorState().currentPage() != 2)
        log = showPage (2) + "; ";
    auto& window = rig.window();
    // The stroke runs between two of the 21 pitch sliders at random heights within them; 2 + |to -
    // from| drag steps give at least one step per slider crossed, e.g. 6 steps from slider 3 to 7.
    const int from = 1 + below (21), to = 1 + below (21);
    const auto a = window.controls.midiPitchSlider (from).getBounds(), b = window.controls.midiPitchSlider (to).getBounds();
    const int y0 = a.getY() + below (std::max (1, a.getHeight())), y1 = b.getY() + below (std::max (1, b.getHeight()));
    mouseOnWindow (a.getCentreX(), y0, b.getCentreX(), y1, 2 + std::abs (to - from), false);
    return log + "pitch stroke from step " + std::to_string (from) + " " + point (a.getCentreX(), y0) + " to step "
           + std::to_string (to) + " " + point (b.getCentreX(), y1);
}

// A short session on the pattern-match page: the drawn pattern on, a few cells drawn, and
// sometimes another master loop.
std::string UserActions::drawPattern()
{
    std::string log;
    if (rig.processor().getEditorState().currentPage() != 7)
        log = showPage (7) + "; ";
    // The drawn pattern is switched on first so the cells drawn next are played.
    if (! rig.processor().getEditorState().User_Pattern_Active)
        log += clickButton ("Custom_PatternButton") + "; ";
    // below (4) gives 0..3, so the loop makes 1 to 4 pad presses.
    for (int k = below (4); k >= 0; --k)
        log += pressRhythmPad() + "; ";
    if (below (2) == 0)
        log += chooseItem ("masterLoopCombo", 1 + below (97));
    return log;
}

std::string UserActions::presetCommand()
{
    std::string log;
    if (rig.processor().getEditorState().currentPage() != 6)
        log = showPage (6) + "; ";
    // One family index selects both the list and its row of buttons.
    const int family = below (4);
    auto& list = rig.window().combo (presetLists[family]);
    switch (below (4))
    {
        case 0:
            log += typeName (presetNames[below (4)]) + "; ";
            log += clickButton (presetButtons[family][0]);
            break;
        case 1:
        case 2:
            if (list.getNumItems() > 0)
                log += chooseItem (presetLists[family], list.getItemId (below (list.getNumItems()))) + "; ";
            // below (4) / 3 is 0 for 0..2 and 1 for 3, so this clicks load three times in four and
            // delete once in four.
            log += clickButton (presetButtons[family][1 + below (4) / 3]);
            break;
        default:
            if (list.getNumItems() > 0)
                log += chooseItem (presetLists[family], list.getItemId (below (list.getNumItems())));
            break;
    }
    rig.paint();
    // The name box is read after the paint, so the log shows what the command left in it.
    return log + " -> name box \"" + rig.window().textEditor ("PresetNameEditor").getText().toStdString() + "\"";
}

std::string UserActions::changeDriveMode()
{
    // Page 4 is the settings page, which clickTab never shows.
    std::string log = showPage (4) + "; ";
    log += clickButton (driveModeToggles[below ((int) std::size (driveModeToggles))]);
    rig.paint();
    // Half the time the action goes on to page 0, 1 or 2 and clicks Animate there.
    if (below (2) == 0)
    {
        // Back to a page that shows "Animate".
        log += "; " + showPage (below (3)) + "; ";
        log += clickButton ("AnimationButton");
        rig.paint();
    }
    return log;
}
} // namespace wholeeditor
