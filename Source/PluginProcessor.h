#pragma once

// The plug-in's two classes: the processor (Source/processor) and its editor (Source/editor).
#include "processor/TarvelinProcessor.h"
#include "editor/TarvelinProcessorEditor.h"
