/*
 * Keeps the table of commands and runs one of them. Registration objects fill the table, and
 * lookups sort it by name before searching. Running a command handles help and --verbose here, so
 * that the command sees only its own words, and turns exceptions into an exit code.
 */
#include "cli/Command.h"

#include "platform/base/Diagnostics.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <new>

namespace cli
{
namespace
{
std::vector<Command>& registry()
{
    // A local static is built on first use, so registrations in other source files can run in any
    // order during static initialisation.
    static std::vector<Command> all;
    return all;
}

bool asksForHelp(const std::vector<std::string>& args)
{
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& a) { return a == "--help" || a == "-h"; });
}

// A word that starts with '-' and is no number.
bool isOption(const std::string& word)
{
    // "-3" and "-.5" count as values and a lone "-" as a plain word, while "-x" is an option.
    return word.size() > 1 && word[0] == '-' && !std::isdigit(static_cast<unsigned char>(word[1])) &&
           word[1] != '.';
}

// Whether `text` holds `word` whole: not as the start of a longer word.
bool mentions(const std::string& text, const std::string& word)
{
    // The search goes on after a partial match: "--screen" is not found in "--screenshots", but a
    // later "--screen NAME" still counts.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
    {
        const size_t end = at + word.size();
        if (end == text.size() || !(std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '-'))
            return true;
    }
    return false;
}

const char* usageOf(const Command& command)
{
    return command.usage ? command.usage : command.synopsis;
}

// Runs the command; an exception it lets out ends it with a one-line error and exit code 1.
int runCatching(const Command& command, const std::vector<std::string>& args)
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
    // An exception's text may span lines; the breaks become spaces to keep the error on one line.
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    std::fprintf(stderr, "vantor %s: stopped by %s\n", command.name, reason.c_str());
    return 1;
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

// The pointer leads into the registry's vector, so a command registered later could invalidate it.
const Command* findCommand(const std::string& name)
{
    for (const auto& c : commands())
        if (name == c.name) return &c;
    return nullptr;
}

int runCommand(const Command& command, const std::vector<std::string>& args)
{
    // Help wins wherever it stands, even in the place of a value: `app --screen -h` prints the
    // usage.
    if (asksForHelp(args))
    {
        std::printf("%s\n", usageOf(command));
        return 0;
    }
    std::vector<std::string> words;
    bool verbose = false;
    for (const std::string& a : args)
        if (a == "--verbose")
            verbose = true;
        else
            words.push_back(a);
    // The switch is process-wide: --verbose can only turn it on, and the earlier state returns
    // afterwards, also when the command throws, since `runCatching` lets nothing out.
    const bool before = Platform::diagnosticsEnabled();
    Platform::setDiagnosticsEnabled(before || verbose);
    const int code = runCatching(command, words);
    Platform::setDiagnosticsEnabled(before);
    return code;
}

int usageError(const std::string& name, const std::string& message)
{
    const Command* command = findCommand(name);
    std::fprintf(stderr, "vantor %s: %s\n%s\n", name.c_str(), message.c_str(),
                 command ? usageOf(*command) : "");
    return 2;
}

std::string refusedWord(const std::string& word)
{
    return (isOption(word) ? "unknown option '" : "unexpected '") + word + "'";
}

// Names the likeliest culprit first: an option the usage does not mention, then the lack of any
// words, and otherwise the whole line.
int refuseArguments(const std::string& name, const std::vector<std::string>& args)
{
    const Command* command = findCommand(name);
    const std::string usage = command ? usageOf(*command) : "";
    for (const std::string& word : args)
        if (isOption(word) && !mentions(usage, word)) return usageError(name, refusedWord(word));
    if (args.empty()) return usageError(name, "expects arguments");
    std::string words;
    for (const std::string& word : args)
        words += (words.empty() ? "" : " ") + word;
    return usageError(name, "cannot take '" + words + "'");
}

} // namespace cli
