#include "cli/Front.h"

#include "cli/Command.h"

#include "dsp/blocks/fft/FftPlanner.h"
#include "platform/base/StaleTemporaries.h"
#include "platform/services/AppFolders.h"

#include <cstdio>

#ifndef VANTOR_VERSION
#define VANTOR_VERSION "unknown"
#endif

namespace cli
{
namespace
{
void printUsage(std::FILE* to)
{
    std::fputs("usage: vantor [--version] COMMAND [ARGUMENTS] [--verbose] [--help]\ncommands:\n", to);
    for (const auto& c : commands())
        std::fprintf(to, "  %-10s %s\n", c.name, c.synopsis);
    std::fprintf(to, "  %-10s %s\n", "help", "show this text; help COMMAND: the usage of that command");
    std::fputs("Every command shows its usage with --help (or -h); with --verbose it writes what it is doing "
               "to stderr.\n",
               to);
}
// The temporaries that runs killed while writing left in the user's folders (Documents with its presets
// and projects, the favourites, the settings and the caches): old enough that no write still uses them.
void removeLeftoverTemporaries()
{
    constexpr std::chrono::minutes unused{10};
    constexpr int depth = 3; // Documents / project / Audio / file
    const Platform::AppFolders folders = Platform::currentAppFolders();
    Platform::removeStaleTemporaries(
        {folders.documents, folders.applicationSupport, folders.configuration, folders.caches}, unused, depth);
}
} // namespace

int runFront(const std::vector<std::string>& words)
{
    const std::string first = words.empty() ? "" : words[0];
    if (first.empty())
    {
        printUsage(stderr);
        return 2;
    }
    if (first == "--version" && words.size() == 1)
    {
        std::printf("vantor %s\n", VANTOR_VERSION);
        return 0;
    }
    if ((first == "help" || first == "--help" || first == "-h") && words.size() == 1)
    {
        printUsage(stdout);
        return 0;
    }
    if (first == "help" && words.size() > 2)
    {
        std::fprintf(stderr, "vantor help: takes one command name, not '%s'\n", words[2].c_str());
        return 2;
    }
    const bool helpFor = first == "help";
    const bool verboseFirst = first == "--verbose" && words.size() > 1;
    const std::string name = helpFor || verboseFirst ? words[1] : first;
    const Command* command = findCommand(name);
    if (!command)
    {
        std::fprintf(stderr, "vantor: unknown %s '%s' (try 'vantor help')\n",
                     name.starts_with("-") ? "option" : "command", name.c_str());
        return 2;
    }
    if (helpFor) return runCommand(*command, {"--help"});
    removeLeftoverTemporaries();
    // FFT plans that earlier versions measured and kept in the user's cache stay as they were.
    QN::ZRB::TK::FftPlanner::useWisdomFile(QN::ZRB::TK::FftPlanner::userCacheFile());
    std::vector<std::string> args(words.begin() + (verboseFirst ? 2 : 1), words.end());
    if (verboseFirst) args.push_back("--verbose");
    return runCommand(*command, args);
}

} // namespace cli
