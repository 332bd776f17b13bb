#include "PagesTestSupport.h"

using namespace pagestest;

namespace
{
struct Case
{
    const char* what;
    int pitch, pivot, range, transpose;
    bool invert, quantiser;
    std::vector<int> keys; // pitch classes left on; empty leaves all twelve on
    int note;              // the note the engine plays
};

// The editor's controls for one case, set as a user sets them.
void setUp (TarvelinProcessorEditor& editor, const Case& c)
{
    userSets (editor.slider ("midiControl2Slider"), 1.0); // one step: every note is step 1
    userSets (editor.slider ("midiControl10Slider"), c.pivot);
    userSets (editor.slider ("midiControl5Slider"), c.range);
    userSets (editor.slider ("midiControl6Slider"), c.transpose);
    userSets (editor.button ("midiControl7Button"), c.invert);
    userSets (editor.button ("midiControl9Button"), c.quantiser);
    for (int k = 0; k < 12; ++k)
    {
        const bool on = c.keys.empty() || std::find (c.keys.begin(), c.keys.end(), k) != c.keys.end();
        userSets (editor.button (tarvelin::editor::numberedName ("midiQuantiser", k + 1, "Button")), on);
    }
    userSets (editor.button ("RealNoteNameButton"), true);
    userSets (editor.controls.midiPitchSlider (1), c.pitch);
}
} // namespace

// The name under a step is the note the engine plays for it: compression and expansion about the
// pivot, inversion, transposition, folding into 0..127 and the quantiser, each case set through
// the editor's controls and played by the processor.
TEST (Realisation, StepNamesAreTheNotesTheEnginePlays)
{
    const Case cases[] = {
        { "range 100 keeps the pitch", 62, 60, 100, 0, false, false, {}, 62 },
        { "range 50 halves the distance above", 72, 60, 50, 0, false, false, {}, 66 },
        { "range 50 halves the distance below", 48, 60, 50, 0, false, false, {}, 54 },
        { "range 70 truncates 4.9 to 4", 67, 60, 70, 0, false, false, {}, 64 },
        { "inversion mirrors about the pivot", 64, 60, 100, 0, true, false, {}, 56 },
        { "the pivot itself stays", 60, 60, 100, 0, true, false, {}, 60 },
        { "range 1 puts every step on the pivot, then transposes", 72, 60, 1, 3, false, false, {}, 63 },
        { "transposition down", 62, 60, 100, -5, false, false, {}, 57 },
        { "expansion beyond 127 folds down by octaves", 127, 84, 200, 0, false, false, {}, 122 },
        { "inverted expansion below 0 folds up", 84, 36, 200, 0, true, false, {}, 0 },
        { "C and E only: at equal distance the upper note", 62, 60, 100, 0, false, true, { 0, 4 }, 64 },
        { "C and E only: the nearer note below", 61, 60, 100, 0, false, true, { 0, 4 }, 60 },
        { "C and E only: the nearer note above", 63, 60, 100, 0, false, true, { 0, 4 }, 64 },
        { "C and B only: B above 127 folds an octave down", 127, 60, 100, 0, false, true, { 0, 11 }, 119 },
        { "the quantiser after the transform", 72, 60, 50, 1, false, true, { 2, 9 }, 69 },
        { "quantiser off: sparse keys change nothing", 61, 60, 100, 0, false, false, { 0 }, 61 },
    };

    for (const auto& c : cases)
    {
        TarvelinProcessor processor;
        auto editor = openOnStepPage (processor);
        setUp (*editor, c);
        editortest::deliverPendingMessages();

        const auto name = tarvelin::patterns::NumberToNote (c.note, false);
        EXPECT_EQ (text (editor->label ("StepNote1Label")), name) << c.what;
        EXPECT_EQ (text (editor->label ("StepOctave1Label")), std::to_string (c.note / 12)) << c.what;

        setParameter (processor, "EuclideanSteps_1", 16.0f);
        setParameter (processor, "midiControl8", 0.0f);
        Player player (processor);
        player.play (4 * 6000 / Player::blockSize);
        ASSERT_FALSE (player.notes.empty()) << c.what;
        for (const auto& played : player.notes)
            EXPECT_EQ (played.note, c.note) << c.what;
    }
}
