#pragma once

#include <optional>
#include <string>
#include <string_view>

// Checks on the layers of a saved VST3 state before the framework reads them. The framework's
// readers trust the sizes and counts they find and recurse once per level of nesting, so a
// hostile file could make them allocate gigabytes, read past a block or run out of stack. Each
// check returns what is wrong, in words for the user, or an empty string when the layer is safe.
namespace host
{
// The text of the framework's binary envelope around XML (magic number, length, text), as the
// framework cuts it out; nothing when the bytes are no such envelope, which the framework ignores.
std::optional<std::string_view> envelopeText (std::string_view bytes);

// Plain XML only: elements, quoted attributes, text and the predefined and numeric character
// references, nested at most `deepest` levels. No DOCTYPE (the framework expands the entities it
// declares, and an entity may hold elements), comment or CDATA section: a saved state has none.
std::string xmlDamage (std::string_view text, int deepest);

// "<size>.<characters>", the framework's text form of a block of bytes. The framework allocates
// the size before reading a character, so it must be a plain number the characters can fill.
std::string encodedBlockDamage (std::string_view text);

// The VST3 wrapper appends its own settings to the plug-in's state (a trailer ending in
// "JUCEPrivateData", the size of the settings just before it) and reads them back as a tree.
struct ComponentState
{
    std::string damage;
    std::string_view pluginState; // the plug-in's own part, the trailer cut off
};

ComponentState splitComponentState (std::string_view block);
} // namespace host
