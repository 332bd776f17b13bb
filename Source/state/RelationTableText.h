#pragma once

#include <string_view>

namespace tarvelin
{
// The built-in relation table text, as tarvelin-relgen wrote it at build time. It lives in the
// plug-in's read-only data for the life of the process; nothing copies it.
std::string_view builtInRelationText();
} // namespace tarvelin
