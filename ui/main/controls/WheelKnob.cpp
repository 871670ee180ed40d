/*
 * Rounds the wheel's frame to a third of the film, wrapping at the end.
 */
#include "ui/main/controls/WheelKnob.h"

#include <cmath>

namespace
{
constexpr int restPositions = 3;
} // namespace

void WheelKnob::moveToSnappedValue()
{
    const int frames = filmCount();
    if (frames <= 0) return;
    const float step = static_cast<float>(frames) / restPositions;
    // With 30 frames a third is 10: frame 15 gives 1, so frame 10, while frame 26 gives 3, which
    // wraps to frame 0.
    const int nearest = static_cast<int>(std::ceil(currentValue() / step - 0.5f)) % restPositions;
    const float snapped = static_cast<float>(nearest * frames / restPositions);
    if (snapped == currentValue()) return;
    setCurrentValue(snapped);
    displaceFilmForCurrentValue();
    sendValueChanged();
}
