#pragma once

#include <chrono>
#include <cstdint>

namespace cli
{

// A render's progress on one line of stderr, redrawn a few times a second, when stderr is a terminal;
// the line goes when the progress does or is cleared.
class RenderProgress
{
public:
    explicit RenderProgress(double sampleRate);
    ~RenderProgress();
    RenderProgress(const RenderProgress&) = delete;
    RenderProgress& operator=(const RenderProgress&) = delete;

    // `doing` `frames` of `total` (past the total: the tail after the input).
    void show(const char* doing, int64_t frames, int64_t total);
    // Takes the line away, for what follows on stderr.
    void clear();

private:
    bool terminal;
    double rate;
    bool shown = false;
    std::chrono::steady_clock::time_point next;
};

} // namespace cli
