#pragma once

#include <string>
#include <vector>

namespace cli
{

// The `vantor` program given the words after its name: `help` (or --help, -h) lists the commands,
// `help COMMAND` prints that command's usage, --version the version; otherwise the first word names the
// command that runs with the rest (a --verbose before it counts as one after it), with the FFT planner's
// wisdom read from the user's caches folder. The exit code.
int runFront(const std::vector<std::string>& words);

} // namespace cli
