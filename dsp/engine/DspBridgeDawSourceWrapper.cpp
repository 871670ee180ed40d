/*
 * Turns the transport's fractional beat position into a whole beat number.
 */
#include "dsp/engine/DspBridgeDawSourceWrapper.h"

#include <algorithm>
#include <cmath>

int64_t DspBridgeDawSourceWrapper::currentBeat()
{
    const double beats = daw.hasPreRollCountdown() ? daw.preRollElapsedBeats() : daw.positionInBeats();
    if (!std::isfinite(beats)) return 0;
    // Saturating truncation toward zero.
    constexpr double limit = 9.2e18;
    // The limit lies below 2^63, so the cast cannot overflow; -0.5 becomes 0.
    return int64_t(std::clamp(beats, -limit, limit));
}
