#pragma once

#include <csignal>

namespace cli
{

// While it lives, Ctrl-C (SIGINT) does not end the program at once but is noted, so that a long task
// stops at its next step and removes what it had begun; the former handling comes back after it.
class InterruptWatch
{
public:
    InterruptWatch();
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // Whether Ctrl-C came while this watch lived.
    static bool interrupted();

private:
    struct sigaction previous = {};
};

} // namespace cli
