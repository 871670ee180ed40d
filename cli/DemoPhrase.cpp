/*
 * Builds the demo phrase by plucking each note of a fixed score into one mono buffer and then
 * scaling the whole to a peak of 0.5. Notes are added on top of each other, so chords and ringing
 * tails overlap. Each pluck gets its own fixed noise seed, which makes the result the same on
 * every run for a given sample rate.
 */
#include "cli/DemoPhrase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace cli
{
namespace
{
// One plucked string (Karplus-Strong): a noise burst circulating in a delay
// line of one period, averaged and damped on every pass.
void pluck(std::vector<float>& out, double sampleRate, double startSeconds, double hz, double seconds,
           float velocity, uint32_t seed)
{
    // MIDI note 40 is about 82.41 Hz, so at 44100 Hz the line holds 535 samples. The minimum of 2
    // keeps two different samples to average.
    const auto period = size_t(std::max(2.0, std::round(sampleRate / hz)));
    std::vector<float> line(period);
    uint32_t state = seed;
    float previous = 0.0f;
    for (float& v : line)
    {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly and map to -1 up to just below 1.
        const float noise = float(state >> 8) / float(1u << 24) * 2.0f - 1.0f;
        previous = 0.5f * (noise + previous); // a softer, rounder pick
        v = previous * velocity;
    }
    const auto start = size_t(startSeconds * sampleRate);
    // A note is cut at the end of the buffer, and one starting beyond it gets length 0 instead of
    // an unsigned wrap-around.
    const size_t length = std::min(size_t(seconds * sampleRate), out.size() > start ? out.size() - start : 0);
    const float damping = 0.996f;
    size_t index = 0;
    for (size_t n = 0; n < length; ++n)
    {
        const size_t next = (index + 1) % period;
        const float sample = line[index];
        line[index] = damping * 0.5f * (sample + line[next]);
        index = next;
        // The last 2000 samples fall linearly to 1/2000 to avoid a click. Adding to n, not
        // subtracting from length, keeps notes shorter than 2000 samples from wrapping.
        const float fadeOut = n + 2000 > length ? float(length - n) / 2000.0f : 1.0f;
        out[start + n] += sample * fadeOut;
    }
}

double midiToHz(int note)
{
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

struct Strum
{
    double time;
    std::vector<int> notes; // low string first
    double length;
};
} // namespace

std::vector<float> synthesiseDemoPhrase(double sampleRate)
{
    const double total = 7.0;
    std::vector<float> out(size_t(total * sampleRate), 0.0f);
    const std::vector<Strum> strums{
        {0.0, {40, 47, 52, 55, 59, 64}, 1.6}, // E minor
        {1.5, {43, 47, 50, 55, 59, 67}, 1.6}, // G major
        {3.0, {45, 52, 57, 60, 64}, 1.4},     // A minor
        {4.2, {52}, 0.5},                     // a short line
        {4.6, {55}, 0.5},
        {5.0, {57}, 0.4},
        {5.3, {59}, 1.7},
    };
    uint32_t seed = 12345;
    // Strings start 12 ms apart, so the sixth of a chord sounds 60 ms after the first.
    for (const Strum& s : strums)
        for (size_t i = 0; i < s.notes.size(); ++i)
            pluck(out, sampleRate, s.time + 0.012 * double(i), midiToHz(s.notes[i]), s.length, 0.8f,
                  seed += 7919);
    float peak = 0.0f;
    for (const float v : out)
        peak = std::max(peak, std::abs(v));
    // A silent buffer is left alone, as scaling it would divide by zero.
    if (peak > 0.0f)
        for (float& v : out)
            v *= 0.5f / peak;
    return out;
}

} // namespace cli
