#include "state/RelationTableText.h"

#include <cstddef>

#if ! defined(__ELF__)
 #error "The relation table is embedded with ELF assembler directives."
#endif

// The generated text goes into read-only data as it is, by the assembler. The symbols are
// hidden: they are reached only from this file, also inside the plug-in's shared object.
asm (R"(
    .pushsection .rodata.tarvelinRelationText, "a"
    .balign 16
    .globl tarvelinRelationTextBegin
    .hidden tarvelinRelationTextBegin
tarvelinRelationTextBegin:
    .incbin ")" TARVELIN_RELATION_TABLE_FILE R"("
    .globl tarvelinRelationTextEnd
    .hidden tarvelinRelationTextEnd
tarvelinRelationTextEnd:
    .byte 0
    .popsection
)");

extern "C" const char tarvelinRelationTextBegin[];
extern "C" const char tarvelinRelationTextEnd[];

namespace tarvelin
{
std::string_view builtInRelationText()
{
    return { tarvelinRelationTextBegin, static_cast<std::size_t> (tarvelinRelationTextEnd - tarvelinRelationTextBegin) };
}
} // namespace tarvelin
