/*
 * Writes engine events into the host's buffer by appending in place when that buffer already holds
 * our reserved storage, and otherwise by filling the spare buffer and swapping it in, remembering
 * the address it now lives at.
 */
#include "plugin/HostMidiWriter.h"

namespace
{
void addEvents (juce::MidiBuffer& buffer, const tarvelin::MidiEvent* events, int numEvents)
{
    for (int i = 0; i < numEvents; ++i)
        buffer.addEvent (events[i].bytes, events[i].size, events[i].sample);
}
} // namespace

void HostMidiWriter::prepare()
{
    spare.ensureSize ((size_t) (reservedEvents * bytesPerEvent));
}

void HostMidiWriter::write (juce::MidiBuffer& host, bool keepIncoming, const tarvelin::MidiEvent* events, int numEvents)
{
    if (keepIncoming && numEvents == 0)
        return;

    // A matching address means the host kept the storage handed over at the last swap, so
    // appending there stays within the reserved size.
    if (lent != nullptr && host.data.begin() == lent)
    {
        if (! keepIncoming)
            host.clear();
        addEvents (host, events, numEvents);
        return;
    }

    spare.clear();
    if (keepIncoming)
        spare.addEvents (host, 0, -1, 0);
    addEvents (spare, events, numEvents);
    host.swapWith (spare);
    lent = host.data.begin();
}
