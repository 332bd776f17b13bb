#pragma once

#include <string_view>

namespace tarvelin
{
// The built-in relation table text, as tarvelin-relgen wrote it at build time. It lives in the
// plug-in's read-only data for the life of the process; nothing copies it.
std::string_view builtInRelationText();

// The same text under the name the rhythm-set analysis knows it by.
inline std::string_view Data_Set_Internal() { return builtInRelationText(); }
} // namespace tarvelin
