/*
 * Builds the 163-entry field table once and uses it to move values between a Patch's typed members
 * and the double values the controls show. slotOf maps a table entry to a pointer into the patch,
 * so reading, storing and copying all go through one member-and-element lookup. withinRange and
 * the whole-number rounding keep stored values to ones a control can show. storePatch and
 * recallPatch apply these per field in table order, and the keep functions bring Euclidean pulses
 * and offsets back to what the Euclidean lists would leave.
 */
#include "morph/Patch.h"

#include "parameters/ParameterTable.h"
#include "patterns/EuclideanControlRules.h"

#include <algorithm>
#include <cmath>

namespace tarvelin::morph
{
namespace
{
// Fills the table in call order, so the order of the add calls in buildTable is the table order
// that the FieldIndex constants address.
struct TableBuilder
{
    std::array<PatchField, numPatchFields> fields {};
    int next = 0;

    void add (std::string name, std::string parameterId, ControlKind control, FieldKind kind,
              Storage storage, Member member, int element = 0)
    {
        // Calls past the 163rd entry are dropped instead of writing past the array.
        if (next >= numPatchFields)
            return;

        // Indexed by ControlKind's value, so these suffixes must stay in the order slider,
        // comboBox, toggle.
        static const char* const suffixes[] = { "Slider", "Combo", "Button" };
        auto& f = fields[(size_t) next++];
        f.controlName = parameterId + suffixes[(int) control];
        f.name = std::move (name);
        f.control = control;
        f.kind = kind;
        f.storage = storage;
        f.member = member;
        f.element = element;
        // A parameter id that parameterIndex does not find leaves -1 here, and the field keeps the
        // member defaults: range 0..1, default 0.
        f.parameterIndex = parameterIndex (parameterId);
        if (f.parameterIndex >= 0)
        {
            const auto& spec = parameterTable()[(size_t) f.parameterIndex];
            f.min = spec.min;
            f.max = spec.max;
            f.def = spec.def;
        }
        // Moved last because controlName above still reads parameterId.
        f.parameterId = std::move (parameterId);
    }
};

std::array<PatchField, numPatchFields> buildTable()
{
    using C = ControlKind;
    using K = FieldKind;
    using S = Storage;
    using M = Member;
    TableBuilder t;

    t.add ("VelocitySteps", "midiControl1", C::slider, K::wholeNumber, S::int32, M::VelocitySteps);
    t.add ("SequencerSteps", "midiControl2", C::slider, K::wholeNumber, S::int32, M::SequencerSteps);
    t.add ("SequencerPath", "midiControl4", C::slider, K::list, S::int32, M::SequencerPath);
    t.add ("SequencerStepSize", "stepSize", C::comboBox, K::wholeNumber, S::int32, M::SequencerStepSize);
    t.add ("SequencerRange", "midiControl5", C::slider, K::wholeNumber, S::float32, M::SequencerRange);
    t.add ("SequencerCompress", "midiControl10", C::slider, K::wholeNumber, S::float32, M::SequencerCompress);
    t.add ("LegatoLoop", "legatoLoop", C::comboBox, K::list, S::int32, M::LegatoLoop);
    t.add ("InvertPitches", "midiControl7", C::toggle, K::onOff, S::int32, M::InvertPitches);
    t.add ("GateLength", "midiControl3", C::slider, K::continuous, S::int32, M::GateLength);
    t.add ("SequencerHumanise", "midiControl8", C::slider, K::continuous, S::int32, M::SequencerHumanise);
    t.add ("SequencerTranspose", "midiControl6", C::slider, K::wholeNumber, S::float32, M::SequencerTranspose);
    t.add ("Swing", "midiSwing", C::slider, K::wholeNumber, S::float32, M::Swing);

    // Pitch_1..21 land at 12..32; the Euclidean loop below then fills 33..60, seven fields per
    // sequencer.
    for (int n = 1; n <= 21; ++n)
        t.add ("Pitch_" + std::to_string (n), "midiPitch" + std::to_string (n), C::slider, K::continuous, S::int32, M::Pitch, n);

    for (int k = 1; k <= 4; ++k)
    {
        const auto es = "ES_" + std::to_string (k) + "_";
        const auto digit = std::to_string (k);
        t.add (es + "Type", "EuclideanType_" + digit, C::comboBox, K::list, S::int32, M::ES_Type, k);
        t.add (es + "Beats", "EuclideanBeats_" + digit, C::comboBox, K::wholeNumber, S::int32, M::ES_Beats, k);
        t.add (es + "Steps", "EuclideanSteps_" + digit, C::comboBox, K::wholeNumber, S::int32, M::ES_Steps, k);
        t.add (es + "Offset", "EuclideanOffset_" + digit, C::comboBox, K::wholeNumber, S::int32, M::ES_Offset, k);
        t.add (es + "Speed", "EuclideanSpeed_" + digit, C::comboBox, K::wholeNumber, S::int32, M::ES_Speed, k);
        t.add (es + "Invert", "EuclideanInverted_" + digit, C::toggle, K::onOff, S::boolean, M::ES_Invert, k);
        t.add (es + "Reverse", "EuclideanReversed_" + digit, C::toggle, K::onOff, S::boolean, M::ES_Reverse, k);
    }

    // Kill flags are the parameters midiSequencer1..21, mute flags midiSequencer22..42.
    for (int n = 1; n <= 21; ++n)
        t.add ("Kill_" + std::to_string (n), "midiSequencer" + std::to_string (n), C::toggle, K::onOff, S::boolean, M::Kill, n);
    for (int n = 1; n <= 21; ++n)
        t.add ("Mute_" + std::to_string (n), "midiSequencer" + std::to_string (n + 21), C::toggle, K::onOff, S::boolean, M::Mute, n);
    for (int n = 1; n <= 21; ++n)
        t.add ("Legato_" + std::to_string (n), "midiLegato_" + std::to_string (n), C::toggle, K::onOff, S::boolean, M::Legato, n);
    for (int n = 1; n <= 21; ++n)
        t.add ("Ratchet_" + std::to_string (n), "midiRatchet_" + std::to_string (n), C::toggle, K::onOff, S::boolean, M::Ratchet, n);

    for (int n = 1; n <= 8; ++n)
        t.add ("Velocity_" + std::to_string (n), "midiVolume" + std::to_string (n), C::slider, K::continuous, S::float32, M::Velocity, n);
    // Added after steps 1..8 so the master and compression velocities sit at 153 and 154, behind
    // the step velocities.
    t.add ("Velocity_0", "midiVolume0", C::slider, K::continuous, S::float32, M::Velocity, 0);
    t.add ("Velocity_9", "midiVolume9", C::slider, K::continuous, S::float32, M::Velocity, 9);

    // Held as float32 but shown by toggles, so storeValue writes them as exactly 1.0 or 0.0.
    for (int n = 1; n <= 8; ++n)
        t.add ("VelocityMute_" + std::to_string (n), "midiVelocityMute_" + std::to_string (n), C::toggle, K::onOff, S::float32, M::VelocityMute, n);

    return t.fields;
}

// The one member a field lives in; exactly one of the pointers is set.
struct Slot
{
    int* i = nullptr;
    float* f = nullptr;
    bool* b = nullptr;
};

// An element outside the array is clamped to its first or last entry instead of being read out of
// bounds.
template <typename T, size_t N>
T* element (std::array<T, N>& a, int e) noexcept
{
    return &a[(size_t) std::clamp (e, 0, (int) N - 1)];
}

// Aggregate initialisation fills the pointers in the order i, f, b: { &x } is an int slot, {
// nullptr, &y } a float slot and { nullptr, nullptr, &z } a bool slot.
Slot slotOf (Patch& p, const PatchField& field) noexcept
{
    const int e = field.element;
    switch (field.member)
    {
        case Member::VelocitySteps:      return { &p.VelocitySteps };
        case Member::SequencerSteps:     return { &p.SequencerSteps };
        case Member::SequencerPath:      return { &p.SequencerPath };
        case Member::SequencerStepSize:  return { &p.SequencerStepSize };
        case Member::SequencerRange:     return { nullptr, &p.SequencerRange };
        case Member::SequencerCompress:  return { nullptr, &p.SequencerCompress };
        case Member::LegatoLoop:         return { &p.LegatoLoop };
        case Member::InvertPitches:      return { &p.InvertPitches };
        case Member::GateLength:         return { &p.GateLength };
        case Member::SequencerHumanise:  return { &p.SequencerHumanise };
        case Member::SequencerTranspose: return { nullptr, &p.SequencerTranspose };
        case Member::Swing:              return { nullptr, &p.Swing };
        case Member::Pitch:              return { element (p.Pitch, e) };
        case Member::ES_Type:            return { element (p.ES_Type, e) };
        case Member::ES_Beats:           return { element (p.ES_Beats, e) };
        case Member::ES_Steps:           return { element (p.ES_Steps, e) };
        case Member::ES_Offset:          return { element (p.ES_Offset, e) };
        case Member::ES_Speed:           return { element (p.ES_Speed, e) };
        case Member::ES_Invert:          return { nullptr, nullptr, element (p.ES_Invert, e) };
        case Member::ES_Reverse:         return { nullptr, nullptr, element (p.ES_Reverse, e) };
        case Member::Kill:               return { nullptr, nullptr, element (p.Kill, e) };
        case Member::Mute:               return { nullptr, nullptr, element (p.Mute, e) };
        case Member::Legato:             return { nullptr, nullptr, element (p.Legato, e) };
        case Member::Ratchet:            return { nullptr, nullptr, element (p.Ratchet, e) };
        case Member::Velocity:           return { nullptr, element (p.Velocity, e) };
        case Member::VelocityMute:       return { nullptr, element (p.VelocityMute, e) };
    }
    // A member value outside the listed cases leaves every pointer null; readers then get 0 and
    // writers do nothing.
    return {};
}

bool validField (int field) noexcept
{
    return field >= 0 && field < numPatchFields;
}
} // namespace

const std::array<PatchField, numPatchFields>& patchFields()
{
    // A function-local static, so the table is built once on the first call, even when first calls
    // come from several threads.
    static const auto table = buildTable();
    return table;
}

double storedValue (const Patch& patch, int field) noexcept
{
    if (! validField (field))
        return 0.0;
    // One accessor serves reading and writing; this path only reads.
    const auto slot = slotOf (const_cast<Patch&> (patch), patchFields()[(size_t) field]);
    if (slot.i != nullptr)
        return *slot.i;
    if (slot.f != nullptr)
        return *slot.f;
    // A bool slot reads 1.0 or 0.0, and a slot with no pointer reads 0.0.
    return slot.b != nullptr && *slot.b ? 1.0 : 0.0;
}

double withinRange (int field, double value) noexcept
{
    if (! validField (field))
        return 0.0;
    const auto& f = patchFields()[(size_t) field];
    // NaN is tested first because std::clamp compares with < only and would return NaN unchanged.
    if (std::isnan (value))
        return f.def;
    if (f.control == ControlKind::toggle)
        return value != 0.0 ? 1.0 : 0.0;
    // Only clamps: a fractional value inside the range stays fractional here; storeValue and
    // wholeValueOf make it whole.
    return std::clamp (value, f.min, f.max);
}

bool isWholeSetting (const PatchField& field) noexcept
{
    return (field.kind == FieldKind::wholeNumber || field.kind == FieldKind::list) && field.control != ControlKind::toggle;
}

double wholeValueOf (const PatchField& field, double value) noexcept
{
    return wholeValueInRange (value, (float) field.min, (float) field.max, (float) field.def);
}

void storeValue (Patch& patch, int field, double controlValue) noexcept
{
    if (! validField (field))
        return;
    const auto& f = patchFields()[(size_t) field];
    // The range step comes first, so NaN takes the default and the whole-number step below only
    // sees values between min and max; float32 fields keep their fraction.
    double v = withinRange (field, controlValue);
    // A list or whole-number setting keeps the whole number its control shows and the engine plays.
    if (isWholeSetting (f) && f.storage == Storage::int32 && f.parameterIndex >= 0)
        v = wholeValueOf (f, v);
    // The slot's pointer type, not f.storage, decides how the value is written; an int slot then
    // truncates toward zero.
    const auto slot = slotOf (patch, f);
    if (slot.i != nullptr)
        *slot.i = (int) v; // in range, so the truncation is defined
    else if (slot.f != nullptr)
        *slot.f = (f.control == ControlKind::toggle) ? (v != 0.0 ? 1.0f : 0.0f) : (float) v;
    else if (slot.b != nullptr)
        *slot.b = v != 0.0;
}

void copyField (Patch& to, const Patch& from, int field) noexcept
{
    if (! validField (field))
        return;
    const auto& f = patchFields()[(size_t) field];
    // The const_cast only lets slotOf be reused; `from` is read through `source` and never
    // written.
    const auto source = slotOf (const_cast<Patch&> (from), f);
    const auto target = slotOf (to, f);
    // Both slots come from the same table entry, so they are always of the same kind; each test
    // only guards against a slot with no pointer.
    if (target.i != nullptr && source.i != nullptr)
        *target.i = *source.i;
    else if (target.f != nullptr && source.f != nullptr)
        *target.f = *source.f;
    else if (target.b != nullptr && source.b != nullptr)
        *target.b = *source.b;
}

Patch storePatch (const FieldValues& shown) noexcept
{
    // Starts from the member defaults, then every field is overwritten in table order before the
    // rhythms are checked.
    Patch p;
    for (int field = 0; field < numPatchFields; ++field)
        storeValue (p, field, shown[(size_t) field]);
    // Lists a host set past each other can show pulses at or beyond the length; the patch keeps
    // the rhythm as the pulse list corrects it, as a preset holding it reads back.
    keepRhythmsPlayable (p);
    return p;
}

FieldValues recallPatch (const Patch& patch) noexcept
{
    FieldValues v {};
    for (int field = 0; field < numPatchFields; ++field)
        v[(size_t) field] = withinRange (field, storedValue (patch, field));
    return v;
}

namespace
{
// A list's item id for a field's value: a whole number within the field's range.
int itemId (const FieldValues& values, int field) noexcept
{
    // Truncates toward zero before the range step, so 5.7 becomes item 5 and NaN becomes the
    // field's default.
    return (int) withinRange (field, std::trunc (values[(size_t) field]));
}
} // namespace

void keepPulsesPlayable (FieldValues& values, const FieldValues& shown, int sequencer) noexcept
{
    if (sequencer < 1 || sequencer > 4)
        return;
    const auto length = (size_t) FieldIndex::ES_Beats (sequencer);
    const auto pulses = (size_t) FieldIndex::ES_Steps (sequencer);
    // Only a change in length or pulses against what is shown triggers the correction, as the list
    // corrects only on a change; unchanged values pass through as they are.
    if (values[length] != shown[length] || values[pulses] != shown[pulses])
        values[pulses] = patterns::pulsesAfterClamp (itemId (values, (int) pulses), itemId (values, (int) length));
}

void keepRhythmPlayable (FieldValues& values, const FieldValues& shown, int sequencer) noexcept
{
    if (sequencer < 1 || sequencer > 4)
        return;
    // Pulses are settled first; the offset test below then reads the length from `values`, the
    // length this pass ends with.
    keepPulsesPlayable (values, shown, sequencer);
    const int length = FieldIndex::ES_Beats (sequencer);
    const auto offset = (size_t) FieldIndex::ES_Offset (sequencer);
    if (values[offset] != shown[offset])
        values[offset] = patterns::offsetAfterClamp (itemId (values, (int) offset), itemId (values, length));
}

void keepRhythmsPlayable (Patch& patch) noexcept
{
    for (int k = 1; k <= 4; ++k)
    {
        const auto e = (size_t) k;
        // Works on the patch's own arrays with element k; only the pulses are corrected, and
        // offsets stay as they are held.
        patch.ES_Steps[e] = patterns::pulsesAfterClamp (patch.ES_Steps[e], patch.ES_Beats[e]);
    }
}
} // namespace tarvelin::morph
