#pragma once

#include <string>
#include <vector>

namespace cli
{

// One command of the `vantor` front. `run` gets the words after the command
// name and returns the process exit code; errors are one line on stderr.
// `usage` is the command's full usage text, starting "usage: vantor NAME".
struct Command
{
    const char* name;
    const char* synopsis;
    int (*run)(const std::vector<std::string>& args);
    const char* usage = nullptr;
};

// Commands register themselves from their own source file:
//   static const cli::Registration reg{{"demo", "render the demo", &runDemo, usage}};
struct Registration
{
    explicit Registration(Command command);
};

const std::vector<Command>& commands();
// The command of that name, or null.
const Command* findCommand(const std::string& name);
// Runs `command`. A "--help" or "-h" among the words prints its usage on stdout instead (exit code 0);
// "--verbose" among them is taken out and turns the diagnostics on (Platform::diagnostic). An exception
// the command lets out ends it with a one-line error and exit code 1.
int runCommand(const Command& command, const std::vector<std::string>& args);

// A usage error of the command named `name`: "vantor NAME: MESSAGE" and its usage on stderr; the exit
// code, 2.
int usageError(const std::string& name, const std::string& message);
// The message of a word a command does not know: "unknown option 'WORD'" or "unexpected 'WORD'".
std::string refusedWord(const std::string& word);
// The usage error of words the command could not take as a whole: it names the first option its usage
// does not show, else the words. The exit code, 2.
int refuseArguments(const std::string& name, const std::vector<std::string>& args);

} // namespace cli
