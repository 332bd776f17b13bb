#pragma once

#include <string>
#include <string_view>
#include <vector>

// The editor's controls as data: one row per control. The editor builds, names, adds and binds
// its controls from this table alone, so the order of the children on screen, the order in which
// attachments are created and the page a control belongs to are all read off one list.
// Plain C++: the table is checked by tests without building an editor.
namespace tarvelin::editor
{
enum class ControlKind { label, textEditor, slider, toggleButton, textButton, comboBox };

// The page-visibility group a control belongs to: which step of the page switch shows or hides it.
// `untouched` controls keep the visibility they were added with (the footer, the tabs, the patch
// letters, the spares and the controls other code shows and hides).
enum class Shown
{
    untouched,
    always,               // shown on every page
    morphPad,             // pages 0, 1 and 2
    morphTuning,          // pages 0 and 1 with Morph 3D selected
    abSequence,           // hidden by the page switch; the morph page's painting shows it
    velocityQuantiser,    // pages 0 and 1
    swingAndMorphOptions, // pages 0 and 1
    triangleLetters,      // hidden by the page switch; the morph page's painting shows them
    ratchetDivision,      // every page while the ratchet row or the loop-ratchets list is in use
    sequencerSettings,    // page 1
    loopMaster,           // shown on page 1, left alone elsewhere
    stepLabels,           // page 2
    stepOctaveLabels,     // page 2 unless "Add CC" is on
    pitchFullRange,       // page 2, full-range view
    pitchOneOctave,       // page 2, one-octave view
    pitchTwoOctaves,      // page 2, two-octave view
    parallelRow,          // page 2, /P/ row
    legatoRow,            // page 2, legato row
    ratchetRow,           // page 2, ratchet row
    killMuteRows,         // page 2
    viewSelectors,        // page 2
    euclidean,            // page 3
    intervalMap,          // never shown
    viewerInfo,           // page 3
    settings,             // page 4
    subsets,              // page 5
    presets,              // page 6
    patternMatch,         // page 7
    muteCustom,           // never shown
};

struct ControlSpec
{
    ControlKind kind;
    std::string name;         // member name, also the component ID that tests and tools look for
    std::string attachmentId; // identifier the control's attachment uses; empty for none
    bool hasSlot = false;     // carries an attachment slot (every button and list, 61 sliders)
    int declarationGroup = 0;
    int addPosition = -1;     // position among the editor's children; -1 for a control never added
    bool attachBeforeAdding = false;
    Shown shown = Shown::untouched;
};

constexpr int numControls = 609;
constexpr int numChildren = 602;

// All controls in declaration order (the order they are constructed in).
const std::vector<ControlSpec>& controlTable();

// Table indexes in the order the controls are added to the editor; attachments are created in
// the same order.
const std::vector<int>& addOrder();

// Table index of a member name, or -1.
int controlIndex (std::string_view name);

// "midiPitch" + 5 + "Slider" -> "midiPitch5Slider": how numbered families are named.
std::string numberedName (std::string_view stem, int n, std::string_view suffix);
} // namespace tarvelin::editor
