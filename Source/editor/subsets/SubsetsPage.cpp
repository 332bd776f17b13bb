// The subsets page: the view list, the variance threshold, the form and relation filters, the
// K-Matrix set locks and their texts. The vector map, its texts and the K-Matrix are built in
// patterns/ (VectorMap, VectorMapActions, VectorMapTexts, KMatrix); this file turns the controls
// into their inputs and their results back into controls. A map or a text is rebuilt only when
// what it is built from has changed, so the callers may ask for it as often as they like.
#include "editor/subsets/SubsetsPage.h"

#include "editor/euclidean/EuclideanRhythms.h"
#include "state/RelationTableText.h"

#include "patterns/MappedMatrix.h"
#include "patterns/VectorMapActions.h"
#include "state/SharedTables.h"

#include <array>

namespace patterns = tarvelin::patterns;

namespace
{
struct FilterRow
{
    const char* toggle;
    const char* caption;
    const char* text;
    bool followsPageFlag; // laid out one pixel lower when the window opens on this page
};

// By form (prime, inverse, retrograde, retrograde inversion), then by relation group in the order
// of SubsetsPageControls::groups (intervals, distribution, hybrid).
constexpr std::array<FilterRow, 7> filterRows { {
    { "Subset_PButton", "PrimeLabel", "Prime", true },
    { "Subset_IButton", "InverseLabel", "Inverse", true },
    { "Subset_RButton", "RetrogradeLabel", "Retrograde", true },
    { "Subset_RIButton", "RetrogradeInversionLabel", "Retrograde Inversion", false },
    { "Subset_Interval_Button", "EventIntervalsLabel", "Event Intervals", false },
    { "Subset_Distribution_Button", "EventDistributionLabel", "Event Distribution", false },
    { "Subset_Hybrid_Button", "HybridDistributionLabel", "Hybrid Distribution", false },
} };

// The white panel the vector map is drawn on.
constexpr int mapPanelX = 265;
constexpr int mapPanelWidth = 330;

constexpr std::array<const char*, 16> viewItems {
    "Komplex [static]", "Subsets [static]", "Komplex [progressive]", "Subsets [progressive]",
    "Generate Auto Komplex", "ADD TO SUBSET SEQUENCER", "A  [4]", "AB [8]", "AB [8]", "AB [6]",
    "ABA [12]", "ABA [12]", "ABA [9]", "ABBA [16]", "ABBA [16]", "ABBA [12]",
};

void styleLabel (juce::Label& l, float height, juce::Justification justification, juce::uint32 colour)
{
    l.setFont (juce::Font (height));
    l.setJustificationType (justification);
    l.setColour (juce::Label::textColourId, juce::Colour (colour));
}

void styleTick (juce::Button& b, juce::uint32 tick, juce::uint32 tickDisabled)
{
    b.setButtonText ({});
    b.setColour (juce::ToggleButton::textColourId, juce::Colour (0xffff3300));
    b.setColour (juce::ToggleButton::tickColourId, juce::Colour (tick));
    b.setColour (juce::ToggleButton::tickDisabledColourId, juce::Colour (tickDisabled));
}

const tarvelin::RelationTables* relationTables()
{
    return tarvelin::processWideData().relationTables.get();
}
} // namespace

using tarvelin::editor::SubsetsPage;

//==============================================================================
void SubsetsPage::setUpSubsetsPage()
{
    auto& excludePrimary = button ("ExcludePrimaryButton");
    excludePrimary.setButtonText ({});
    excludePrimary.setColour (juce::ToggleButton::tickColourId, juce::Colour (0xffff3300));
    excludePrimary.setColour (juce::ToggleButton::tickDisabledColourId, juce::Colour (0xff888888));
    excludePrimary.setToggleState (false, juce::dontSendNotification);
    auto& excludeCaption = label ("ExcludePrimaryLabel");
    styleLabel (excludeCaption, 13.0f, juce::Justification::left, 0xffffffff);
    excludeCaption.setText ("Ex.", juce::dontSendNotification);

    auto& views = combo ("subSetsCombo");
    for (size_t i = 0; i < viewItems.size(); ++i)
        views.addItem (viewItems[i], (int) i + 1);
    views.onChange = [this] { subsetsViewChosen(); };
    // The view is the instance's and is shown quietly: opening the window must not run a choice
    // again (an automatic Komplex would reset the threshold, a matrix structure would draw into
    // the subset sequence). Opening only rebuilds the view's links.
    views.setSelectedId (patterns::mapView::komplexProgressive, juce::dontSendNotification);
    state.GenerateSubsetLink_Active = true;

    // The set line and the threshold's caption lie over the top rows of the map: the pointer
    // must reach the cells through them.
    auto& setLine = label ("KomplexLabel");
    styleLabel (setLine, 12.0f, juce::Justification::centred, 0xff555555);
    setLine.setInterceptsMouseClicks (false, false);
    setLine.setMinimumHorizontalScale (0.5f);
    auto& varianceCaption = label ("SubsetVarianceLabel");
    styleLabel (varianceCaption, 10.0f, juce::Justification::centred, 0xff555555);
    varianceCaption.setText ("Subset Variance", juce::dontSendNotification);
    varianceCaption.setInterceptsMouseClicks (false, false);
    styleLabel (label ("CurrentSubsetLabel"), 12.0f, juce::Justification::right, 0xff00aa00);

    auto& variance = slider ("Subset_VarianceSlider");
    variance.setSliderStyle (juce::Slider::LinearHorizontal);
    variance.setRange (70.0, 100.0, 1.0);
    variance.setTextBoxStyle (juce::Slider::NoTextBox, false, 90, 0);
    variance.setPopupDisplayEnabled (false, false, &parts.window, 2000);
    variance.setTextValueSuffix ({});
    variance.setColour (juce::Slider::thumbColourId, juce::Colour (0xff777777));
    variance.setColour (juce::Slider::backgroundColourId, juce::Colour (0xffaaaaaa));
    variance.setColour (juce::Slider::trackColourId, juce::Colour (0xffaaaaaa));
    variance.onValueChange = [this] {
        label ("SubsetVarianceLabel").setText (patterns::subsetVarianceText (slider ("Subset_VarianceSlider").getValue()),
                                               juce::dontSendNotification);
        state.GenerateSubsetLink_Active = true;
    };
    variance.setValue (80.0, juce::sendNotificationAsync);

    for (const auto& row : filterRows)
    {
        auto& filter = button (row.toggle);
        styleTick (filter, 0xff00aa00, 0xffaaaaaa);
        filter.setToggleState (true, juce::dontSendNotification);
        filter.onStateChange = [this] { state.GenerateSubsetLink_Active = true; };
        auto& caption = label (row.caption);
        styleLabel (caption, 12.0f, juce::Justification::left, 0xffffffff);
        caption.setText (row.text, juce::dontSendNotification);
    }

    for (const char* set : { "KMap_1_", "KMap_2_" })
    {
        auto& letter = label (std::string (set) + "Label");
        styleLabel (letter, 14.0f, juce::Justification::centred, 0xffaaaaaa);
        letter.setText (set == std::string ("KMap_1_") ? "A" : "B", juce::dontSendNotification);
        auto& lock = button (std::string (set) + "Button");
        styleTick (lock, 0xffffffff, 0xffaaaaaa);
        // The set locks are the instance's: every window shows them as they stand.
        const bool locked = set == std::string ("KMap_1_") ? state.mapVectors.setALocked : state.mapVectors.setBLocked;
        lock.setToggleState (locked, juce::dontSendNotification);
    }
    button ("KMap_1_Button").onStateChange = [this] { state.mapVectors.setALocked = button ("KMap_1_Button").getToggleState(); };
    button ("KMap_2_Button").onStateChange = [this] { state.mapVectors.setBLocked = button ("KMap_2_Button").getToggleState(); };
    for (const char* line : { "SelectSetALabel", "SelectSetBLabel", "CommonSubsetsLabel", "KMatrixLabel" })
        styleLabel (label (line), 13.0f, juce::Justification::left, 0xffffffff);
    label ("SelectSetALabel").setText ("Select Set A", juce::dontSendNotification);
    label ("SelectSetBLabel").setText ("Select Set B", juce::dontSendNotification);

    // Never shown, but like every label of the window they carry their caption.
    for (int n = 1; n <= 4; ++n)
        label (tarvelin::editor::numberedName ("IntervalMap", n, "Label"))
            .setText ("[ Rhythm | Vectors ]  ( Interval.Map )", juce::dontSendNotification);

    setUpSubsetSequencer();
}

void SubsetsPage::layOutSubsetsPage()
{
    // The set line, the threshold and the first three filters sit one pixel lower in a window
    // laid out on this page.
    const int p5 = layoutShift (5);
    const int half = getWidth() / 2;

    button ("ExcludePrimaryButton").setBounds (191, 60, 21, 21);
    label ("ExcludePrimaryLabel").setBounds (215, 60, 30, 20);
    combo ("subSetsCombo").setBounds (337, 60, 200, 20);

    // The set line stays inside the map's panel (265..595): the static views' longer line
    // shrinks to fit there rather than running out over the page.
    label ("KomplexLabel").setBounds (mapPanelX + 5, 95 + p5, mapPanelWidth - 10, 20);
    slider ("Subset_VarianceSlider").setBounds (half - 100, 120 + p5, 200, 10);
    label ("SubsetVarianceLabel").setBounds (half - 100, 125 + p5, 200, 20);
    label ("CurrentSubsetLabel").setBounds (493, 145 + p5, 100, 20);

    for (size_t i = 0; i < filterRows.size(); ++i)
    {
        const int y = 140 + 25 * ((int) i + 1);
        button (filterRows[i].toggle).setBounds (568, y + (filterRows[i].followsPageFlag ? p5 : 0), 21, 20);
        label (filterRows[i].caption).setBounds (598, y, 200, 20);
    }

    label ("KMap_1_Label").setBounds (568, 345, 25, 20);
    label ("KMap_2_Label").setBounds (568, 370, 25, 20);
    button ("KMap_1_Button").setBounds (598, 345, 21, 20);
    button ("KMap_2_Button").setBounds (598, 370, 21, 20);
    label ("SelectSetALabel").setBounds (628, 345, 150, 20);
    label ("SelectSetBLabel").setBounds (628, 370, 150, 20);
    label ("CommonSubsetsLabel").setBounds (628, 395, 150, 20);
    label ("KMatrixLabel").setBounds (628, 420, 150, 20);

    layOutSubsetSequencer();
}

//==============================================================================
patterns::SubsetsPageControls SubsetsPage::subsetsPageControls()
{
    patterns::SubsetsPageControls c;
    c.view = combo ("subSetsCombo").getSelectedId();
    c.threshold = patterns::varianceThreshold (slider ("Subset_VarianceSlider").getValue());
    for (size_t form = 0; form < c.forms.size(); ++form)
        c.forms[form] = button (filterRows[form].toggle).getToggleState();
    for (size_t group = 0; group < c.groups.size(); ++group)
        c.groups[group] = button (filterRows[c.forms.size() + group].toggle).getToggleState();
    c.lockA = button ("KMap_1_Button").getToggleState();
    c.lockB = button ("KMap_2_Button").getToggleState();
    return c;
}

patterns::RhythmVector SubsetsPage::sequencer1Vector()
{
    return { euclideanList ("EuclideanBeats_", 1).getSelectedId(), euclideanList ("EuclideanSteps_", 1).getSelectedId(),
             button ("EuclideanInverted_1Button").getToggleState() ? 1 : 0,
             button ("EuclideanReversed_1Button").getToggleState() ? 1 : 0 };
}

// Sequencer 1 takes a vector: the controls and their parameters together, so the engine plays
// the form the page shows. The caller decides whether the map follows (never from inside a load).
void SubsetsPage::followVector (const patterns::Sequencer1Request& request)
{
    const auto& v = request.vector;
    bool changed = false;
    if (request.setInvertAndReverse)
    {
        setBoundToggle (button ("EuclideanInverted_1Button"), v.invert != 0);
        setBoundToggle (button ("EuclideanReversed_1Button"), v.reverse != 0);
        changed = true;
    }
    if (request.selectLengthAndPulses)
    {
        auto& length = euclideanList ("EuclideanBeats_", 1);
        auto& pulses = euclideanList ("EuclideanSteps_", 1);
        if (length.indexOfItemId (v.beats) >= 0 && pulses.indexOfItemId (v.steps) >= 0)
        {
            setBoundCombo (length, v.beats);
            setBoundCombo (pulses, v.steps);
            rhythms.keepPulsesBelowLength (1);
            changed = true;
        }
    }
    if (changed)
    {
        state.viewerChanged_Active = true;
        state.euclideanChanged (1) = true;
    }
}

// Sequencer 1 changed by hand or by the host while the page shows: the map follows it.
void SubsetsPage::sequencer1Changed()
{
    if (state.page_5 && ! openingWindow)
        Load_Base_Vector (2);
}

void SubsetsPage::takeFirstRunSubsetsVectors()
{
    patterns::takeFirstRunVectors (state.mapVectors, sequencer1Vector());
    for (const auto& row : filterRows)
        button (row.toggle).setToggleState (true, juce::dontSendNotification);
}

//==============================================================================
void SubsetsPage::Load_Base_Vector (int type)
{
    const auto pageControls = subsetsPageControls();
    patterns::LoadOutcome outcome;
    switch (type)
    {
        case 1: outcome = patterns::loadPickedCell (state.mapVectors, state.vectorMap, pageControls); break;
        case 2: outcome = patterns::loadFromSequencer1 (state.mapVectors, sequencer1Vector(), pageControls); break;
        case 3: outcome = patterns::returnToBase (state.mapVectors, state.vectorMap, pageControls); break;
        default: return;
    }
    if (outcome.markLoading)
        state.Load_Base_Vectors_Active = true;
    followVector (outcome.sequencer1);
    if (outcome.rebuild)
    {
        AutoGenerateSubsetLinks();
        Update_Vector_Text (1);
    }
}

void SubsetsPage::AutoGenerateSubsetLinks()
{
    const auto pageControls = subsetsPageControls();
    patterns::rebuildVectorMap (state.vectorMap, state.mapVectors, pageControls, relationTables());
    state.Load_Base_Vectors_Active = false;
    Update_Vector_Text (state.vectorMap.textMode);
    if (pageControls.view == patterns::mapView::autoKomplex)
        Shared_Subsets_2();
}

void SubsetsPage::Update_Vector_Text (int mode)
{
    // The form filters may have been hidden by another page; they belong to this one only.
    if (state.page_5)
        for (size_t form = 0; form < 4; ++form)
        {
            label (filterRows[form].caption).setVisible (true);
            button (filterRows[form].toggle).setVisible (true);
        }

    const auto inputs = patterns::vectorTextInputs (combo ("subSetsCombo").getSelectedId(), mode, state.mapVectors,
                                                    state.vectorMap.counters);
    if (shownVectorTexts == inputs)
        return;
    shownVectorTexts = inputs;

    const auto texts = patterns::vectorTexts (inputs);
    if (texts.writeSetLines)
    {
        label ("KomplexLabel").setText (texts.setLine, juce::dontSendNotification);
        label ("CurrentSubsetLabel").setText (texts.currentLine, juce::dontSendNotification);
    }
    for (size_t i = 0; i < filterRows.size(); ++i)
        label (filterRows[i].caption).setText (texts.counterLines[i], juce::dontSendNotification);
}

void SubsetsPage::Shared_Subsets_2()
{
    const auto inputs = patterns::kMatrixInputs (state.mapVectors, subsetsPageControls().threshold, relationTables());
    patterns::updateKMatrix (state.kMatrix, inputs);
    if (shownKMatrixTexts == inputs)
        return;
    shownKMatrixTexts = inputs;

    const auto texts = patterns::kMatrixTexts (state.kMatrix);
    label ("SelectSetALabel").setText (texts.setA, juce::dontSendNotification);
    label ("SelectSetBLabel").setText (texts.setB, juce::dontSendNotification);
    label ("CommonSubsetsLabel").setText (texts.common, juce::dontSendNotification);
    label ("KMatrixLabel").setText (texts.matrix, juce::dontSendNotification);
}

//==============================================================================
void SubsetsPage::subsetsViewChosen()
{
    auto& views = combo ("subSetsCombo");
    const auto choice = patterns::chooseView (views.getSelectedId(), button ("KMap_1_Button").getToggleState(),
                                              button ("KMap_2_Button").getToggleState());
    if (choice.selectView > 0)
        views.setSelectedId (choice.selectView, juce::sendNotificationAsync);
    if (choice.thresholdTo70)
        slider ("Subset_VarianceSlider").setValue (70.0, juce::sendNotificationAsync);
    if (choice.rebuild)
        state.GenerateSubsetLink_Active = true;
    if (choice.matrixStructure > 0)
        AutoGenerateMappedMatrix (views.getSelectedId());
}

// The structure's draws from the K-Matrix of the locked sets, appended to the subset sequence.
// The list box then loads the last of them into sequencer 1.
void SubsetsPage::AutoGenerateMappedMatrix (int id)
{
    state.Matrix_Structure = patterns::matrixStructureForItem (id);
    // The instance's own generator: a seeded one keeps a test's matrix the same every run.
    const auto drawn = patterns::generateMappedMatrix (state.Matrix_Structure, state.kMatrix,
                                                       [this] { return (std::uint32_t) state.patternRandom(); });
    for (const auto& entry : drawn)
        state.subsetSequence.add (entry);
    if (! drawn.empty())
        showSubsetSequence (true);
}

SubsetsPage::SubsetsPage (WindowParts& windowParts, EuclideanRhythms& euclidean)
    : Feature (windowParts), rhythms (euclidean)
{
}

void SubsetsPage::setUp() { setUpSubsetsPage(); }
void SubsetsPage::layOut() { layOutSubsetsPage(); }
// The page's texts live in this window's labels: they are rebuilt at the first paint.
void SubsetsPage::show() { state.Do_Update_Page_5 = true; }
// The subset sequence moves on with the engine's master loop.
void SubsetsPage::tick() { stepSubsetSequence(); }

// Parses the built-in relation table into the tables the page reads. The parse is done once per
// process: the tables never change, so every later instance shares the first one's.
void SubsetsPage::Subsets_Internal (int)
{
    auto& shared = tarvelin::processWideData();
    if (shared.relationTables == nullptr)
        shared.relationTables = std::make_shared<const tarvelin::RelationTables> (
            tarvelin::parseRelationTable (tarvelin::Data_Set_Internal()));
}
