// The command-line front of the rig.
#include <cstdio>
#include <cstring>

namespace
{
void printUsage()
{
    std::puts("usage: vantor <command> [arguments]\n"
              "commands:\n"
              "  demo     render the built-in demo phrase through the default rig\n"
              "  help     show this text");
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "help") == 0 || std::strcmp(argv[1], "--help") == 0)
    {
        printUsage();
        return argc < 2 ? 2 : 0;
    }
    if (std::strcmp(argv[1], "demo") == 0)
    {
        std::fputs("vantor: the rig engine is not built yet, so there is no demo to render\n", stderr);
        return 1;
    }
    std::fprintf(stderr, "vantor: unknown command '%s' (try 'vantor help')\n", argv[1]);
    return 2;
}
