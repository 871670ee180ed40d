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

} // namespace cli
