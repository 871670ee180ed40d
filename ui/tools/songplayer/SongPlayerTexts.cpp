/*
 * Formats times and maps a slider's 0..1 to a speed; nothing here keeps state.
 */
#include "ui/tools/songplayer/SongPlayerTexts.h"

#include <juce_core/juce_core.h>

namespace SongPlayerTexts
{
std::string formatTimeText(int seconds)
{
    if (seconds < 3600) return juce::String::formatted("%02d:%02d", seconds / 60, seconds % 60).toStdString();
    return juce::String::formatted("%02d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60).toStdString();
}

float scaledTimeRatioValue(float x)
{
    // The two slopes meet at 1.0: x 0.25 gives 0.75 and x 0.75 gives 1.5.
    return x < 0.5f ? x + 0.5f : 2.0f * (x - 0.5f) + 1.0f;
}

std::string speedText(float x)
{
    return juce::String::formatted("%1.1fx", double(scaledTimeRatioValue(x))).toStdString();
}
} // namespace SongPlayerTexts
