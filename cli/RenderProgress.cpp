/*
 * Draws one overwritten status line on stderr, at most once per 200 ms, and erases it on clear or
 * destruction if anything was drawn.
 */
#include "cli/RenderProgress.h"

#include <cstdio>
#include <unistd.h>

namespace cli
{
namespace
{
constexpr auto redrawn = std::chrono::milliseconds(200);
} // namespace

// Starts with next at the present time, so the first call to show draws at once.
RenderProgress::RenderProgress(double sampleRate)
    : terminal(::isatty(2) == 1), rate(sampleRate), next(std::chrono::steady_clock::now())
{
}

RenderProgress::~RenderProgress()
{
    clear();
}

void RenderProgress::clear()
{
    if (shown) std::fputs("\r\033[K", stderr);
    shown = false;
}

void RenderProgress::show(const char* doing, int64_t frames, int64_t total)
{
    const auto now = std::chrono::steady_clock::now();
    if (!terminal || now < next) return;
    next = now + redrawn;
    shown = true;
    // A total of 0 would divide by zero, so it counts as 100 %.
    if (frames <= total)
        std::fprintf(stderr, "\r\033[K%s %.1f of %.1f s (%.0f %%)", doing, double(frames) / rate,
                     double(total) / rate, total > 0 ? 100.0 * double(frames) / double(total) : 100.0);
    else
        std::fprintf(stderr, "\r\033[K%s %.1f s: the tail after the input's %.1f s", doing,
                     double(frames) / rate, double(total) / rate);
    std::fflush(stderr);
}

} // namespace cli
