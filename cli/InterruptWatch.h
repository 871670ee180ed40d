#pragma once

#include <csignal>

namespace cli
{

// While it lives, Ctrl-C (SIGINT) and SIGTERM do not end the program at once but are noted, so that a long
// task stops at its next step and removes what it had begun; the former handling comes back after it.
class InterruptWatch
{
public:
    InterruptWatch();
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // Whether Ctrl-C or SIGTERM came while this watch lived.
    static bool interrupted();

private:
    struct sigaction previousInterrupt = {};
    struct sigaction previousTerminate = {};
};

} // namespace cli
