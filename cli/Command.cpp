#include "cli/Command.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>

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

const Command* findCommand(const std::string& name)
{
    for (const auto& c : commands())
        if (name == c.name) return &c;
    return nullptr;
}

int runCommand(const Command& command, const std::vector<std::string>& args)
{
    std::string reason;
    try
    {
        return command.run(args);
    }
    catch (const std::bad_alloc&)
    {
        reason = "out of memory";
    }
    catch (const std::exception& e)
    {
        reason = e.what();
    }
    catch (...)
    {
        reason = "an unknown failure";
    }
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    std::fprintf(stderr, "vantor %s: stopped by %s\n", command.name, reason.c_str());
    return 1;
}
} // namespace cli
