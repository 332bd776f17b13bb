#include "presets/PatchRecord.h"

#include "presets/PresetText.h"

#include <cmath>
#include <optional>

namespace tarvelin::presets
{
using morph::ControlKind;
using morph::Storage;

namespace
{
enum class Conversion { integer, integerViaReal, real, flag, integerAsFloat };

Conversion conversionAt (int position, const morph::PatchField& field) noexcept
{
    if (field.storage == Storage::boolean)
        return Conversion::flag;
    if (field.storage == Storage::float32)
        return field.control == ControlKind::toggle ? Conversion::integerAsFloat : Conversion::real;
    // The settings at the head of the record are read through a real; pitches, the pitch invert
    // and the Euclidean lists as plain integers.
    return (position <= 11 && position != 7) ? Conversion::integerViaReal : Conversion::integer;
}
} // namespace

int patchFieldAtPosition (int position) noexcept
{
    if (position < 0 || position >= orbelleRecordFields)
        return -1;
    if (position <= 152)
        return position;
    if (position <= 160)
        return position + 2;              // VelocityMute_1..8
    return position == 161 ? morph::FieldIndex::VelocityMaster : morph::FieldIndex::VelocityCompress;
}

morph::Patch defaultPresetPatch() noexcept
{
    morph::Patch patch;
    const auto& fields = morph::patchFields();
    for (int f = 0; f < morph::numPatchFields; ++f)
        morph::storeValue (patch, f, fields[(size_t) f].def);
    return patch;
}

std::string patchValueText (const morph::Patch& patch, int position)
{
    const int f = patchFieldAtPosition (position);
    if (f < 0)
        return "0";
    const auto& field = morph::patchFields()[(size_t) f];
    const double value = morph::storedValue (patch, f);
    switch (field.storage)
    {
        case Storage::int32:   return integerText ((std::int64_t) value);
        case Storage::boolean: return value != 0.0 ? "1" : "0";
        case Storage::float32:
            // A whole-number slider a host left between two numbers is kept as the number it shows.
            return realText (morph::isWholeSetting (field) ? morph::wholeValueOf (field, value) : value);
    }
    return "0";
}

void readPatchValue (morph::Patch& patch, int position, std::string_view token) noexcept
{
    const int f = patchFieldAtPosition (position);
    if (f < 0)
        return;
    const auto& field = morph::patchFields()[(size_t) f];

    const bool whole = morph::isWholeSetting (field);
    std::optional<double> value;
    switch (conversionAt (position, field))
    {
        case Conversion::integer:
            // A list written with a fraction (a hand edit) is read through a real, below.
            if (whole)
            {
                if (const auto r = leadingReal (token))
                    value = (double) *r;
                break;
            }
            [[fallthrough]];
        case Conversion::flag:
        case Conversion::integerAsFloat:
            if (const auto i = leadingInt (token))
                value = *i;
            break;
        case Conversion::integerViaReal:
            // The whole-number settings among these are taken below; the others drop the fraction.
            if (const auto r = leadingReal (token))
                value = whole ? (double) *r : std::trunc ((double) *r);
            break;
        case Conversion::real:
            if (const auto r = leadingReal (token))
                value = (double) *r;
            break;
    }
    if (! value)
        return;

    // A list or whole-number setting within its range takes the whole number its control would
    // show, as the writer writes it; one outside is left to the range checks below.
    if (whole && *value >= field.min && *value <= field.max)
        value = morph::wholeValueOf (field, *value);

    if (field.control == ControlKind::comboBox && (*value < field.min || *value > field.max))
        value = field.def;
    morph::storeValue (patch, f, *value); // clamps sliders, makes toggles 0 / 1
}
} // namespace tarvelin::presets
