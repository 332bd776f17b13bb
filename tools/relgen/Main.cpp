// tarvelin-relgen OUTPUT: writes the built-in relation table text to OUTPUT.
//
// The relations come from the vectors' Euclidean cells by the rule written down in
// RelationRule.h. The output depends on nothing but this program, so every run writes the
// same bytes. A table that would break a limit the plug-in's readers rely on (list
// capacities, block start, value ranges) is not written, and the build stops.

#include "RelationBlocks.h"

#include <cstdio>
#include <string>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: tarvelin-relgen OUTPUT\n");
        return 2;
    }

    const auto vectors = relgen::tableVectors();
    const auto records = relgen::buildRecords (vectors);
    if (const auto broken = relgen::checkLimits (records); ! broken.empty())
    {
        std::fprintf (stderr, "tarvelin-relgen: %s\n", broken.c_str());
        return 1;
    }

    const auto text = relgen::tableText (vectors, records);
    const std::string path = argv[1];
    const std::string temporary = path + ".part";
    std::FILE* file = std::fopen (temporary.c_str(), "wb");
    if (file == nullptr)
    {
        std::fprintf (stderr, "tarvelin-relgen: cannot write %s\n", temporary.c_str());
        return 1;
    }
    const bool written = std::fwrite (text.data(), 1, text.size(), file) == text.size();
    if (std::fclose (file) != 0 || ! written || std::rename (temporary.c_str(), path.c_str()) != 0)
    {
        std::fprintf (stderr, "tarvelin-relgen: cannot write %s\n", path.c_str());
        std::remove (temporary.c_str());
        return 1;
    }
    return 0;
}
