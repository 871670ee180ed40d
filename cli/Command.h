#pragma once

#include <string>
#include <vector>

namespace cli
{

// One command of the `vantor` front. `run` gets the words after the command
// name and returns the process exit code; errors are one line on stderr.
struct Command
{
    const char* name;
    const char* synopsis;
    int (*run)(const std::vector<std::string>& args);
};

// Commands register themselves from their own source file:
//   static const cli::Registration reg{{"demo", "render the demo", &runDemo}};
struct Registration
{
    explicit Registration(Command command);
};

const std::vector<Command>& commands();
// The command of that name, or null.
const Command* findCommand(const std::string& name);
// Runs `command`; an exception it lets out ends it with a one-line error and exit code 1.
int runCommand(const Command& command, const std::vector<std::string>& args);

} // namespace cli
