#pragma once

// The plug-in's two classes: the processor (Source/plugin) and its editor (Source/editor).
#include "plugin/TarvelinProcessor.h"
#include "editor/TarvelinProcessorEditor.h"
