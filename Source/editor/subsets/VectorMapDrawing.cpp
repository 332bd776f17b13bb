// The subsets page in the paint pass: the white panel, the vector map with its hover and pick,
// the controls that follow the view and the subset sequence; and the pointer on the map. A press
// picks the cell under it at the next paint; the release loads the picked cell into sequencer 1.
#include "editor/subsets/SubsetsPage.h"

#include "patterns/SubsetSequence.h"
#include "patterns/VectorMapCells.h"

#include <algorithm>
#include <array>

namespace patterns = tarvelin::patterns;
using tarvelin::editor::numberedName;

namespace
{
// Sequencer 1's row of the Euclidean page, which the subsets page shows as its primary rhythm.
std::array<std::string, 14> sequencer1Controls()
{
    std::array<std::string, 14> names;
    size_t i = 0;
    for (const char* setting : { "EuclideanType_", "EuclideanBeats_", "EuclideanSteps_", "EuclideanOffset_", "EuclideanSpeed_" })
    {
        names[i++] = numberedName (setting, 1, "Label");
        names[i++] = numberedName (setting, 1, "Combo");
    }
    for (const char* flag : { "EuclideanInverted_", "EuclideanReversed_" })
    {
        names[i++] = numberedName (flag, 1, "Label");
        names[i++] = numberedName (flag, 1, "Button");
    }
    return names;
}

// The page's controls that the page switch leaves alone or that must go when the page does.
constexpr std::array<const char*, 31> hiddenOffPage {
    "Subset_PButton", "Subset_IButton", "Subset_RButton", "Subset_RIButton", "Subset_Interval_Button",
    "Subset_Distribution_Button", "PrimeLabel", "InverseLabel", "RetrogradeLabel", "RetrogradeInversionLabel",
    "EventIntervalsLabel", "EventDistributionLabel", "HybridDistributionLabel", "KMap_1_Label", "SelectSetALabel",
    "KMap_2_Label", "SelectSetBLabel", "CommonSubsetsLabel", "KMatrixLabel", "KMap_1_Button", "KMap_2_Button",
    "SubsetSequencerCombpCombo", "SubsetSequencer_AddButton", "SubsetSequencer_ReplaceButton",
    "SubsetSequencer_RemoveButton", "SubsetSequencerButton", "SubsetVarianceLabel", "Subset_VarianceSlider",
    "subSetsCombo", "KomplexLabel", "CurrentSubsetLabel",
};

float alphaOf (int percent)
{
    return std::clamp ((float) (percent - 50) / 50.0f, 0.0f, 1.0f);
}

juce::Colour fillColour (const patterns::MapCellLook& look)
{
    using Fill = patterns::MapCellLook::Fill;
    switch (look.fill)
    {
        case Fill::plain: return juce::Colour (look.colour);
        case Fill::withAlpha: return juce::Colour (look.colour).withAlpha (alphaOf (look.alphaPercent));
        case Fill::blendedSets:
            return juce::Colour (patterns::mapColour::setA).withAlpha (alphaOf (look.redPercent))
                .interpolatedWith (juce::Colour (patterns::mapColour::setB).withAlpha (alphaOf (look.bluePercent)),
                                   std::clamp (look.blendProportion, 0.0f, 1.0f))
                .withAlpha (std::clamp (look.blendAlpha, 0.0f, 1.0f));
    }
    return juce::Colour (look.colour);
}

void drawFrame (juce::Graphics& g, std::uint32_t colour, int x, int y)
{
    g.setColour (juce::Colour (colour));
    g.drawRect (x - 3, y - 3, 15, 14, 1);
}
} // namespace

using tarvelin::editor::SubsetsPage;

void SubsetsPage::paintVectorMapPanel (juce::Graphics& g)
{
    if (! state.page_5)
        return;
    g.setColour (juce::Colour (0x07733333));
    g.fillRect (270, 95, 330, 330);
    g.setColour (juce::Colour (0xffffffff));
    g.fillRect (265, 90, 330, 330);
}

void SubsetsPage::paintSubsetsPage (juce::Graphics& g)
{
    auto& primaryCaption = label ("EuclideanType_1Label");
    if (! state.page_5)
    {
        for (const char* name : hiddenOffPage)
            findControl (name)->setVisible (false);
        primaryCaption.setText ("Sequencer I", juce::dontSendNotification);
        for (const auto& name : sequencer1Controls())
            findControl (name)->setVisible (state.page_3);
        state.Do_Update_Page_5 = true;
        return;
    }

    if (state.Do_Update_Page_5)
    {
        // Sequencer 1 may have moved while the page was not shown: the map, the set lines and the
        // K-Matrix describe what it holds now (the map is rebuilt only if its inputs changed).
        patterns::takeSequencer1OnEntry (state.mapVectors, sequencer1Vector(), subsetsPageControls());
        AutoGenerateSubsetLinks();
        Update_Vector_Text (4);
        state.Do_Update_Page_5 = false;
    }
    // A request raised since the deferred work ran: in the static views the playing vector goes
    // back to the base vector once the map no longer lists it.
    const int view = combo ("subSetsCombo").getSelectedId();
    if (state.GenerateSubsetLink_Active
        && (view == patterns::mapView::komplexStatic || view == patterns::mapView::subsetsStatic))
    {
        Load_Base_Vector (3);
        state.GenerateSubsetLink_Active = false;
    }

    textButton ("SubsetSequencer_ReplaceButton")
        .setButtonText (patterns::subsetReplaceButtonCaption (button ("SubsetSequencer_InsertButton").getToggleState()));
    textButton ("SubsetSequencerButton").setVisible (state.subsetSequence.length() > 0);

    paintVectorMap (g);

    primaryCaption.setText ("Primary Rhythm", juce::dontSendNotification);
    for (const auto& name : sequencer1Controls())
        findControl (name)->setVisible (true);

    const bool autoKomplex = view == patterns::mapView::autoKomplex;
    for (const char* name : { "KMap_1_Label", "KMap_1_Button", "KMap_2_Label", "KMap_2_Button" })
        findControl (name)->setVisible (autoKomplex);
    const bool matrixViews = view >= patterns::mapView::autoKomplex;
    for (const char* name : { "SelectSetALabel", "SelectSetBLabel", "CommonSubsetsLabel", "KMatrixLabel" })
        findControl (name)->setVisible (matrixViews);
}

void SubsetsPage::paintVectorMap (juce::Graphics& g)
{
    const auto pageControls = subsetsPageControls();
    const auto hovered = patterns::mapCellAt (state.Current_Vector_Mouse_X, state.Current_Vector_Mouse_Y);
    const auto hoverFrame = patterns::hoverFrameColour (pageControls);

    for (int b = patterns::mapFirstBeats; b <= patterns::mapLastBeats; ++b)
        for (int s = 1; s < b; ++s)
        {
            const patterns::MapCell cell { b, s };
            const int x = patterns::mapOriginX + patterns::mapCellPitch * s;
            const int y = patterns::mapOriginY + patterns::mapCellPitch * b;
            const auto look = patterns::mapCellLook (state.vectorMap, state.mapVectors, pageControls, cell);
            if (look.frame != patterns::mapColour::none)
                drawFrame (g, look.frame, x, y);

            auto colour = fillColour (look);
            const bool underPointer = hovered.has_value() && *hovered == cell;
            if (underPointer && state.Current_Vector_Mouse_Down)
            {
                colour = juce::Colour (0xffffffff);
                state.mapVectors.pickedBeats = b;
                state.mapVectors.pickedSteps = s;
                state.Current_Vector_Selected = true;
            }
            g.setColour (colour);
            g.fillRect (x, y, 9, 8);
            if (underPointer && hoverFrame != patterns::mapColour::none)
                drawFrame (g, hoverFrame, x, y);
        }
}

//==============================================================================
void SubsetsPage::vectorMapPointerMoved (int x, int y)
{
    if (! state.page_5)
        return;
    state.Current_Vector_Mouse_X = x;
    state.Current_Vector_Mouse_Y = y;
}

void SubsetsPage::vectorMapPressed (int x, int y)
{
    if (! state.page_5)
        return;
    state.Current_Vector_Mouse_X = x;
    state.Current_Vector_Mouse_Y = y;
    state.Current_Vector_Mouse_Down = true;
}

// The release applies the cell picked last, during this press or an earlier one.
void SubsetsPage::vectorMapReleased()
{
    if (! state.page_5)
        return;
    if (state.Current_Vector_Selected || state.Current_Vector_Mouse_Down)
    {
        Load_Base_Vector (1);
        state.Current_Vector_Selected = false;
    }
    state.Current_Vector_Mouse_Down = false;
}

void SubsetsPage::paint (juce::Graphics& g)
{
    paintVectorMapPanel (g);
    paintSubsetsPage (g);
}

void SubsetsPage::pointerMoved (int x, int y) { vectorMapPointerMoved (x, y); }
void SubsetsPage::pointerPressed (int x, int y) { vectorMapPressed (x, y); }
void SubsetsPage::pointerReleased (int, int) { vectorMapReleased(); }
