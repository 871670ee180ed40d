#include "dsp/effects/pitch/NoteQuantizer.h"

#include <algorithm>
#include <cmath>

namespace
{
// Allowed pitch classes counted from the key, one row per scale 0..7.
constexpr uint8_t patterns[8][12] = {
    {1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 1}, // major
    {1, 0, 1, 1, 0, 1, 0, 1, 0, 1, 1, 0}, // Dorian
    {1, 1, 0, 1, 0, 1, 0, 1, 1, 0, 1, 0}, // Phrygian
    {1, 0, 1, 0, 1, 0, 1, 1, 0, 1, 0, 1}, // Lydian
    {1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 1, 0}, // Mixolydian
    {1, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 0}, // natural minor
    {1, 1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0}, // Locrian
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, // chromatic
};
} // namespace

void NoteQuantizer::setSampleRate(float fs)
{
    sampleRate = fs;
    glideSamples = int(glideMs * fs / 1000.0f);
}

void NoteQuantizer::reset()
{
    midpoint = -1.0f;
    hasPrevious = false;
    gliding = false;
    glidePosition = 0.0f;
    targetNote = 100.0f;
    lastChoice = 0.0f;
}

void NoteQuantizer::setKey(int k)
{
    key = k;
    rebuild();
}

void NoteQuantizer::setScale(int s)
{
    scale = s;
    rebuild();
}

void NoteQuantizer::setGlideMs(float ms)
{
    glideMs = ms;
    if (sampleRate > 0.0f) glideSamples = int(sampleRate * ms / 1000.0f);
}

// Scales outside the table allow nothing, as scale 127 does.
void NoteQuantizer::rebuild()
{
    for (int n = 0; n < 128; ++n)
        allowed[size_t(n)] = scale >= 0 && scale < 8 ? patterns[scale][((n - key) % 12 + 12) % 12] : 0;
}

// Within one pair of neighbours the choice moves to the other only once the played note has come 0.7 of
// the way across; a note in another pair takes its nearest neighbour at once.
void NoteQuantizer::chooseTarget(float x, int above, int below)
{
    const float middle = 0.5f * float(above + below);
    if (midpoint < 0.0f)
    {
        midpoint = middle;
        lastChoice = float(middle <= x ? above : below);
    }
    const float nearest = float(float(above) - x < x - float(below) ? above : below);
    float chosen = lastChoice;
    if (middle != midpoint)
    {
        midpoint = middle;
        chosen = nearest;
    }
    else if (nearest != lastChoice && std::fabs(x - lastChoice) >= 0.7f * std::fabs(nearest - lastChoice))
        chosen = nearest;
    lastChoice = chosen;
    targetNote = chosen;
}

float NoteQuantizer::correction(float f, int n)
{
    const float x = 12.0f * (std::log(f / 440.0f) / 0.6931472f) + 69.0f;
    const float previousTarget = targetNote;
    int above = -1, below = -1;
    for (int k = std::max(0, int(std::ceil(x))); k < 128 && above < 0; ++k)
        if (allowed[size_t(k)]) above = k;
    for (int k = std::min(127, int(std::floor(x))); k >= 0 && below < 0; --k)
        if (allowed[size_t(k)]) below = k;
    if (above < 0 && below < 0)
    {
        hasPrevious = true;
        return 0.0f;
    }
    chooseTarget(x, above < 0 ? below : above, below < 0 ? above : below);
    if (!hasPrevious || targetNote != previousTarget)
    {
        gliding = true;
        glidePosition = 0.0f;
    }
    if (gliding)
    {
        glidePosition = glideSamples > 0 ? glidePosition + float(n) / float(glideSamples) : 1.0f;
        if (glidePosition >= 1.0f)
        {
            glidePosition = 1.0f;
            gliding = false;
        }
    }
    hasPrevious = true;
    const float cs = glidePosition * strength;
    return cs * targetNote + x * (1.0f - cs) - x;
}
