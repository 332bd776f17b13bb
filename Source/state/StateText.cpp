#include "state/StateText.h"

namespace tarvelin
{
namespace
{
bool isSpace (char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool startsWith (std::string_view text, std::size_t at, std::string_view prefix) noexcept
{
    return text.substr (at, prefix.size()) == prefix;
}

// Moves past a start tag that begins at `pos` ('<'). Quoted attribute values may hold '>' and
// '/', never '<'. Returns false for a tag that does not end or that carries more than
// `maxAttributes` quoted values, one per attribute.
bool skipStartTag (std::string_view text, std::size_t& pos, bool& selfClosing, int maxAttributes) noexcept
{
    char quote = 0;
    int attributes = 0;
    for (++pos; pos < text.size(); ++pos)
    {
        const char c = text[pos];
        if (c == '<')
            return false;
        if (quote != 0)
        {
            if (c == quote)
                quote = 0;
        }
        else if (c == '"' || c == '\'')
        {
            if (++attributes > maxAttributes)
                return false;
            quote = c;
        }
        else if (c == '>')
        {
            selfClosing = text[pos - 1] == '/';
            ++pos;
            return true;
        }
    }
    return false;
}
} // namespace

bool isFlatStateText (std::string_view text, int maxDepth, int maxAttributes) noexcept
{
    text = text.substr (0, text.find ('\0'));

    std::size_t pos = 0;
    if (startsWith (text, 0, "\xEF\xBB\xBF"))
        pos = 3;
    while (pos < text.size() && isSpace (text[pos]))
        ++pos;
    if (startsWith (text, pos, "<?xml"))
    {
        const auto end = text.find ("?>", pos);
        if (end == std::string_view::npos)
            return false;
        pos = end + 2;
    }

    int depth = 0;
    bool rootSeen = false;
    while (pos < text.size())
    {
        if (text[pos] != '<')
        {
            // Outside the root only white space may stand.
            if (depth == 0 && ! isSpace (text[pos]))
                return false;
            ++pos;
            continue;
        }

        if (startsWith (text, pos, "<!--"))
        {
            const auto end = text.find ("-->", pos + 4);
            if (end == std::string_view::npos)
                return false;
            pos = end + 3;
            continue;
        }

        // DOCTYPE, CDATA and processing instructions: never in a state we wrote.
        if (startsWith (text, pos, "<!") || startsWith (text, pos, "<?"))
            return false;

        if (startsWith (text, pos, "</"))
        {
            const auto end = text.find_first_of ("<>", pos + 2);
            if (depth == 0 || end == std::string_view::npos || text[end] != '>')
                return false;
            --depth;
            pos = end + 1;
            continue;
        }

        // An element, empty or not, sits one level below the one it stands in.
        if ((depth == 0 && rootSeen) || depth + 1 > maxDepth)
            return false;
        bool selfClosing = false;
        if (! skipStartTag (text, pos, selfClosing, maxAttributes))
            return false;
        if (! selfClosing)
            ++depth;
        rootSeen = true;
    }
    return rootSeen && depth == 0;
}
} // namespace tarvelin
