#include "cli/Command.h"

#include <cstdio>

namespace
{
int runDemo(const std::vector<std::string>&)
{
    std::fputs("vantor: the rig engine is not built yet, so there is no demo to render\n", stderr);
    return 1;
}

const cli::Registration registration{{"demo", "render the built-in demo phrase through the default rig", &runDemo}};
} // namespace
