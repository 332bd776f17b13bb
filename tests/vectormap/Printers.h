/*
 * Gives googletest PrintTo overloads for VectorKey, RhythmVector and VectorMapCounters, placed in
 * each type's own namespace so argument-dependent lookup finds them and failed comparisons print
 * readable values.
 */
#pragma once

// Readable failure messages for the subsets page's types.

#include "patterns/RhythmVector.h"
#include "patterns/VectorMap.h"

#include <ostream>

namespace tarvelin
{
inline void PrintTo (const VectorKey& k, std::ostream* out) { *out << "E(" << k.text() << ")"; }
} // namespace tarvelin

namespace tarvelin::patterns
{
inline void PrintTo (const RhythmVector& v, std::ostream* out)
{
    *out << "E(" << v.beats << "," << v.steps << ") I" << v.invert << " R" << v.reverse;
}

inline void PrintTo (const VectorMapCounters& c, std::ostream* out)
{
    *out << "{ listed " << c.listed << ", forms " << c.forms[0] << " " << c.forms[1] << " " << c.forms[2] << " " << c.forms[3]
         << ", groups " << c.groups[0] << " " << c.groups[1] << " " << c.groups[2] << " }";
}
} // namespace tarvelin::patterns
