#pragma once

namespace host
{
// Call first in main, before anything opens a display. The host and the plug-in each carry their
// own copy of JUCE, and each talks to the X server from its own message thread, so Xlib must be
// told to expect threads. A headless run has no windows whose errors matter, and Xlib's default
// handler would end the process on the first one (a BadAtom has been seen under Xvfb). With no
// display at all this is harmless and JUCE simply runs without one.
void prepareXlibForTwoJuceCopies();
} // namespace host
