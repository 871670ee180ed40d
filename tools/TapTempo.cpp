/*
 * Converts each gap between taps to a tempo and averages the latest three, so the result is a mean
 * of tempos, not of gaps.
 */
#include "tools/TapTempo.h"

#include <chrono>

namespace QN::ZRB::TK
{

Instant Instant::now()
{
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point first = Clock::now();
    return {std::chrono::duration<float>(Clock::now() - first).count()};
}

bool TapTempo::tap(Instant now)
{
    auto& s = mTapTempoStruct;
    const float previous = s.CurrentBPM;
    const float v = 60.0f / (now.mTime - s.LastTapUpdate.mTime);
    // At a minimum of 55, a gap above about 1.09 s restarts the series; the last tempo is kept
    // meanwhile.
    if (v < float(mBPMMin) || s.TapCount == 0)
    {
        for (float& value : s.TapValues)
            value = 0.0f;
        s.LastTapUpdate = now;
        s.TapCount = 1;
        return false;
    }
    if (s.TapCount <= 3)
        s.TapValues[s.TapCount++ - 1] = v;
    else
    {
        s.TapValues[0] = s.TapValues[1];
        s.TapValues[1] = s.TapValues[2];
        s.TapValues[2] = v;
    }
    if (s.TapCount == 4)
    {
        // Gaps of 0.5, 0.5 and 0.6 s give 120, 120 and 100, so about 113.3.
        const float mean = (s.TapValues[0] + s.TapValues[1] + s.TapValues[2]) / 3.0f;
        s.CurrentBPM = mean < float(mBPMMin) ? float(mBPMMin) : mean > float(mBPMMax) ? float(mBPMMax) : mean;
    }
    s.LastTapUpdate = now;
    return s.CurrentBPM != previous;
}

} // namespace QN::ZRB::TK
