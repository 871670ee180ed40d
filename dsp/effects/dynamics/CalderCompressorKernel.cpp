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
    detector.activate();
    const float top = dbToGain(rangeDb);
    levelTable.allocate(tableSize, 1.0f, top);
    gainTable.allocate(tableSize, 0.0f, rangeDb);
    for (int i = 0; i < tableSize; ++i)
    {
        const float step = float(i) / float(tableSize);
        levelTable.table[size_t(i)] = gainToDb(1.0f + step * (top - 1.0f));
        gainTable.table[size_t(i)] = dbToGain(rangeDb * step);
    }
    markPrepared();
}

void CalderCompressorKernel::release()
{
    detector.deactivate();
    levelTable.release();
    gainTable.release();
    markReleased();
}

void CalderCompressorKernel::reset()
{
    gain = 0.0f;
    detector.envelope = 0.0f;
}

void CalderCompressorKernel::setSampleRate(float fs)
{
    setSampleRateValue(fs);
    detector.setSampleRate(fs);
    detector.setAttack(0.3f);
    detector.setRelease(1300.0f);
}

void CalderCompressorKernel::setSensitivity(float s)
{
    inputGain = dbToGain(33.0f * s);
}

void CalderCompressorKernel::setCompType(float type)
{
    if (type >= 0.0f && type < float(std::size(typeSensitivities)))
        setSensitivity(typeSensitivities[size_t(type)]);
}

void CalderCompressorKernel::process(const float* in, float* out, int n)
{
    const float attack = detector.attackCoefficient, release = detector.releaseCoefficient;
    const float detectorGain = detector.outputGain, boost = inputGain, level = outputGain;
    float env = detector.envelope, g = gain;
    for (int i = 0; i < n; ++i)
    {
        const float s = boost * in[i];
        const float dB = std::max(levelTable.lookup(std::fabs(s)), 1.0f);
        env = EnvelopeFollower::follow(env, dB, attack, release);
        g = 1.0f / gainTable.lookup(env * detectorGain);
        out[i] = s * g * level;
    }
    detector.envelope = env;
    gain = g;
}
