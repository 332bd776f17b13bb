#include "StateFileChecks.h"

#include <algorithm>
#include <cstdint>

namespace host
{
namespace
{
constexpr std::uint32_t xmlEnvelopeMagic = 0x21324356;
constexpr std::string_view trailerMarker = "JUCEPrivateData";

std::uint64_t littleEndian (std::string_view bytes, size_t at, size_t size)
{
    std::uint64_t value = 0;
    for (size_t i = size; i-- > 0;)
        value = (value << 8) | (std::uint8_t) bytes[at + i];
    return value;
}

bool isSpace (char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit (char c) { return c >= '0' && c <= '9'; }
bool isHexDigit (char c) { return isDigit (c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool isNameChar (char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit (c) || c == '_' || c == '-'
           || c == ':' || c == '.';
}

// Reads plain XML the way the framework's reader walks it, so that the nesting counted here is
// the depth of the reader's recursion. Text cut off in the middle of a construct is no damage:
// the reader fails on it and the state is ignored.
class XmlScan
{
public:
    XmlScan (std::string_view textIn, int deepestIn) : text (textIn), deepest (deepestIn) {}

    std::string run()
    {
        for (int depth = 0; pos < text.size() && damage.empty();)
        {
            if (text[pos] == '&')
                reference();
            else if (text[pos] != '<')
                ++pos;
            else if (at ("<?"))
                skipPast ("?>");
            else if (at ("<!"))
                fail ("a DOCTYPE, comment or CDATA section, which no saved state has");
            else if (at ("</"))
            {
                closingTag();
                depth = depth > 0 ? depth - 1 : 0;
            }
            else if (openingTag() && ++depth > deepest)
                fail ("elements nested deeper than the " + std::to_string (deepest) + " levels of a saved state");
        }
        return damage;
    }

private:
    bool at (std::string_view s) const { return pos < text.size() && text.substr (pos, s.size()) == s; }

    // The text ends partway through `s`.
    bool cutOffIn (std::string_view s) const
    {
        const auto rest = text.substr (std::min (pos, text.size()));
        return rest.size() < s.size() && s.substr (0, rest.size()) == rest;
    }

    void fail (const std::string& what)
    {
        if (pos < text.size())
            damage = what;
    }

    void skipSpace()
    {
        while (pos < text.size() && isSpace (text[pos]))
            ++pos;
    }

    bool name()
    {
        const auto start = pos;
        while (pos < text.size() && isNameChar (text[pos]))
            ++pos;
        return pos > start;
    }

    void skipPast (std::string_view end)
    {
        const auto found = text.find (end, pos);
        pos = found == std::string_view::npos ? text.size() : found + end.size();
    }

    // &amp; &lt; &gt; &quot; &apos; &#123; &#x1F; and nothing else: the framework looks any other
    // name up in the DOCTYPE and reads its value as XML.
    void reference()
    {
        ++pos;
        for (std::string_view named : { "amp;", "lt;", "gt;", "quot;", "apos;" })
        {
            if (at (named))
            {
                pos += named.size();
                return;
            }
            if (cutOffIn (named))
            {
                pos = text.size();
                return;
            }
        }

        const bool hex = at ("#x");
        if (! hex && ! at ("#"))
        {
            fail ("a character reference other than the predefined and numeric ones");
            return;
        }

        pos += hex ? 2 : 1;
        const auto start = pos;
        while (pos < text.size() && (hex ? isHexDigit (text[pos]) : isDigit (text[pos])))
            ++pos;

        const auto digits = pos - start;
        if (digits == 0 || digits > (hex ? 8u : 12u) || ! at (";"))
        {
            fail ("a malformed numeric character reference");
            return;
        }
        ++pos;
    }

    void quoted()
    {
        const char quote = text[pos++];
        while (pos < text.size() && damage.empty() && text[pos] != quote)
        {
            if (text[pos] == '&')
                reference();
            else
                ++pos;
        }
        ++pos;
    }

    // <name attribute="value" ...> or <name ... />; tells whether it opens a level.
    bool openingTag()
    {
        ++pos;
        if (! name())
        {
            fail ("a tag without a name");
            return false;
        }

        for (;;)
        {
            const auto before = pos;
            skipSpace();
            if (at ("/>"))
            {
                pos += 2;
                return false;
            }
            if (at (">"))
            {
                ++pos;
                return true;
            }
            if (pos == before || ! name())
                break;
            skipSpace();
            if (! at ("="))
                break;
            ++pos;
            skipSpace();
            if (! at ("\"") && ! at ("'"))
                break;
            quoted();
            if (! damage.empty())
                return false;
        }

        if (cutOffIn ("/>"))
            pos = text.size();
        fail ("a malformed tag");
        return false;
    }

    void closingTag()
    {
        pos += 2;
        const bool named = name();
        skipSpace();
        if (! named || ! at (">"))
        {
            fail ("a malformed closing tag");
            return;
        }
        ++pos;
    }

    std::string_view text;
    int deepest;
    size_t pos = 0;
    std::string damage;
};

// The framework's binary form of a tree of named values, read as the framework reads it; every
// count must fit in the bytes left, so no count can make the reader allocate or loop beyond them.
class TreeScan
{
public:
    explicit TreeScan (std::string_view bytesIn) : bytes (bytesIn) {}

    bool tree (int levelsLeft)
    {
        std::string_view type;
        if (! string (type))
            return false;
        if (type.empty())
            return true; // an empty tree: the reader stops here

        std::int64_t numProperties = 0;
        if (! count (numProperties))
            return false;

        for (std::int64_t i = 0; i < numProperties; ++i)
        {
            std::string_view name;
            if (! string (name) || name.empty() || ! value())
                return false;
        }

        std::int64_t numChildren = 0;
        if (! count (numChildren) || (numChildren > 0 && levelsLeft <= 1))
            return false;

        for (std::int64_t i = 0; i < numChildren; ++i)
            if (! tree (levelsLeft - 1))
                return false;
        return true;
    }

private:
    size_t left() const { return bytes.size() - pos; }

    bool string (std::string_view& out)
    {
        const auto end = bytes.find ('\0', pos);
        if (end == std::string_view::npos)
            return false;
        out = bytes.substr (pos, end - pos);
        pos = end + 1;
        return true;
    }

    // A compressed int: a byte giving its length (top bit: negative), then that many bytes.
    bool count (std::int64_t& out)
    {
        if (left() < 1)
            return false;
        const auto head = (std::uint8_t) bytes[pos++];
        const size_t length = head & 0x7f;
        if ((head & 0x80) != 0 || length > 4 || left() < length)
            return false;
        out = (std::int64_t) littleEndian (bytes, pos, length);
        pos += length;
        return out <= (std::int64_t) left();
    }

    // A value: its size in bytes, then a type byte and the data. Arrays would nest values in
    // values; the wrapper stores none. Fixed-size types must announce the size the reader takes.
    bool value()
    {
        std::int64_t size = 0;
        if (! count (size))
            return false;
        if (size == 0)
            return true;

        const auto type = (std::uint8_t) bytes[pos];
        const std::int64_t fixedSizes[] = { -1, 5, 1, 1, 9, -1, 9, 0, -1, -1 }; // by type, 0: refused
        const auto fixed = type < 10 ? fixedSizes[type] : -1;
        if (fixed == 0 || (fixed > 0 && size != fixed))
            return false;

        pos += (size_t) size;
        return true;
    }

    std::string_view bytes;
    size_t pos = 0;
};
} // namespace

std::optional<std::string_view> envelopeText (std::string_view bytes)
{
    if (bytes.size() <= 8 || littleEndian (bytes, 0, 4) != xmlEnvelopeMagic)
        return std::nullopt;

    const auto length = (std::int32_t) (std::uint32_t) littleEndian (bytes, 4, 4);
    if (length <= 0)
        return std::nullopt;

    return bytes.substr (8, std::min ((size_t) length, bytes.size() - 8));
}

std::string xmlDamage (std::string_view text, int deepest)
{
    return XmlScan (text, deepest).run();
}

std::string encodedBlockDamage (std::string_view text)
{
    const auto dot = text.find ('.');
    if (dot == std::string_view::npos)
        return {}; // the framework reads no block at all

    auto size = text.substr (0, dot);
    while (! size.empty() && isSpace (size.front()))
        size.remove_prefix (1);

    std::uint64_t bytes = 0;
    for (char c : size)
    {
        if (isDigit (c))
            bytes = bytes * 10 + (std::uint64_t) (c - '0');
        // The framework reads the size into an int.
        if (! isDigit (c) || bytes > 0x7fffffff)
            return "an encoded block whose size '" + std::string (text.substr (0, std::min (dot, (size_t) 24)))
                   + "' is no plain number of bytes";
    }
    if (size.empty())
        return "an encoded block without a size";

    // Every character the framework decodes carries six bits; it skips the others.
    std::uint64_t characters = 0;
    for (char c : text.substr (dot + 1))
        if (c >= '+' && c <= 'z')
            ++characters;

    if (bytes * 8 > characters * 6)
        return "an encoded block that announces " + std::to_string (bytes) + " bytes but carries "
               + std::to_string (characters * 6 / 8);
    return {};
}

ComponentState splitComponentState (std::string_view block)
{
    const auto size = block.size();
    if (size < trailerMarker.size() + 8 || block.substr (size - trailerMarker.size()) != trailerMarker)
        return { {}, block };

    // plug-in state, 8 zero bytes, the settings, their size in 8 bytes, the marker
    const auto settingsEnd = size - trailerMarker.size() - 8;
    const auto settingsSize = littleEndian (block, settingsEnd, 8);
    if (settingsEnd < 8 || settingsSize > settingsEnd - 8)
        return { "wrapper settings of " + std::to_string (settingsSize) + " bytes in a block of "
                     + std::to_string (size), {} };

    const auto settingsStart = settingsEnd - (size_t) settingsSize;
    TreeScan settings (block.substr (settingsStart, (size_t) settingsSize));
    if (settingsSize > 0 && ! settings.tree (1))
        return { "wrapper settings that are no tree of plain values", {} };

    return { {}, block.substr (0, settingsStart - 8) };
}
} // namespace host
