#pragma once

#include "editor/window/Feature.h"
#include "patterns/KMatrix.h"
#include "patterns/RhythmVector.h"
#include "patterns/SubsetSequence.h"
#include "patterns/VectorMap.h"
#include "patterns/VectorMapActions.h"
#include "patterns/VectorMapTexts.h"

#include <optional>

namespace tarvelin::editor
{
class EuclideanRhythms;

// The subsets page: the map of the relations of sequencer 1's rhythm vector (read from the
// built-in relation table), the K-Matrix of two chosen sets, and the subset sequencer that plays
// a list of vectors through sequencer 1, one a master loop.
class SubsetsPage : public Feature
{
public:
    // A loaded vector becomes sequencer 1's rhythm, held to a legal pulse count there.
    SubsetsPage (WindowParts&, EuclideanRhythms&);

    void setUp() override;
    void layOut() override;
    void show() override;
    void paint (juce::Graphics&) override;
    void tick() override;
    void pointerMoved (int x, int y) override;
    void pointerPressed (int x, int y) override;
    void pointerReleased (int x, int y) override;

    // Fills the process's relation tables from the built-in text, unless another instance has.
    void Subsets_Internal (int);

    // 1 loads the cell picked on the map, 2 follows sequencer 1, 3 returns to the base vector in
    // the static views; sequencer 1 and its parameters follow the loaded vector.
    void Load_Base_Vector (int type);
    void AutoGenerateSubsetLinks();     // the map of the base vector's relations, its counters and texts
    void Update_Vector_Text (int mode);
    void Shared_Subsets_2();            // the K-Matrix of sets A and B and its four lines
    void AutoGenerateMappedMatrix (int id);
    void Add_SubsetSequence();
    void Replace_SubsetSequence();
    void Insert_SubsetSequence();
    void Remove_SubsetSequence();
    void LoadSubsetSequencerFromArray (int id);

    // Sequencer 1 changed by hand or by the host while the page shows: the map follows it.
    void sequencer1Changed();
    void takeFirstRunSubsetsVectors();
    // Stops the subset sequence's playback and its button together.
    void stopSubsetSequencer();

private:
    void setUpSubsetsPage();
    void layOutSubsetsPage();
    void setUpSubsetSequencer();
    void layOutSubsetSequencer();

    patterns::SubsetsPageControls subsetsPageControls();
    patterns::RhythmVector sequencer1Vector();
    patterns::SubsetEntry sequencer1Entry();
    void followVector (const patterns::Sequencer1Request&);
    void subsetsViewChosen();
    void showSubsetSequence (bool notify);
    void showSubsetPlayState();
    void loadSelectedSubsetEntry();
    void stepSubsetSequence();
    void paintVectorMapPanel (juce::Graphics&);
    void paintSubsetsPage (juce::Graphics&);
    void paintVectorMap (juce::Graphics&);
    void vectorMapPointerMoved (int x, int y);
    void vectorMapPressed (int x, int y);
    void vectorMapReleased();

    EuclideanRhythms& rhythms;

    // What the page's texts were last written from in this window.
    std::optional<patterns::VectorTextInputs> shownVectorTexts;
    std::optional<patterns::KMatrixInputs> shownKMatrixTexts;
};
} // namespace tarvelin::editor
