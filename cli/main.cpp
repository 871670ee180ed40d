// The command-line front of the rig.
#include "cli/Command.h"

#include "dsp/blocks/fft/FftPlanner.h"

#include <cstdio>

namespace
{
void printUsage()
{
    std::puts("usage: vantor <command> [arguments]\ncommands:");
    for (const auto& c : cli::commands())
        std::printf("  %-10s %s\n", c.name, c.synopsis);
    std::printf("  %-10s %s\n", "help", "show this text");
}
} // namespace

int main(int argc, char** argv)
{
    const std::string name = argc > 1 ? argv[1] : "";
    if (name.empty() || name == "help" || name == "--help" || name == "-h")
    {
        printUsage();
        return name.empty() ? 2 : 0;
    }
    // What FFT planning measures is kept in the user's cache, so that later runs start at once.
    QN::ZRB::TK::FftPlanner::useWisdomFile(QN::ZRB::TK::FftPlanner::userCacheFile());
    if (const cli::Command* command = cli::findCommand(name))
        return cli::runCommand(*command, std::vector<std::string>(argv + 2, argv + argc));
    std::fprintf(stderr, "vantor: unknown command '%s' (try 'vantor help')\n", name.c_str());
    return 2;
}
