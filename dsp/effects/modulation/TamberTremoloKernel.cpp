#include "dsp/effects/modulation/TamberTremoloKernel.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/units/NoteDuration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

using namespace QN::ZRB::TK;

namespace
{
constexpr float pi = std::numbers::pi_v<float>;
const float shelfGain = dbToGain(-3.0f);

template <typename Function> std::array<float, TamberTremoloKernel::tableSize> sampled(Function function)
{
    std::array<float, TamberTremoloKernel::tableSize> values{};
    for (int i = 0; i < TamberTremoloKernel::tableSize; ++i)
        values[size_t(i)] = function(i);
    return values;
}
} // namespace

// The drive extremes follow at once, so that the kernel plays before its first rate arrives.
void TamberTremoloKernel::prepare()
{
    const auto sine = sampled([](int i) { return std::sin(pi * (-1.0f + 0.02f * float(i))); });
    const auto logistic =
        sampled([](int i) { return 1.0f / (1.0f + std::exp(-2.5f * (-3.0f + 0.06f * float(i)))); });
    shapeTable.release();
    shapeTable.setTable(sine.data(), tableSize, -1.0f, 1.0f, -pi, -pi);
    saturationTable.release();
    saturationTable.setTable(logistic.data(), tableSize, -3.0f, 3.0f, 0.0f, 0.0f);
    shapeRead.build(shapeTable);
    saturationRead.build(saturationTable);
    markPrepared();
    updateDrive();
}

void TamberTremoloKernel::release()
{
    shapeTable.release();
    saturationTable.release();
    shapeRead.release();
    saturationRead.release();
    markReleased();
}

void TamberTremoloKernel::reset()
{
    outputShelf.clearState();
    lfoCounter = 0;
}

// The shelf g (9707.854 + s) / (6872.6343 + s): 0 dB at DC, -3 dB at high frequencies.
void TamberTremoloKernel::setSampleRate(float hz)
{
    sampleRate = hz;
    bilinearFirstOrder(outputShelf.b, outputShelf.a, shelfGain * 9707.854f, shelfGain, 6872.6343f, 1.0f, hz);
    lfoCounter = 0;
    lfoPeriod = std::max(1, int32_t(hz / rate));
}

void TamberTremoloKernel::setRate(float x)
{
    if (!storeIfChanged(rateSetting, x)) return;
    if (!bpmSync) updateRate(freeRate());
}

void TamberTremoloKernel::setShape(float x)
{
    if (storeIfChanged(shape, x)) updateRate(activeRate());
}

void TamberTremoloKernel::setBpmSync(float flag)
{
    const bool on = flag != 0.0f;
    if (on == bpmSync) return;
    bpmSync = on;
    updateRate(activeRate());
}

void TamberTremoloKernel::setTempoSync(int32_t division, int32_t type, float bpm)
{
    tempo = bpm;
    noteDivision = division;
    noteType = type;
    const float seconds = noteDurationSeconds(division, type, bpm);
    syncedRate = seconds > 0.0f ? 1.0f / seconds : fastestHz; // a tempo that is not positive: the fastest
    if (bpmSync) updateRate(syncedRate);
}

// The counter keeps its fraction of the cycle across the new period.
void TamberTremoloKernel::updateRate(float hz)
{
    rate = std::clamp(hz, slowestHz, fastestHz);
    lfoCounter = int32_t(previousRate * float(lfoCounter) / rate);
    lfoPeriod = std::max(1, int32_t(sampleRate / rate));
    previousRate = rate;
    updateDrive();
}

// The drive rises with the shape from s (1 at the slowest rate, 1.5 at the fastest) to 13.
void TamberTremoloKernel::updateDrive()
{
    const float s = 1.0f + 0.5f * (rate - slowestHz) / 12.7f;
    drive = shape * shape * (13.0f - s) + s;
    if (!saturationTable.built) return;
    lfoMax = saturationTable.lookup(drive);
    lfoMin = saturationTable.lookup(-drive);
}

// The gains of a chunk go to a local buffer first: nothing the loop stores can alias the kernel, so its
// members and tables stay in registers; the shelf then runs on the chunk from a local copy. The tables
// read without range branches: the phase stays inside the sine's range (a counter rescaled onto the
// period reads its end, where the clamped read differs by a rounding step), and the logistic curve is
// flat outside its own.
VANTOR_LATENCY_BOUND void TamberTremoloKernel::process(const float* in, float* out, int n)
{
    constexpr int chunkSize = 64;
    float gains[chunkSize];
    const float toPhase = 2.0f / float(lfoPeriod);
    const float toUnit = 1.0f / (lfoMax - lfoMin);
    const float dry = 1.0f - depth;
    FirstOrderSection shelf = outputShelf;
    for (int pos = 0; pos < n; pos += chunkSize)
    {
        const int m = std::min(chunkSize, n - pos);
        // Runs of the cycle without a wrap, so that the gains of a run vectorise.
        for (int i = 0; i < m;)
        {
            const int run = std::clamp(lfoPeriod - lfoCounter, 1, m - i);
            const int32_t first = lfoCounter - i;
            for (int j = i; j < i + run; ++j)
            {
                const float c = shapeRead(float(first + j) * toPhase - 1.0f);
                const float w = (saturationRead(drive * c) - lfoMin) * toUnit;
                gains[j] = dry + depth * w;
            }
            i += run;
            lfoCounter = lfoCounter + run >= lfoPeriod ? 0 : lfoCounter + run;
        }
        for (int i = 0; i < m; ++i)
            out[pos + i] = shelf.tick(in[pos + i] * gains[i]);
    }
    outputShelf = shelf;
}
