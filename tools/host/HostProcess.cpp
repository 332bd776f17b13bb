/*
 * Lets Xlib serve threads and ignores its errors before any display opens.
 */
#include "HostProcess.h"

#include <X11/Xlib.h>

namespace host
{
void prepareXlibForTwoJuceCopies()
{
    XInitThreads();
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
}
} // namespace host
