/*
 * Turns a sample count into clock text: the count becomes whole seconds, which are split into
 * hours, minutes and seconds. At 44100 Hz, 3307500 samples are 75 seconds, or "01:15".
 */
#include "dsp/engine/io/InterAppAudioSampleTime.h"

#include <cmath>
#include <cstdio>

namespace
{
std::string twoDigits(uint64_t v)
{
    // Room for the 20 digits of the largest 64-bit value and the terminator.
    char text[24];
    std::snprintf(text, sizeof text, v < 10 ? "0%llu" : "%llu", static_cast<unsigned long long>(v));
    return text;
}
} // namespace

std::string formatSampleTime(uint64_t samples, bool withMilliseconds, double sampleRate)
{
    uint64_t seconds = 0, ms = 0;
    // A zero rate skips the division and reads as time zero.
    if (samples != 0 && sampleRate != 0.0)
    {
        const double t = double(samples) / sampleRate;
        // With milliseconds the whole time is rounded, so that 999.6 ms carries into the seconds.
        const uint64_t totalMs = uint64_t(std::llround(t * 1000.0));
        // Without milliseconds the time is cut, not rounded: 999.6 ms shows as "00:00".
        seconds = withMilliseconds ? totalMs / 1000 : uint64_t(t);
        ms = totalMs % 1000;
    }
    const uint64_t hours = seconds / 3600;
    const uint64_t rest = seconds - hours * 3600;

    std::string text;
    if (hours > 0)
    {
        char h[24];
        // Padded to two places with a space: 3661 seconds give " 1:01:01".
        std::snprintf(h, sizeof h, "%2llu:", static_cast<unsigned long long>(hours));
        text = h;
    }
    text += twoDigits(rest / 60) + ":" + twoDigits(rest % 60);
    if (withMilliseconds)
    {
        char m[8];
        std::snprintf(m, sizeof m, ".%03llu", static_cast<unsigned long long>(ms));
        text += m;
    }
    return text;
}
