#include "cli/Command.h"

#include <algorithm>

namespace cli
{
namespace
{
std::vector<Command>& registry()
{
    static std::vector<Command> all;
    return all;
}
} // namespace

Registration::Registration(Command command)
{
    registry().push_back(command);
}

const std::vector<Command>& commands()
{
    auto& all = registry();
    std::sort(all.begin(), all.end(),
              [](const Command& a, const Command& b) { return std::string(a.name) < b.name; });
    return all;
}
} // namespace cli
