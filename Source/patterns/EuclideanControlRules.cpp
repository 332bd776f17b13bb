/*
 * Pulse and offset list ids come back inside the length: pulses 16 of length 16 give 15, offset 20
 * gives 16.
 */
#include "patterns/EuclideanControlRules.h"

#include <algorithm>

namespace tarvelin::patterns
{
int pulsesAfterClamp (int pulseId, int lengthId) noexcept
{
    if (pulseId >= lengthId)
        return lengthId > 1 ? lengthId - 1 : 1;
    return pulseId;
}

int offsetAfterClamp (int offsetId, int lengthId) noexcept
{
    return offsetId > lengthId ? std::max (1, lengthId) : offsetId;
}
} // namespace tarvelin::patterns
