/*
 * Compresses through two tables filled in prepare: one turns the boosted level into dB, the other
 * turns the smoothed dB back into a gain to divide by. process hands both to the inherited level
 * routine as functions, with the fixed output level as the last one.
 */
#include "dsp/effects/dynamics/CalderCompressorKernel.h"

#include "dsp/blocks/filters/Decibels.h"

#include <algorithm>
#include <cmath>

using namespace QN::ZRB::TK;

namespace
{
constexpr int tableSize = 64;
constexpr float rangeDb = 33.0f;
constexpr float typeSensitivities[] = {0.2f, 0.55f, 0.7f, 0.92f};
} // namespace

// Both tables step their entries by 1/64 of the range while their points lie 1/63 apart.
void CalderCompressorKernel::prepare()
{
    const float top = dbToGain(rangeDb);
    levelTable.allocate(tableSize, 1.0f, top);
    gainTable.allocate(tableSize, 0.0f, rangeDb);
    for (int i = 0; i < tableSize; ++i)
    {
        const float step = float(i) / float(tableSize);
        // The points are even in linear level, not in dB: entry 1 holds the dB of 1 + 43.67/64 =
        // 1.68, already about 4.5, so the low end is coarse.
        levelTable.table[size_t(i)] = gainToDb(1.0f + step * (top - 1.0f));
        gainTable.table[size_t(i)] = dbToGain(rangeDb * step);
    }
    FollowerKernel::prepare();
}

void CalderCompressorKernel::release()
{
    levelTable.release();
    gainTable.release();
    FollowerKernel::release();
}

void CalderCompressorKernel::setSampleRate(float fs)
{
    FollowerKernel::setSampleRate(fs);
    detector.setAttack(0.3f);
    detector.setRelease(1300.0f);
}

void CalderCompressorKernel::setSensitivity(float s)
{
    inputGain = dbToGain(33.0f * s);
}

void CalderCompressorKernel::setCompType(float type)
{
    // The range test comes before the cast, so a negative or NaN type never becomes an index. The
    // fraction is dropped: 1.9 picks entry 1.
    if (type >= 0.0f && type < float(std::size(typeSensitivities)))
        setSensitivity(typeSensitivities[size_t(type)]);
}

void CalderCompressorKernel::process(const float* in, float* out, int n)
{
    const float outLevel = outputGain;
    level(
        in, out, n, inputGain, [this](float s) { return std::max(levelTable.lookup(std::fabs(s)), 1.0f); },
        [this](float e) { return 1.0f / gainTable.lookup(e); }, [outLevel](float y) { return y * outLevel; });
}
