/*
 * Checks the path, reads the pack's directory and prints one line per entry, then the count and
 * the summed size. The listing goes to stdout and complaints to stderr, so a pack with rejected
 * entries is still listed while the exit code reports them.
 */
#include "cli/AudioInput.h"
#include "cli/Command.h"
#include "cli/ResolvedPath.h"
#include "dsp/blocks/pack/PakManager.h"

#include <cstdio>
#include <fstream>

namespace
{
constexpr const char* usage =
    "usage: vantor pack list FILE\n  lists the entries of a resource pack with their sizes";

int listPack(const std::string& path)
{
    std::string reason;
    const auto resolved = cli::resolvePath(path, reason);
    // The second check runs only once the path has resolved, as it dereferences the result; both
    // write to the same `reason`.
    if (!resolved || !cli::isRegularFile(*resolved, reason))
    {
        std::fprintf(stderr, "vantor pack: cannot read '%s': %s\n", path.c_str(), reason.c_str());
        return 1;
    }
    std::ifstream file(*resolved, std::ios::binary);
    QN::VNK::Pak::PakDirectory entries;
    int rejected = 0;
    if (!file || !QN::VNK::Pak::readPakDirectory(file, entries, rejected))
    {
        std::fprintf(stderr, "vantor pack: %s is not a readable resource pack\n", path.c_str());
        return 1;
    }
    long long total = 0;
    for (const auto& [name, entry] : entries)
    {
        std::printf("%10d  %s\n", entry.size, name.c_str());
        total += entry.size;
    }
    std::printf("%zu entries, %lld bytes\n", entries.size(), total);
    if (rejected > 0)
        std::fprintf(stderr, "vantor pack: %d entries of %s lie outside the file\n", rejected, path.c_str());
    return rejected > 0 ? 1 : 0;
}

int runPack(const std::vector<std::string>& args)
{
    if (args.empty()) return cli::usageError("pack", "expects list FILE");
    if (args[0] != "list") return cli::usageError("pack", cli::refusedWord(args[0]));
    // args[0] is "list" by now, so a size other than 2 means either no FILE or a third word, and
    // args[2] is read only in the second case.
    if (args.size() != 2)
        return cli::usageError("pack", args.size() < 2 ? "list expects a FILE" : cli::refusedWord(args[2]));
    return listPack(args[1]);
}

const cli::Registration registration{
    {"pack", "list FILE: the entries of a resource pack with their sizes", &runPack, usage}};
} // namespace
