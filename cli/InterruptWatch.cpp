#include "cli/InterruptWatch.h"

namespace cli
{
namespace
{
volatile std::sig_atomic_t interruptCame = 0;

void noteInterrupt(int)
{
    interruptCame = 1;
}
} // namespace

InterruptWatch::InterruptWatch()
{
    interruptCame = 0;
    struct sigaction watch = {};
    watch.sa_handler = &noteInterrupt;
    watch.sa_flags = SA_RESTART; // reads and writes go on; the task looks at the flag between steps
    sigemptyset(&watch.sa_mask);
    ::sigaction(SIGINT, &watch, &previousInterrupt);
    ::sigaction(SIGTERM, &watch, &previousTerminate);
}

InterruptWatch::~InterruptWatch()
{
    ::sigaction(SIGTERM, &previousTerminate, nullptr);
    ::sigaction(SIGINT, &previousInterrupt, nullptr);
}

bool InterruptWatch::interrupted()
{
    return interruptCame != 0;
}

} // namespace cli
