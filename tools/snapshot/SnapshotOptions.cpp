/*
 * Defines the snapshot tool's usage text and its command-line parser. parseOptions walks the
 * arguments once from left to right; an option taking a value consumes the next argument, so that
 * value is never read as an option or folder. The first malformed item stops the parse and leaves
 * a message in problem. A repeated --page, --preset-folder, --seed or --state keeps its last
 * value, while each --set is appended in order.
 */
#include "SnapshotOptions.h"

#include <charconv>

namespace snapshot
{
const char* usage()
{
    return "usage: tarvelin-snapshot OUTDIR [--page K] [--set ID=VALUE ...] [--preset-folder DIR] [--reopen]\n"
           "                         [--seed N] [--state FILE]\n"
           "  writes OUTDIR/page-K.png and OUTDIR/controls-K.tsv for page K (0..7),\n"
           "  or for every page that has a tab when --page is not given.\n"
           "  --set takes a parameter ID or a control's component ID; it applies after the\n"
           "  instance's first-run set-up, in the order given.\n"
           "  --preset-folder reads and writes presets below DIR; without it the presets page\n"
           "  works in a temporary folder and the user's presets are not touched.\n"
           "  --reopen then closes the window, opens a new one on the same instance and writes\n"
           "  OUTDIR/reopened-K.png and OUTDIR/reopened-K.tsv for the same pages.\n"
           "  --seed N (0..18446744073709551615) seeds the instance's random numbers, so a fresh\n"
           "  instance draws the same starting patches each time; two runs with the same options\n"
           "  write the same files.\n"
           "  --state FILE restores the instance from FILE, a state saved by tarvelin-host, before\n"
           "  the window opens.\n";
}

std::optional<Options> parseOptions (const std::vector<std::string>& args, std::string& problem)
{
    Options options;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        // Whether another argument follows; each value-taking option checks it before the ++i that
        // consumes it, so the index never runs past the end.
        const bool hasValue = i + 1 < args.size();
        if (arg == "--page")
        {
            if (! hasValue)
            {
                problem = "--page needs a page number";
                return std::nullopt;
            }
            const auto& text = args[++i];
            int page = -1;
            // from_chars must consume the whole text: "3x" stops at x and is rejected, as are an
            // empty text, a value outside int range and numbers outside 0..7.
            const auto [end, error] = std::from_chars (text.data(), text.data() + text.size(), page);
            if (error != std::errc() || end != text.data() + text.size() || page < 0 || page > 7)
            {
                problem = "--page takes a number from 0 to 7, not \"" + text + "\"";
                return std::nullopt;
            }
            options.page = page;
        }
        else if (arg == "--set")
        {
            if (! hasValue)
            {
                problem = "--set needs ID=VALUE";
                return std::nullopt;
            }
            const auto& text = args[++i];
            // The split is at the first '=', so the value may itself contain '=' ("a=b=c" gives ID
            // a and value b=c); an empty ID is refused, an empty value is allowed.
            const auto equals = text.find ('=');
            if (equals == std::string::npos || equals == 0)
            {
                problem = "--set takes ID=VALUE, not \"" + text + "\"";
                return std::nullopt;
            }
            options.settings.push_back ({ text.substr (0, equals), text.substr (equals + 1) });
        }
        else if (arg == "--preset-folder")
        {
            // An empty folder name is refused because an empty presetFolder means the temporary
            // folder.
            if (! hasValue || args[i + 1].empty())
            {
                problem = "--preset-folder needs a folder";
                return std::nullopt;
            }
            options.presetFolder = args[++i];
        }
        else if (arg == "--seed")
        {
            if (! hasValue)
            {
                problem = "--seed needs a number";
                return std::nullopt;
            }
            const auto& text = args[++i];
            std::uint64_t seed = 0;
            // Parsing into uint64 rejects a minus sign and anything above 18446744073709551615 as
            // an error, so exactly the unsigned 64-bit range passes.
            const auto [end, error] = std::from_chars (text.data(), text.data() + text.size(), seed);
            if (text.empty() || error != std::errc() || end != text.data() + text.size())
            {
                problem = "--seed takes a whole number from 0 to 18446744073709551615, not \"" + text + "\"";
                return std::nullopt;
            }
            options.seed = seed;
        }
        else if (arg == "--state")
        {
            if (! hasValue || args[i + 1].empty())
            {
                problem = "--state needs a state file";
                return std::nullopt;
            }
            options.stateFile = args[++i];
        }
        else if (arg == "--reopen")
        {
            options.reopen = true;
        }
        else if (arg.rfind ("--", 0) == 0)
        {
            problem = "unknown option " + arg;
            return std::nullopt;
        }
        else if (options.outputFolder.empty())
        {
            options.outputFolder = arg;
        }
        else
        {
            problem = "more than one output folder given";
            return std::nullopt;
        }
    }
    // The output folder is the only required argument; options alone do not make a valid line.
    if (options.outputFolder.empty())
    {
        problem = "no output folder given";
        return std::nullopt;
    }
    return options;
}
} // namespace snapshot
