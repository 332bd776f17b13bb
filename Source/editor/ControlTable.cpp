/*
 * Builds the editor's control table once and serves it read-only. `declareControls` lists every
 * control through `TableBuilder`, which stamps each row with its kind, visibility group and
 * current declaration group and derives an attachment identifier from the name where the control
 * binds by name. `addOrderNames` lists the same names in the order they become children. `Tables`
 * joins the two: it indexes rows by name, gives each listed row its add position and its
 * attach-before-adding flag, and keeps the add order as table indexes. `controlTable`, `addOrder`
 * and `controlIndex` all read the one static `Tables`, built on the first call to any of them.
 */
#include "editor/ControlTable.h"

#include <cassert>
#include <unordered_map>

namespace tarvelin::editor
{
// Plain concatenation with the number in decimal, so n may be 0 ("midiVolume", 0, "Slider" gives
// "midiVolume0Slider"). Both `declareControls` and `addOrderNames` build numbered names here, so a
// family's names agree in both lists only because they share this function.
std::string numberedName (std::string_view stem, int n, std::string_view suffix)
{
    return std::string (stem) + std::to_string (n) + std::string (suffix);
}

namespace
{
using K = ControlKind;
using S = Shown;

// How a control reaches a parameter. Most controls with a slot use their own name minus the kind
// ("midiPitch1Slider" -> "midiPitch1"); a few carry an empty slot; the window sliders have none.
enum class Binding { byName, emptySlot, none };

// The ending a by-name control's member name must carry, which `add` strips to get the attachment
// identifier. Toggle and text buttons share "Button". Within this file it is called only for kinds
// that can bind, so the label and editor cases are not reached from `add`.
std::string_view kindSuffix (K kind)
{
    switch (kind)
    {
        case K::slider: return "Slider";
        case K::toggleButton:
        case K::textButton: return "Button";
        case K::comboBox: return "Combo";
        case K::label: return "Label";
        case K::textEditor: return "Editor";
    }
    // Reached only for a value outside the enumerators; the empty suffix would then strip nothing.
    return {};
}

// Collects `ControlSpec` rows in call order, which becomes the declaration order. `table` is left
// public so `declareControls` can move it out when done.
class TableBuilder
{
public:
    // The group sticks to every later `add` until the next call, so each `group` call must come
    // before the rows it covers.
    void group (int g) { currentGroup = g; }

    // Defaults give a control no page-switch role and a slot named after itself. Example: slider
    // "midiPitch1Slider" with `byName` gets a slot and attachmentId "midiPitch1". Toggle
    // "Spare1Button" with `emptySlot` gets a slot but an empty attachmentId. Slider
    // "Octave1Pitch1Slider" with `none` gets no slot. A label or text editor never gets a slot,
    // whatever binding is passed.
    void add (K kind, std::string name, S shown = S::untouched, Binding binding = Binding::byName)
    {
        ControlSpec spec;
        spec.kind = kind;
        spec.shown = shown;
        spec.declarationGroup = currentGroup;
        // Only these four kinds can carry an attachment; labels and text editors are never
        // bindable.
        const bool canBind = kind == K::slider || kind == K::toggleButton || kind == K::textButton || kind == K::comboBox;
        spec.hasSlot = canBind && binding != Binding::none;
        if (spec.hasSlot && binding == Binding::byName)
        {
            const auto suffix = kindSuffix (kind);
            // A by-name control must end in its kind's suffix and have something before it.
            // "SliderSlider" passes, but "Slider" alone stops a debug build here.
            assert (name.size() > suffix.size() && name.compare (name.size() - suffix.size(), suffix.size(), suffix) == 0);
            // Strips exactly the suffix length from the end. "Orbelle_SaveButton" (a text button)
            // leaves "Orbelle_Save".
            spec.attachmentId = name.substr (0, name.size() - suffix.size());
        }
        // The name is moved only after the identifier has been cut from it. Moving it first would
        // leave `substr` reading a moved-from string.
        spec.name = std::move (name);
        table.push_back (std::move (spec));
    }

    // Adds the numbers first through last inclusive, in rising order. When first is greater than
    // last it adds nothing. ("StepNote", 1, 21, "Label") adds 21 labels, StepNote1Label to
    // StepNote21Label.
    void family (K kind, std::string_view stem, int first, int last, std::string_view suffix, S shown,
                 Binding binding = Binding::byName)
    {
        for (int n = first; n <= last; ++n)
            add (kind, numberedName (stem, n, suffix), shown, binding);
    }

    std::vector<ControlSpec> table;

private:
    int currentGroup = 0;
};

// Rows come out in declaration order, which the header says is construction order. The groups run
// 1 to 20 and are recorded only as `declarationGroup`. The add order on screen is set separately
// by `addOrderNames`.
std::vector<ControlSpec> declareControls()
{
    TableBuilder b;

    b.group (1);
    b.add (K::label, "Spare1Label");

    b.group (2);
    b.add (K::label, "PatternMatchStatusLabel", S::patternMatch);

    b.group (3);
    b.add (K::label, "PresetCaptionLabel", S::presets);
    b.add (K::label, "EditNameLabel", S::presets);
    b.add (K::textEditor, "PresetNameEditor", S::presets);
    b.add (K::label, "OrbelleCaptionLabel", S::presets);
    b.add (K::label, "Spare2Label");
    b.add (K::textEditor, "Spare1Editor");
    b.add (K::label, "SubsetSequencerCaptionLabel", S::presets);
    b.add (K::label, "Spare3Label");
    b.add (K::textEditor, "Spare2Editor");
    b.add (K::label, "PatternMatchCaptionLabel", S::presets);
    b.add (K::label, "Spare4Label");
    b.add (K::textEditor, "Spare3Editor");

    b.group (4); // captions, read-outs and texts of all pages
    b.add (K::label, "AnimationSpeedLabel", S::morphTuning);
    b.add (K::label, "Lock_Morph_XLabel", S::morphPad);
    b.add (K::label, "Lock_Morph_YLabel", S::morphPad);
    b.add (K::label, "MorphXLabel", S::morphPad);
    b.add (K::label, "Sequencer_Morph_XValueLabel", S::morphPad);
    b.add (K::label, "MorphYLabel", S::morphPad);
    b.add (K::label, "Sequencer_Morph_YValueLabel", S::morphPad);
    b.add (K::label, "MorphSensitivityLabel", S::morphTuning);
    b.add (K::label, "AnimateLabel", S::morphPad);
    b.add (K::label, "Sensitivity50Label", S::morphTuning);
    b.add (K::label, "Sensitivity150Label", S::morphTuning);
    b.add (K::label, "SubsetVarianceLabel", S::subsets);
    b.add (K::label, "ViewerInfoLabel", S::viewerInfo);
    b.add (K::label, "ViewerInfo2Label", S::viewerInfo);
    b.add (K::label, "IncludePitchLabel", S::viewerInfo);
    b.add (K::label, "ABSequenceMorphLabel");
    b.add (K::label, "SequenceMorphALabel");
    b.add (K::label, "SequenceMorphBLabel");
    b.add (K::label, "ViewerLabel");
    b.add (K::label, "StepSizeLabel");
    b.add (K::label, "LoopMasterLabel", S::loopMaster);
    b.add (K::label, "RandomiserLabel");
    b.add (K::label, "LoopLegatoLabel");
    b.add (K::label, "LoopRatchetsLabel");
    b.add (K::label, "RatchetsLabel", S::ratchetDivision);
    // The patch letters keep `untouched`, so the page switch leaves them as they were added. The
    // triangle letters below are in `triangleLetters` instead.
    for (const char* patch : { "PatchALabel", "PatchBLabel", "PatchCLabel" })
        b.add (K::label, patch);
    for (const char* corner : { "TriangleALabel", "TriangleBLabel", "TriangleCLabel" })
        b.add (K::label, corner, S::triangleLetters);
    b.add (K::label, "Spare5Label");
    b.add (K::label, "StepSequenceEditorLabel");
    b.add (K::label, "Spare6Label");
    for (const char* caption : { "PrimeLabel", "InverseLabel", "RetrogradeLabel", "RetrogradeInversionLabel",
                                 "EventIntervalsLabel", "EventDistributionLabel", "HybridDistributionLabel",
                                 "InsertLabel", "KomplexLabel", "CurrentSubsetLabel" })
        b.add (K::label, caption, S::subsets);
    for (const char* caption : { "KMap_1_Label", "SelectSetALabel", "KMap_2_Label", "SelectSetBLabel",
                                 "CommonSubsetsLabel", "KMatrixLabel" })
        b.add (K::label, caption);
    b.add (K::label, "ExcludePrimaryLabel", S::subsets);
    b.family (K::label, "PatternRow", 1, 6, "Label", S::patternMatch);
    b.add (K::label, "PatternMatchPlusLabel", S::patternMatch);
    b.add (K::label, "MuteCustomLabel", S::muteCustom);
    b.add (K::label, "RandomPatternLabel", S::patternMatch);
    b.family (K::label, "SettingsInfo", 1, 9, "Label", S::settings);
    b.add (K::label, "NoticeLine1Label", S::settings);
    b.add (K::label, "NoticeLine2Label", S::settings);
    b.family (K::label, "IntervalMap", 1, 4, "Label", S::intervalMap);
    // Interleaves per number (Inverted 1, Reversed 1, Inverted 2, …), giving eight labels.
    for (int n = 1; n <= 4; ++n)
    {
        b.add (K::label, numberedName ("EuclideanInverted_", n, "Label"), S::euclidean);
        b.add (K::label, numberedName ("EuclideanReversed_", n, "Label"), S::euclidean);
    }
    b.family (K::label, "StepNote", 1, 21, "Label", S::stepLabels);
    b.family (K::label, "StepOctave", 1, 21, "Label", S::stepOctaveLabels);
    // The value labels cover controls 1 to 6, then 8 and 10 one by one; there are no value labels
    // for 7 and 9.
    b.family (K::label, "midiControl", 1, 6, "ValueLabel", S::sequencerSettings);
    b.add (K::label, "midiControl8ValueLabel", S::sequencerSettings);
    b.add (K::label, "midiControl10ValueLabel", S::sequencerSettings);
    b.add (K::label, "midiControl10OctaveLabel", S::sequencerSettings);
    for (const char* caption : { "ParallelLabel", "LegatoLabel", "RatchetLabel", "RealNoteNameLabel",
                                 "Octave_AllLabel", "Octave_1Label", "Octave_2Label", "rangeValueLabel" })
        b.add (K::label, caption, S::viewSelectors);
    for (const char* caption : { "MasterLabel", "CompLabel", "QuantiserLabel", "PolyrhythmicDivLabel" })
        b.add (K::label, caption, S::velocityQuantiser);
    for (const char* caption : { "SegmentTimerLabel", "TimerMultLabel", "LoopPathLabel" })
        b.add (K::label, caption, S::abSequence);

    b.group (5);
    b.add (K::comboBox, "ratchetValueCombo", S::ratchetDivision);
    b.add (K::comboBox, "rangeValueCombo", S::viewSelectors);
    b.add (K::comboBox, "randomizerCombo");
    // `emptySlot` gives the list a slot with no identifier, so `attachmentId` stays empty even
    // though `hasSlot` is true.
    b.add (K::comboBox, "ViewerCombo", S::untouched, Binding::emptySlot);

    b.group (6);
    b.add (K::slider, "Sequencer_Morph_ABSlider", S::always);
    b.add (K::slider, "Sequencer_Morph_XSlider", S::morphPad);
    b.add (K::slider, "Sequencer_Morph_YSlider", S::morphPad);
    b.add (K::slider, "AnimationSpeedSlider", S::morphTuning);
    b.add (K::slider, "Morph_SensitivitySlider", S::morphTuning);
    b.add (K::slider, "Subset_VarianceSlider", S::subsets);
    b.add (K::slider, "midiSwingSlider", S::swingAndMorphOptions);
    b.add (K::label, "SwingLabel", S::swingAndMorphOptions);
    b.add (K::label, "midiSwingValueLabel", S::swingAndMorphOptions);

    b.group (7);
    b.add (K::comboBox, "MetreCombo", S::velocityQuantiser);
    // Declared with an empty slot, but absent from `addOrderNames`, so it keeps `addPosition` -1
    // and is never a child.
    b.add (K::toggleButton, "Spare1Button", S::untouched, Binding::emptySlot);
    b.add (K::comboBox, "stepSizeCombo");
    b.add (K::comboBox, "legatoLoopCombo");
    b.add (K::comboBox, "ratchetLoopCombo");
    b.add (K::comboBox, "masterLoopCombo", S::loopMaster);
    b.add (K::comboBox, "cycleSequencerCombo");
    b.add (K::comboBox, "addControllerCombo", S::settings);

    b.group (8);
    for (const char* selector : { "ParallelButton", "LegatoButton", "RatchetButton", "RealNoteNameButton",
                                  "Octave_AllButton", "Octave_1Button", "Octave_2Button" })
        b.add (K::toggleButton, selector, S::viewSelectors);

    b.group (9);
    // Declaration interleaves label and slider per step (midiPitch1Label, midiPitch1Slider,
    // midiPitch2Label, …). `addOrderNames` instead adds all 21 labels before any slider.
    for (int n = 1; n <= 21; ++n)
    {
        b.add (K::label, numberedName ("midiPitch", n, "Label"), S::stepLabels);
        b.add (K::slider, numberedName ("midiPitch", n, "Slider"), S::pitchFullRange);
    }

    b.group (10);
    // Starts at 0, so ten label/slider pairs, midiVolume0 to midiVolume9.
    for (int n = 0; n <= 9; ++n)
    {
        b.add (K::label, numberedName ("midiVolume", n, "Label"), S::velocityQuantiser);
        b.add (K::slider, numberedName ("midiVolume", n, "Slider"), S::velocityQuantiser);
    }

    b.group (11);
    // Indexed with n - 1 so caption and slider pair by position. For example, n = 1 pairs
    // VelocitySequencerStepsLabel with midiControl1Slider, and n = 6 pairs TransposeLabel with
    // midiControl6Slider.
    const char* settingCaptions[] = { "VelocitySequencerStepsLabel", "PitchSequencerStepsLabel", "GateLengthLabel",
                                      "PitchSequencerPathLabel", "PitchSequencerRangeLabel", "TransposeLabel" };
    for (int n = 1; n <= 6; ++n)
    {
        b.add (K::label, settingCaptions[n - 1], S::sequencerSettings);
        b.add (K::slider, numberedName ("midiControl", n, "Slider"), S::sequencerSettings);
    }

    b.group (12);
    // The AB family starts at 0 (seven labels), while the A and B families start at 1 (six each).
    b.family (K::label, "AutoMorph_AB_", 0, 6, "Label", S::abSequence);
    b.family (K::label, "AutoMorphB", 1, 6, "Label", S::abSequence);
    b.family (K::label, "AutoMorphA", 1, 6, "Label", S::abSequence);

    b.group (13);
    b.add (K::slider, "AutoMorph_AB_IndicatorSlider", S::abSequence);
    b.add (K::slider, "AutoMorph_AB_LengthSlider", S::abSequence);
    // Seven sliders, AutoMorph_AB_0Slider to AutoMorph_AB_6Slider, each bound by name
    // ("AutoMorph_AB_3").
    b.family (K::slider, "AutoMorph_AB_", 0, 6, "Slider", S::abSequence);
    // Of these six spares only Spare1Slider is in the add order. Spare2Slider to Spare6Slider,
    // together with Spare1Button and Spare6Label, make up the seven rows that separate
    // `numControls` from `numChildren`.
    b.family (K::slider, "Spare", 1, 6, "Slider", S::untouched, Binding::emptySlot);

    b.group (14);
    b.add (K::label, "HumaniseLabel", S::sequencerSettings);
    b.add (K::slider, "midiControl8Slider", S::sequencerSettings);
    b.add (K::label, "CIPivotLabel", S::sequencerSettings);
    b.add (K::slider, "midiControl10Slider", S::sequencerSettings);

    b.group (15);
    b.add (K::toggleButton, "midiControl7Button");
    b.add (K::toggleButton, "midiControl9Button", S::velocityQuantiser);
    for (const char* mode : { "midiControl11Button", "midiControl13Button", "midiControl14Button",
                              "midiControl17Button", "MorphModeButton", "ExpertModeButton" })
        b.add (K::toggleButton, mode, S::settings);
    b.add (K::toggleButton, "IncludePitch_LCMButton", S::viewerInfo);
    b.add (K::toggleButton, "ExcludeRhythmButton", S::swingAndMorphOptions);
    b.add (K::toggleButton, "ExcludePrimaryButton", S::subsets);
    b.add (K::toggleButton, "ExcludeRhythmDynamicsButton", S::swingAndMorphOptions);
    b.add (K::toggleButton, "Lock_Morph_XButton", S::morphPad);
    b.add (K::toggleButton, "Lock_Morph_YButton", S::morphPad);
    b.add (K::toggleButton, "Morph_OveriderButton", S::swingAndMorphOptions);
    for (const char* lock : { "PitchSequencerLength_OverideButton", "PitchSequencerPath_OverideButton",
                              "PitchSequencerRange_OverideButton", "PitchSequencerTranspose_OverideButton",
                              "CompressInvert_OverideButton", "Humanise_OverideButton", "Swing_OverideButton",
                              "StepSize_OverideButton", "GateLength_OverideButton", "VelocitySteps_OverideButton",
                              "PitchInvert_OverideButton" })
        b.add (K::toggleButton, lock, S::sequencerSettings);
    b.add (K::toggleButton, "View_SequencerButton", S::swingAndMorphOptions);
    b.add (K::toggleButton, "AnimationButton", S::morphPad);
    b.add (K::toggleButton, "Arpeggiator_1Button", S::settings);
    b.add (K::toggleButton, "Arpeggiator_2Button", S::settings);

    b.group (16);
    // Eight tab buttons, Page_0Button to Page_7Button. Being text buttons bound by name, each gets
    // a slot with an identifier such as "Page_0".
    b.family (K::textButton, "Page_", 0, 7, "Button", S::untouched);
    b.add (K::textButton, "Morph_2DButton");
    b.add (K::textButton, "Morph_3DButton");
    b.add (K::textButton, "Mute_SequencerButton");
    // Four families times three actions gives twelve text buttons, e.g. "Preset_DeleteButton".
    for (const char* family : { "Preset", "Orbelle", "SubsetSequencer", "PatternMatch" })
        for (const char* action : { "_LoadButton", "_SaveButton", "_DeleteButton" })
            b.add (K::textButton, std::string (family) + action, S::presets);
    b.add (K::textButton, "SubsetSequencer_AddButton", S::subsets);
    b.add (K::textButton, "SubsetSequencer_ReplaceButton", S::subsets);
    b.add (K::textButton, "SubsetSequencer_RemoveButton", S::subsets);
    b.add (K::textButton, "SubsetSequencerButton", S::subsets);
    b.add (K::toggleButton, "SubsetSequencer_InsertButton", S::subsets);
    b.add (K::textButton, "Euclidean_PatternButton", S::patternMatch);
    b.add (K::textButton, "Pattern_MatchButton", S::patternMatch);
    b.add (K::toggleButton, "Pattern_Match_PlusButton", S::patternMatch);
    b.add (K::textButton, "Custom_PatternButton", S::patternMatch);
    b.add (K::textButton, "Pattern_Match_ClearButton", S::patternMatch);

    b.group (17);
    b.add (K::toggleButton, "Mute_CustomButton", S::muteCustom);
    b.add (K::toggleButton, "Random_PatternButton", S::patternMatch);
    for (const char* filter : { "Subset_PButton", "Subset_IButton", "Subset_RButton", "Subset_RIButton",
                                "Subset_Interval_Button", "Subset_Distribution_Button", "Subset_Hybrid_Button" })
        b.add (K::toggleButton, filter, S::subsets);
    b.add (K::toggleButton, "KMap_1_Button");
    b.add (K::toggleButton, "KMap_2_Button");
    b.add (K::toggleButton, "MSlider_1Button");
    b.add (K::toggleButton, "MSlider_2Button");
    b.family (K::toggleButton, "midiQuantiser", 1, 12, "Button", S::velocityQuantiser);
    b.family (K::toggleButton, "MorphJump_", 1, 6, "Button", S::abSequence);
    b.family (K::toggleButton, "midiVelocityMute_", 1, 8, "Button", S::velocityQuantiser);
    b.family (K::toggleButton, "midiParallel_", 1, 21, "Button", S::parallelRow);
    b.family (K::toggleButton, "midiLegato_", 1, 21, "Button", S::legatoRow);
    b.family (K::toggleButton, "midiRatchet_", 1, 21, "Button", S::ratchetRow);
    // Two rows of 21, numbered 1 to 42 as one family.
    b.family (K::toggleButton, "midiSequencer", 1, 42, "Button", S::killMuteRows);

    b.group (18);
    // Each of the four blocks declares five label/list pairs, then its two toggles: 12 controls
    // per block, 48 in all. A list such as "EuclideanBeats_2Combo" binds to "EuclideanBeats_2".
    for (int n = 1; n <= 4; ++n)
    {
        for (const char* setting : { "EuclideanType_", "EuclideanBeats_", "EuclideanSteps_", "EuclideanOffset_", "EuclideanSpeed_" })
        {
            b.add (K::label, numberedName (setting, n, "Label"), S::euclidean);
            b.add (K::comboBox, numberedName (setting, n, "Combo"), S::euclidean);
        }
        b.add (K::toggleButton, numberedName ("EuclideanInverted_", n, "Button"), S::euclidean);
        b.add (K::toggleButton, numberedName ("EuclideanReversed_", n, "Button"), S::euclidean);
    }

    b.group (19);
    b.add (K::comboBox, "AutoMorph_AB_TimerCombo", S::abSequence);
    b.add (K::comboBox, "AutoMorph_AB_MultiplyCombo", S::abSequence);
    b.add (K::comboBox, "AutoMorph_AB_PathCombo", S::abSequence);
    b.add (K::comboBox, "subSetsCombo", S::subsets);
    for (const char* list : { "PresetsCombo", "OrbellePresetsCombo", "SubsetSequencerPresetsCombo", "PatternMatchPresetsCombo" })
        b.add (K::comboBox, list, S::presets);
    b.add (K::comboBox, "SubsetSequencerCombpCombo", S::subsets);

    b.group (20); // the window views of the pitch sliders follow the full-range sliders by code, not by binding
    // `Binding::none` leaves these 42 sliders with no slot and no identifier.
    b.family (K::slider, "Octave1Pitch", 1, 21, "Slider", S::pitchOneOctave, Binding::none);
    b.family (K::slider, "Octave2Pitch", 1, 21, "Slider", S::pitchTwoOctaves, Binding::none);

    // The builder is discarded here, so its table is moved out rather than copied.
    return std::move (b.table);
}

// The order of the children on screen: later children lie above earlier ones where they overlap.
std::vector<std::string> addOrderNames()
{
    // Names only: each must match a `declareControls` name and appear once, which `Tables`
    // asserts. A name listed here that was never declared is skipped outside debug builds.
    std::vector<std::string> order;
    // Appends names exactly as written.
    auto add = [&order] (std::initializer_list<const char*> names) {
        for (auto* n : names)
            order.emplace_back (n);
    };
    // Same numbering as `TableBuilder::family`, through `numberedName`, so the names match the
    // declared ones.
    auto family = [&order] (std::string_view stem, int first, int last, std::string_view suffix) {
        for (int n = first; n <= last; ++n)
            order.push_back (numberedName (stem, n, suffix));
    };

    add ({ "Spare1Label" });
    add ({ "PresetCaptionLabel", "EditNameLabel", "PresetNameEditor", "OrbelleCaptionLabel", "Spare2Label",
           "Spare1Editor", "SubsetSequencerCaptionLabel", "Spare3Label", "Spare2Editor", "PatternMatchCaptionLabel",
           "Spare4Label", "Spare3Editor" });
    add ({ "PatternMatchStatusLabel" });
    add ({ "AnimationSpeedLabel", "Lock_Morph_XLabel", "Lock_Morph_YLabel", "MorphXLabel", "Sequencer_Morph_XValueLabel",
           "MorphYLabel", "Sequencer_Morph_YValueLabel", "MorphSensitivityLabel" });
    add ({ "ABSequenceMorphLabel", "SequenceMorphALabel", "SequenceMorphBLabel" });
    add ({ "ViewerInfoLabel", "ViewerInfo2Label", "IncludePitchLabel" });
    add ({ "PatternMatchPlusLabel", "MuteCustomLabel", "RandomPatternLabel" });
    add ({ "InsertLabel", "KomplexLabel", "CurrentSubsetLabel", "KMap_1_Label", "SelectSetALabel", "KMap_2_Label",
           "SelectSetBLabel", "CommonSubsetsLabel", "KMatrixLabel", "SubsetVarianceLabel" });
    family ("PatternRow", 1, 6, "Label");
    // SettingsInfo3Label goes in early on its own. The loop near the end adds the other eight and
    // skips 3, so none is listed twice.
    add ({ "SettingsInfo3Label", "NoticeLine1Label", "NoticeLine2Label" });
    // All pitch, note and octave labels come before the 21 full-range pitch sliders, so those
    // sliders lie above the labels where they overlap.
    family ("midiPitch", 1, 21, "Label");
    family ("StepNote", 1, 21, "Label");
    family ("StepOctave", 1, 21, "Label");
    family ("midiPitch", 1, 21, "Slider");
    // The one-octave and two-octave views come after the full-range sliders, so they lie above
    // them.
    family ("Octave1Pitch", 1, 21, "Slider");
    family ("Octave2Pitch", 1, 21, "Slider");
    family ("midiVolume", 0, 9, "Label");
    family ("midiVolume", 0, 9, "Slider");
    add ({ "VelocitySequencerStepsLabel", "PitchSequencerStepsLabel", "GateLengthLabel", "PitchSequencerPathLabel",
           "PitchSequencerRangeLabel", "TransposeLabel", "HumaniseLabel", "CIPivotLabel", "SwingLabel" });
    family ("midiControl", 1, 6, "ValueLabel");
    add ({ "midiControl8ValueLabel", "midiControl10ValueLabel", "midiControl10OctaveLabel", "midiSwingValueLabel" });
    family ("midiControl", 1, 6, "Slider");
    add ({ "midiControl8Slider", "midiControl10Slider", "midiSwingSlider" });
    add ({ "Sequencer_Morph_ABSlider", "Sequencer_Morph_XSlider", "Sequencer_Morph_YSlider", "AnimationSpeedSlider",
           "Morph_SensitivitySlider", "Subset_VarianceSlider" });
    add ({ "midiControl7Button", "midiControl9Button", "midiControl11Button", "midiControl13Button",
           "midiControl14Button", "midiControl17Button", "Arpeggiator_1Button", "Arpeggiator_2Button",
           "ExpertModeButton", "MorphModeButton" });
    add ({ "Subset_PButton", "Subset_IButton", "Subset_RButton", "Subset_RIButton", "Subset_Interval_Button",
           "Subset_Distribution_Button", "Subset_Hybrid_Button", "MSlider_1Button", "MSlider_2Button",
           "KMap_1_Button", "KMap_2_Button" });
    family ("Page_", 0, 7, "Button");
    add ({ "Morph_2DButton", "Morph_3DButton", "Mute_SequencerButton",
           "Preset_LoadButton", "Preset_SaveButton", "Preset_DeleteButton",
           "Orbelle_LoadButton", "Orbelle_SaveButton", "Orbelle_DeleteButton",
           "SubsetSequencer_LoadButton", "SubsetSequencer_SaveButton", "SubsetSequencer_DeleteButton",
           "PatternMatch_LoadButton", "PatternMatch_SaveButton", "PatternMatch_DeleteButton",
           "SubsetSequencer_AddButton", "SubsetSequencer_ReplaceButton", "SubsetSequencer_RemoveButton",
           "SubsetSequencerButton", "SubsetSequencer_InsertButton", "Euclidean_PatternButton", "Pattern_MatchButton",
           "Pattern_Match_PlusButton", "Custom_PatternButton", "Pattern_Match_ClearButton",
           "Mute_CustomButton", "Random_PatternButton" });
    family ("midiQuantiser", 1, 12, "Button");
    family ("MorphJump_", 1, 6, "Button");
    family ("midiVelocityMute_", 1, 8, "Button");
    family ("midiLegato_", 1, 21, "Button");
    family ("midiRatchet_", 1, 21, "Button");
    family ("midiParallel_", 1, 21, "Button");
    family ("midiSequencer", 1, 42, "Button");
    for (int n = 1; n <= 4; ++n)
    {
        for (const char* setting : { "EuclideanType_", "EuclideanBeats_", "EuclideanSteps_", "EuclideanOffset_", "EuclideanSpeed_" })
        {
            order.push_back (numberedName (setting, n, "Label"));
            order.push_back (numberedName (setting, n, "Combo"));
        }
        order.push_back (numberedName ("EuclideanInverted_", n, "Button"));
        order.push_back (numberedName ("EuclideanReversed_", n, "Button"));
    }
    // The inverted and reversed captions come after all four Euclidean blocks, above their
    // toggles.
    for (int n = 1; n <= 4; ++n)
    {
        order.push_back (numberedName ("EuclideanInverted_", n, "Label"));
        order.push_back (numberedName ("EuclideanReversed_", n, "Label"));
    }
    family ("IntervalMap", 1, 4, "Label");
    add ({ "ExcludePrimaryLabel", "IncludePitch_LCMButton", "ExcludeRhythmButton", "ExcludePrimaryButton",
           "ExcludeRhythmDynamicsButton" });
    add ({ "MetreCombo", "AutoMorph_AB_TimerCombo", "AutoMorph_AB_MultiplyCombo", "AutoMorph_AB_PathCombo",
           "subSetsCombo", "randomizerCombo", "addControllerCombo", "ratchetValueCombo", "rangeValueCombo",
           "cycleSequencerCombo", "stepSizeCombo", "legatoLoopCombo", "ratchetLoopCombo", "masterLoopCombo",
           "ViewerCombo", "PresetsCombo", "OrbellePresetsCombo", "SubsetSequencerPresetsCombo",
           "PatternMatchPresetsCombo", "SubsetSequencerCombpCombo" });
    add ({ "RandomiserLabel", "ViewerLabel", "Spare5Label", "AnimateLabel", "PatchALabel", "PatchBLabel",
           "PatchCLabel", "TriangleALabel", "TriangleBLabel", "TriangleCLabel", "StepSizeLabel", "LoopLegatoLabel",
           "LoopRatchetsLabel", "StepSequenceEditorLabel", "RatchetsLabel", "LoopMasterLabel", "SegmentTimerLabel",
           "TimerMultLabel", "LoopPathLabel", "ParallelLabel", "LegatoLabel", "RatchetLabel", "RealNoteNameLabel",
           "Octave_AllLabel", "Octave_1Label", "Octave_2Label", "rangeValueLabel", "MasterLabel", "CompLabel",
           "QuantiserLabel", "PolyrhythmicDivLabel", "Sensitivity50Label", "Sensitivity150Label" });
    // Skips 3, already added above.
    for (int n : { 1, 2, 4, 5, 6, 7, 8, 9 })
        order.push_back (numberedName ("SettingsInfo", n, "Label"));
    add ({ "PrimeLabel", "InverseLabel", "RetrogradeLabel", "RetrogradeInversionLabel", "EventIntervalsLabel",
           "EventDistributionLabel", "HybridDistributionLabel" });
    add ({ "Lock_Morph_XButton", "Lock_Morph_YButton", "Morph_OveriderButton", "PitchSequencerLength_OverideButton",
           "PitchSequencerPath_OverideButton", "PitchSequencerRange_OverideButton",
           "PitchSequencerTranspose_OverideButton", "CompressInvert_OverideButton", "Humanise_OverideButton",
           "Swing_OverideButton", "GateLength_OverideButton", "PitchInvert_OverideButton", "StepSize_OverideButton",
           "VelocitySteps_OverideButton", "View_SequencerButton", "AnimationButton" });
    add ({ "ParallelButton", "LegatoButton", "RatchetButton", "RealNoteNameButton", "Octave_AllButton",
           "Octave_1Button", "Octave_2Button" });
    add ({ "AutoMorph_AB_IndicatorSlider", "AutoMorph_AB_LengthSlider" });
    family ("AutoMorph_AB_", 0, 6, "Slider");
    // Only the first spare slider becomes a child.
    add ({ "Spare1Slider" });
    // These labels come last, above the AutoMorph sliders added just before them.
    family ("AutoMorph_AB_", 0, 6, "Label");
    family ("AutoMorphB", 1, 6, "Label");
    family ("AutoMorphA", 1, 6, "Label");
    return order;
}

// `controls` is declared first, so it is filled before the constructor body builds `byName` and
// `order` from it.
struct Tables
{
    std::vector<ControlSpec> controls;
    std::vector<int> order;
    std::unordered_map<std::string, int> byName;

    Tables() : controls (declareControls())
    {
        // `emplace` keeps the first row for a repeated name. A duplicate name would therefore
        // leave `byName` smaller than `numControls`, which the final assert catches.
        for (int i = 0; i < (int) controls.size(); ++i)
            byName.emplace (controls[(size_t) i].name, i);

        for (const auto& name : addOrderNames())
        {
            const auto found = byName.find (name);
            // The table tests check that every name is known and added once.
            assert (found != byName.end() && controls[(size_t) found->second].addPosition < 0);
            // With assertions off, an unknown name or a second listing is skipped. This avoids
            // dereferencing `end()` or overwriting an earlier position.
            if (found == byName.end() || controls[(size_t) found->second].addPosition >= 0)
                continue;
            auto& spec = controls[(size_t) found->second];
            // The position is the current length of `order`: Spare1Label, listed first, gets 0,
            // and PresetCaptionLabel gets 1.
            spec.addPosition = (int) order.size();
            // The pitch sliders take their parameter's value before they appear, so the first
            // frame never shows them at the layout's starting value.
            spec.attachBeforeAdding = name.rfind ("midiPitch", 0) == 0 && spec.kind == ControlKind::slider;
            // `order` holds table indexes, not names, so `addOrder()[k]` is the row of the k-th
            // child.
            order.push_back (found->second);
        }
        // Checks the totals against the header's constants: 609 rows, all with distinct names, and
        // 602 of them added. Changing either list means updating these constants.
        assert ((int) controls.size() == numControls && (int) byName.size() == numControls && (int) order.size() == numChildren);
    }
};

// A function-local static, built on the first call and shared afterwards. C++ runs its
// initialisation once even when threads call it at the same time.
const Tables& tables()
{
    static const Tables t;
    return t;
}
} // namespace

// Rows in declaration order; references stay valid for the program's life because the static is
// never rebuilt.
const std::vector<ControlSpec>& controlTable() { return tables().controls; }
// Table indexes in add order, 602 entries.
const std::vector<int>& addOrder() { return tables().order; }

// Looks a member name up in the map that `Tables` filled from the declared rows.
int controlIndex (std::string_view name)
{
    const auto& map = tables().byName;
    // The map's key type is `std::string` with the default hash, so `find` needs a `std::string`
    // built from the view.
    const auto found = map.find (std::string (name));
    // Any name not declared in `declareControls` gives -1, including a spare that was declared but
    // never added, which still has its index.
    return found == map.end() ? -1 : found->second;
}
} // namespace tarvelin::editor
