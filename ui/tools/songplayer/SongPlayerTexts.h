#pragma once

#include <string>

// The song screen's texts of time and speed.
namespace SongPlayerTexts
{
// "mm:ss" below an hour, "hh:mm:ss" from an hour on.
std::string formatTimeText(int seconds);
// The speed shown for a slider value x in 0..1: 0.5x at the left end, 1.0x in the middle, 2.0x at the right,
// linear on each half.
float scaledTimeRatioValue(float x);
// The speed label of a slider value, as "1.0x".
std::string speedText(float x);
} // namespace SongPlayerTexts
