// The morph page's drawing and pointer input: the patch circles (a press on the ring arms a
// store, a second one confirms it; the dot recalls), the morph triangle with its indicator, and
// the first-run placing of both.
#include "editor/morph/PatchesAndMorphing.h"

#include "morph/MorphPad.h"

#include <cmath>

namespace
{
const juce::Colour background (0xff323e55);

// Codes held in Button_Armed and Button_Selection, with zero meaning none: patch k (0 for A) is
// recallA + k or storeA + k, so 22 recalls B and 43 stores C, and the two ranges 21–23 and 41–43
// never overlap.
enum Code { recallA = 21, storeA = 41 };

struct Circle
{
    float x, y;
};

// Fills a circle of the given diameter around c. With wholePixels the centre is truncated before
// the integer half diameter is subtracted: diameter 15 at x 10.6 gives r 7 and left 3, while
// without it left is 3.6.
void disc (juce::Graphics& g, Circle c, int diameter, juce::Colour colour, bool wholePixels)
{
    const int r = diameter / 2;
    const float left = wholePixels ? (float) ((int) c.x - r) : c.x - (float) r;
    const float top = wholePixels ? (float) ((int) c.y - r) : c.y - (float) r;
    juce::Path p;
    p.addEllipse (left, top, (float) diameter, (float) diameter);
    g.setColour (colour);
    g.fillPath (p);
}

float distance (float x, float y, Circle c)
{
    return std::sqrt ((x - c.x) * (x - c.x) + (y - c.y) * (y - c.y));
}

// Arms a code, or confirms it when it is already armed.
void toggleCode (tarvelin::EditorState& s, int code)
{
    // The first press on a code only arms it and clears any selection. A second press on the same
    // code moves it to Button_Selection and disarms: for store B, Armed goes 42 then 0, and
    // Selection goes 0 then 42. A press on another code re-arms instead.
    if (s.Button_Armed == code)
    {
        s.Button_Armed = 0;
        s.Button_Selection = code;
    }
    else
    {
        s.Button_Armed = code;
        s.Button_Selection = 0;
    }
}
} // namespace

// Circles A, B, C in one placement, layer by layer; `drawn[k]` leaves a patch out of the row.
static void paintCircles (juce::Graphics& g, tarvelin::EditorState& s, const Circle (&at)[3], const bool (&drawn)[3],
                          bool wholePixels, bool withTriangle)
{
    const bool selected[3] = { s.Button_1_Selected, s.Button_2_Selected, s.Button_3_Selected };
    // Pointers, because the dot pass below writes each patch's blank flag back into the state
    // while it paints.
    bool* blank[3] = { &s.Button_1_Blank, &s.Button_2_Blank, &s.Button_3_Blank };
    // Layer one is the outer ring, white while that patch's store code is armed and orange
    // otherwise.
    for (int k = 0; k < 3; ++k)
        if (drawn[k])
            disc (g, at[k], s.radi_8, juce::Colour (s.Button_Armed == storeA + k ? 0xffffffff : 0xffff9933), wholePixels);
    // Punching a background disc of radi_9 into each ring leaves a band (radi_8 - radi_9) / 2
    // wide, the band that morphPagePressed treats as the store area.
    for (int k = 0; k < 3; ++k)
        if (drawn[k])
            disc (g, at[k], s.radi_9, background, wholePixels);
    // The triangle is drawn after the holes and before the dots, so it covers the rings' inner
    // parts while the dots stay on top. It always joins all three points, whatever `drawn` says.
    if (withTriangle)
    {
        juce::Path triangle;
        triangle.addTriangle (at[0].x, at[0].y, at[1].x, at[1].y, at[2].x, at[2].y);
        g.setColour (juce::Colour (0xffd1d0d2));
        g.fillPath (triangle);
        g.setColour (juce::Colour (0xff888888));
        for (int k = 0; k < 3; ++k)
            g.drawLine (at[k].x, at[k].y, at[(k + 1) % 3].x, at[(k + 1) % 3].y, 1.0f);
    }
    for (int k = 0; k < 3; ++k)
        if (drawn[k])
        {
            // A dot is white while its recall code is armed or its patch is selected. Painting
            // stores the result in Button_N_Blank, so the flag reflects the last paint.
            const bool white = s.Button_Armed == recallA + k || selected[k];
            *blank[k] = ! white;
            disc (g, at[k], s.radi_10, juce::Colour (white ? 0xffffffff : 0xffd1d0d2), wholePixels);
        }
    // A blank dot gets a background centre of radi_11, so it reads as a hollow ring, while a white
    // dot stays filled.
    for (int k = 0; k < 3; ++k)
        if (drawn[k] && *blank[k])
            disc (g, at[k], s.radi_11, background, wholePixels);
}

using tarvelin::editor::PatchesAndMorphing;
using tarvelin::editor::Shown;

// The triangle letters are hidden on every paint and shown again only by the triangle view in
// paintPatchCircles, so the order here keeps them off in every other view. The indicator is
// painted last, above the circles.
void PatchesAndMorphing::paintMorphPage (juce::Graphics& g)
{
    // Each lock toggle sets its caption to white "Locked" or grey "Lock".
    for (const auto& [lock, caption] : { std::pair { "Lock_Morph_XButton", "Lock_Morph_XLabel" },
                                         std::pair { "Lock_Morph_YButton", "Lock_Morph_YLabel" } })
    {
        const bool locked = button (lock).getToggleState();
        label (caption).setColour (juce::Label::textColourId, juce::Colour (locked ? 0xffffffff : 0xffd1d0d2));
        label (caption).setText (locked ? "Locked" : "Lock", juce::dontSendNotification);
    }
    for (const char* letter : { "TriangleALabel", "TriangleBLabel", "TriangleCLabel" })
        label (letter).setVisible (false);
    paintPatchCircles (g);
    paintMorphIndicator (g);
}

void PatchesAndMorphing::paintPatchCircles (juce::Graphics& g)
{
    auto& s = state;
    auto isOn = [this] (const char* name) { return button (name).getToggleState(); };
    const bool triangleView = s.page_0 && isOn ("Morph_3DButton");
    const bool abToggles = isOn ("MSlider_1Button") || isOn ("MSlider_2Button");

    if (triangleView)
    {
        for (const char* letter : { "PatchALabel", "PatchBLabel", "PatchCLabel" })
            label (letter).setVisible (false);
    }
    else
    {
        // A and B are always drawn in the row. C is left out while either A/B end toggle is on, or
        // while the morph page is in 2D mode.
        const bool withC = ! abToggles && ! (s.page_0 && isOn ("Morph_2DButton"));
        label ("PatchALabel").setVisible (true);
        label ("PatchBLabel").setVisible (true);
        label ("PatchCLabel").setVisible (withC);
        // The row takes its positions from integer fields and is drawn in whole pixels, unlike the
        // triangle corners.
        const Circle row[3] = { { (float) s.Save_R1_x, (float) s.Save_R1_y }, { (float) s.Save_R2_x, (float) s.Save_R2_y },
                                { (float) s.Save_R3_x, (float) s.Save_R3_y } };
        const bool drawn[3] = { true, true, withC };
        paintCircles (g, s, row, drawn, true, false);
    }

    // Everything below applies only on the morph page.
    if (! s.page_0)
        return;

    // Shows or hides every control whose spec is marked abSequence, visiting them in addOrder.
    auto showSegmentSequence = [this] (bool shown) {
        for (const int index : tarvelin::editor::addOrder())
            if (controls.spec (index).shown == Shown::abSequence)
                controls.component (index).setVisible (shown);
    };
    if (triangleView)
    {
        showSegmentSequence (false);
        for (const char* letter : { "TriangleALabel", "TriangleBLabel", "TriangleCLabel" })
            label (letter).setVisible (true);
        // The corners are floats and are drawn at fractional positions.
        const Circle corners[3] = { { s.T1_x1, s.T1_y1 }, { s.T1_x2, s.T1_y2 }, { s.T1_x3, s.T1_y3 } };
        const bool drawn[3] = { true, true, true };
        paintCircles (g, s, corners, drawn, false, true);

        // A selected corner pulls the indicator onto it and shows its patch.
        if (s.currentX_i == 0.0f && s.currentY_i == 0.0f && s.Reset_Indicator_1 >= 1 && s.Reset_Indicator_1 <= 3)
        {
            // Reset_Indicator_1 numbers the corners from 1, so a value of 2 puts the indicator on
            // corners[1], patch B. The new position is no longer (0, 0), so this block does not
            // repeat at the next paint unless the corner itself lies at (0, 0).
            const int k = s.Reset_Indicator_1;
            s.currentX_i = corners[k - 1].x;
            s.currentY_i = corners[k - 1].y;
            // The animation is switched off through its bound parameter before the recall.
            if (isOn ("AnimationButton"))
                setBoundToggle (button ("AnimationButton"), false);
            recallPatch (k);
            // Indicator_Moving morphs only while Orbelle_Solo is false, so setting it here keeps
            // pad moves from morphing over the recalled patch.
            s.Orbelle_Solo = true;
        }
    }
    else if (isOn ("Morph_2DButton"))
    {
        // With neither mode on, the sequence controls keep whatever visibility they had.
        showSegmentSequence (true);
    }
}

void PatchesAndMorphing::paintMorphIndicator (juce::Graphics& g)
{
    auto& s = state;
    if (! s.page_0)
        return;
    int marked = 0;
    // While the first A/B end toggle is on, the indicator is shown only at the slider's ends: 0
    // puts it on corner A, 100 on corner B, and any value between returns without drawing.
    if (button ("MSlider_1Button").getToggleState())
    {
        const double ab = slider ("Sequencer_Morph_ABSlider").getValue();
        if (ab == 0.0)
        {
            s.currentX_i = s.T1_x1;
            s.currentY_i = s.T1_y1;
            marked = 1;
        }
        else if (ab == 100.0)
        {
            s.currentX_i = s.T1_x2;
            s.currentY_i = s.T1_y2;
            marked = 2;
        }
        else
        {
            return;
        }
    }
    if (! button ("Morph_3DButton").getToggleState())
        return;

    // Exact float comparison: the indicator is white only when it sits exactly on a corner, and
    // blue otherwise.
    auto onCorner = [&] (float x, float y) { return s.currentX_i == x && s.currentY_i == y; };
    juce::Colour colour (onCorner (s.T1_x1, s.T1_y1) || onCorner (s.T1_x2, s.T1_y2) || onCorner (s.T1_x3, s.T1_y3)
                             ? 0xffffffff : 0xff22477e);
    // A grabbed or just-recalled indicator paints red and cancels any armed code.
    if (s.Hitted_1)
    {
        colour = juce::Colour (0xff93282c);
        s.Button_Armed = 0;
    }
    disc (g, { s.currentX_i, s.currentY_i }, s.radi_3, colour, false);
    // The patch is marked only when an A/B end placed the indicator.
    if (marked != 0)
        checkButtonState (marked);
}

// First run: the settings a fresh instance starts the morph page with (none of them moves a
// parameter of a restored instance) ...
void PatchesAndMorphing::startMorphPageFirstRun()
{
    // Each toggle is switched off only if it is on, so setBoundToggle is never called for one that
    // is already off. The same holds for the slider below.
    for (const char* name : { "View_SequencerButton", "Morph_OveriderButton", "ExcludeRhythmButton",
                              "ExcludePrimaryButton", "AnimationButton" })
        if (button (name).getToggleState())
            setBoundToggle (button (name), false);
    if (slider ("Morph_SensitivitySlider").getValue() != 100.0)
        setBoundSlider (slider ("Morph_SensitivitySlider"), 100.0);
    // runMorphTick adds velocity times this increment on each tick, so a speed of 50 gives a step
    // of 0.5.
    state.Slider_Velocity_Inc_X = state.Slider_Velocity_Inc_Y = (float) slider ("AnimationSpeedSlider").getValue() / 100.0f;
}

// ... and the indicator on corner A with patch A selected.
void PatchesAndMorphing::finishMorphPageFirstRun (bool generated)
{
    auto& s = state;
    // Because the indicator is placed directly on corner A, the (0, 0) snap request in
    // paintPatchCircles does not fire.
    s.currentX_i = s.T1_x1;
    s.currentY_i = s.T1_y1;
    s.Reset_Indicator_1 = 1;
    s.Button_Selection = 0;
    s.Orbelle_Solo = true;
    s.Button_Armed = 0;
    s.Auto_Moving_On_3D = s.Auto_Moving_On_2D = false;
    checkButtonState (1);
    // A restored instance stops here and keeps its slider and mode parameters.
    if (! generated)
        return;
    if (slider ("Sequencer_Morph_ABSlider").getValue() != 0.0)
        setBoundSlider (slider ("Sequencer_Morph_ABSlider"), 0.0);
    // noteMorphModes records the new pair before followMorphMode refreshes the caption and the
    // tuning controls.
    if (! button ("Morph_2DButton").getToggleState())
    {
        setBoundToggle (button ("Morph_2DButton"), true);
        setBoundToggle (button ("Morph_3DButton"), false);
        noteMorphModes();
        followMorphMode();
    }
}

//==============================================================================
void PatchesAndMorphing::morphPagePressed (int px, int py)
{
    auto& s = state;
    const float x = (float) px, y = (float) py;
    const bool triangleView = s.page_0 && button ("Morph_3DButton").getToggleState();

    if (triangleView)
    {
        const Circle corners[3] = { { s.T1_x1, s.T1_y1 }, { s.T1_x2, s.T1_y2 }, { s.T1_x3, s.T1_y3 } };
        // These radii come from integer-halved diameters: a radi_8 of 25 gives a ring radius of
        // 12.
        const float ring = (float) (s.radi_8 / 2), hole = (float) (s.radi_9 / 2), dot = (float) (s.radi_10 / 2);
        // The grab is cleared on every press and set again below only by a recall or a hit on the
        // indicator.
        s.Hitted_1 = false;
        bool near = false, onDot = false;
        for (const auto& c : corners)
            near = near || distance (x, y, c) <= ring;
        // A press away from every outer ring clears both the armed code and the selection.
        if (! near)
        {
            s.Button_Selection = 0;
            s.Button_Armed = 0;
        }
        else
        {
            // A hit in the band between the hole and the ring toggles that patch's store code, and
            // a hit on the dot toggles its recall code.
            for (int k = 0; k < 3; ++k)
                if (const float d = distance (x, y, corners[k]); d > hole && d <= ring)
                    toggleCode (s, storeA + k);
            for (int k = 0; k < 3; ++k)
                if (distance (x, y, corners[k]) <= dot)
                {
                    toggleCode (s, recallA + k);
                    onDot = true;
                }
        }
        // A press on a corner's dot is a press on that patch, wherever the dot lies.
        const auto t = tarvelin::morph::morphTriangleGeometry (getWidth(), getHeight());
        // A press inside the triangle that is not on a dot cancels anything armed or selected,
        // including a ring press that lies inside the triangle.
        if (! onDot && tarvelin::morph::pressInsideTriangle (t, x, y))
        {
            s.Button_Armed = 0;
            s.Button_Selection = 0;
        }
        else
        {
            // Button_Selection is set only on the second press. A first press on B's dot arms 22
            // and recalls nothing; a second recalls patch 2, grabs the indicator and marks B.
            const int code = s.Button_Selection;
            if (code >= recallA && code < recallA + 3)
            {
                recallPatch (code - recallA + 1);
                s.Hitted_1 = true;
                s.Button_Selection = s.Button_Armed = 0;
                checkButtonState (code - recallA + 1);
            }
            else if (code >= storeA && code < storeA + 3)
            {
                // A confirmed store clears the grab, so the indicator is not left red.
                storePatch (code - storeA + 1);
                s.Hitted_1 = false;
                s.Button_Selection = s.Button_Armed = 0;
            }
        }
        // A press within the indicator's radius grabs it, which lets morphPageDragged move the
        // pad.
        if (distance (x, y, { s.currentX_i, s.currentY_i }) <= (float) (s.radi_3 / 2))
            s.Hitted_1 = true;
        return;
    }

    // Outside the triangle view, only presses in this lower-left area reach the row. Here they can
    // only store; recall happens on release.
    if (px <= 199 && py >= 501)
    {
        const Circle row[3] = { { (float) s.Save_R1_x, (float) s.Save_R1_y }, { (float) s.Save_R2_x, (float) s.Save_R2_y },
                                { (float) s.Save_R3_x, (float) s.Save_R3_y } };
        s.Hitted_1 = false;
        bool near = false;
        for (const auto& c : row)
            near = near || distance (x, y, c) <= (float) (s.radi_8 / 2);
        if (! near)
        {
            s.Button_Selection = s.Button_Armed = 0;
            return;
        }
        for (int k = 0; k < 3; ++k)
            if (const float d = distance (x, y, row[k]); d > (float) (s.radi_9 / 2) && d <= (float) (s.radi_8 / 2))
                toggleCode (s, storeA + k);
        const int code = s.Button_Selection;
        if (code >= storeA && code < storeA + 3)
        {
            storePatch (code - storeA + 1);
            s.Button_Selection = s.Button_Armed = 0;
        }
    }
}

void PatchesAndMorphing::morphPageDragged (int px, int py)
{
    auto& s = state;
    if (! (s.page_0 && button ("Morph_3DButton").getToggleState()) || ! s.Hitted_1)
        return;
    const auto t = tarvelin::morph::morphTriangleGeometry (getWidth(), getHeight());
    const auto pad = tarvelin::morph::pixelToPad (t, (float) px, (float) py);
    // For the scope of this function, padXChanged and padYChanged treat these sets as a hand move
    // and apply the locks and the triangle correction. X is set first, so its correction reads the
    // old Y.
    const juce::ScopedValueSetter<bool> byEditor (padMovedByEditor, true);
    slider ("Sequencer_Morph_XSlider").setValue (pad.x, juce::sendNotificationSync);
    slider ("Sequencer_Morph_YSlider").setValue (pad.y, juce::sendNotificationSync);
}

// A patch chosen by a release on its circle: the A/B slider stands on it, it is marked, and the
// indicator is asked to snap onto its corner at the next paint.
void PatchesAndMorphing::selectPatchFromCircle (int patch)
{
    auto& s = state;
    // Zeroing the indicator is the request that paintPatchCircles reads to snap onto the corner
    // given by Reset_Indicator_1.
    s.currentX_i = s.currentY_i = 0.0f;
    s.Reset_Indicator_1 = patch;
    s.Button_Selection = 0;
    s.Button_Armed = 0;
    // Patch 1 puts the slider at 0, patch 2 at 100 and patch 3 at 50. The slider's handler may
    // clear Orbelle_Solo, which is why the next line sets it again afterwards.
    setBoundSlider (slider ("Sequencer_Morph_ABSlider"), patch == 1 ? 0.0 : patch == 2 ? 100.0 : 50.0);
    s.Orbelle_Solo = true;
    s.Auto_Moving_On_3D = false;
    checkButtonState (patch);
}

void PatchesAndMorphing::morphPageReleased (int px, int py)
{
    auto& s = state;
    const float x = (float) px, y = (float) py;
    if (px <= 199 && py >= 501)
    {
        const Circle row[3] = { { (float) s.Save_R1_x, (float) s.Save_R1_y }, { (float) s.Save_R2_x, (float) s.Save_R2_y },
                                { (float) s.Save_R3_x, (float) s.Save_R3_y } };
        // A release on a row circle within the hole radius selects and recalls that patch, and
        // returns before any triangle handling.
        for (int k = 0; k < 3; ++k)
            if (distance (x, y, row[k]) <= (float) (s.radi_9 / 2))
            {
                selectPatchFromCircle (k + 1);
                recallPatch (k + 1);
                return;
            }
    }
    if (! (s.page_0 && button ("Morph_3DButton").getToggleState()))
        return;

    const Circle corners[3] = { { s.T1_x1, s.T1_y1 }, { s.T1_x2, s.T1_y2 }, { s.T1_x3, s.T1_y3 } };
    bool onCorner = false;
    // A corner release only selects; the recall follows at the next paint, through
    // Reset_Indicator_1.
    for (int k = 0; k < 3; ++k)
        if (distance (x, y, corners[k]) <= (float) (s.radi_10 / 2))
        {
            selectPatchFromCircle (k + 1);
            onCorner = true;
        }
    // A grabbed indicator released off the corners lets the morph run and makes one last move to
    // the release point.
    if (s.Hitted_1 && ! onCorner)
    {
        s.Orbelle_Solo = false;
        morphPageDragged (px, py);
    }
    // The grab ends with every release, and the repaint shows the indicator's new colour.
    s.Hitted_1 = false;
    repaint();
}

// The pointer and paint entry points only forward to the morph-page handlers.
void PatchesAndMorphing::paint (juce::Graphics& g) { paintMorphPage (g); }
void PatchesAndMorphing::pointerPressed (int x, int y) { morphPagePressed (x, y); }
void PatchesAndMorphing::pointerDragged (int x, int y) { morphPageDragged (x, y); }
void PatchesAndMorphing::pointerReleased (int x, int y) { morphPageReleased (x, y); }
