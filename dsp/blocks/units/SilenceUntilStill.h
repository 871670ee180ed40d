#pragma once

#include <array>
#include <cmath>

namespace QN::ZRB::TK
{

// Runs silence through `run(samples, n)` (in place, a block at a time) until its output holds still,
// for at most `limit` samples; the last output sample then. A model settles its circuits on the silent
// operating point this way, so that silence in is silence out from its first sample.
template <typename Run> float silenceUntilStill(Run run, int limit)
{
    std::array<float, 64> silence{};
    float last = 0.0f;
    for (int done = 0; done < limit; done += int(silence.size()))
    {
        silence.fill(0.0f);
        run(silence.data(), int(silence.size()));
        const bool still = std::fabs(silence.back() - last) <= 1e-6f * std::fabs(last) + 1e-12f;
        last = silence.back();
        if (still) break;
    }
    return last;
}

} // namespace QN::ZRB::TK
