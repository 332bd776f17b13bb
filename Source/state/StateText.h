#pragma once

#include <string_view>

namespace tarvelin
{
// The saved state is one root element holding flat PARAM elements. The framework's XML reader
// recurses once per nesting level (deep enough text overflows the stack, and it slows down with
// the square of the depth well before that) and reads a DOCTYPE, which may declare entities. So
// the text is looked over first: true when it is made only of elements nested at most
// `maxDepth` levels, quoted attributes, character data, comments and an opening <?xml ...?>
// declaration. DOCTYPEs, CDATA sections, processing instructions, a second root and anything
// unterminated are refused. The scan stops at a zero byte, as the reader does.
// The reader also slows down with the square of an element's attribute count, so an element
// may carry at most `maxAttributes`: the state's own carry two at most (the root its seed, a
// PARAM its id and value).
bool isFlatStateText (std::string_view text, int maxDepth = 2, int maxAttributes = 2) noexcept;
} // namespace tarvelin
