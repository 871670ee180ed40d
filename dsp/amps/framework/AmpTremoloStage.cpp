/*
 * Multiplies the signal by a looping waveform read from a table. The speed and the sample rate
 * give a phase increment per sample, and process multiplies it by a sample counter that carries
 * the position from block to block. Prepare must come first, since it sets the speed range that
 * setSpeed maps onto.
 */
#include "dsp/amps/framework/AmpTremoloStage.h"

#include "dsp/blocks/filters/MonotoneCurve.h"

#include <algorithm>

namespace QN::ZRB::TK
{

void AmpTremoloStage::prepare(const float range[2], const float* values, int count)
{
    rateLo = range[0];
    rateHi = range[1];
    rate = rateLo;
    waveform.release();
    waveform.setTable(values, count, -1.0f, 1.0f, 0.0f, 0.0f);
    ready = true;
}

void AmpTremoloStage::release()
{
    waveform.release();
    ready = false;
}

void AmpTremoloStage::setSampleRate(float sampleRate)
{
    fs = sampleRate;
    updateIncrement();
}

void AmpTremoloStage::setSpeed(float x)
{
    // With the range 3.4 to 11.6, x = 0.5 gives 7.5 Hz, about 6400 samples per period at 48 kHz.
    rate = rateLo + x * (rateHi - rateLo);
    updateIncrement();
}

void AmpTremoloStage::setDepth(float x)
{
    depth = x;
    if (x == 0.0f) counter = 0;
}

void AmpTremoloStage::process(const float* in, float* out, int n)
{
    // At depth 0 the counter stands still and the input passes unchanged.
    if (depth <= 0.0f)
    {
        if (in != out) std::copy(in, in + n, out);
        return;
    }
    const float wet = depth, dry = 1.0f - depth;
    int32_t c = counter;
    for (int i = 0; i < n; ++i)
    {
        // Working the phase out from the counter keeps rounding errors from adding up, but a speed
        // change moves the phase at once.
        float phase = increment * float(c);
        if (phase >= 1.0f)
        {
            phase = 0.0f;
            c = 0;
        }
        else
            ++c;
        const float x = in[i];
        // Phase 0..1 becomes -1..1 for the table: phase 0.125 reads -0.75, gain 0.045787, so depth
        // 0.5 gives about 0.523 x.
        out[i] = wet * waveform.lookup(2.0f * phase - 1.0f) * x + dry * x;
    }
    counter = c;
}

namespace AmericanTremolo
{
namespace
{
// The known rows of the waveform (phase, gain): a fall to 0.039668 at the 47th
// point, then a slow recovery towards unity.
using FX::VN3::CurveAnchor;
constexpr CurveAnchor rows[] = {{-1.0, 1.0},       {-0.9324324, 0.570565}, {-0.8648649, 0.161137},
                                {-0.75, 0.045787}, {-0.6891892, 0.039668}, {-0.5, 0.12759},
                                {-0.25, 0.694196}, {0.0, 0.921163},        {0.25, 0.972101},
                                {0.5, 0.988564},   {0.75, 0.997454},       {1.0, 0.999998}};
} // namespace

const std::array<float, waveformPoints> waveform = FX::VN3::toFloatTable<waveformPoints>(
    FX::VN3::monotoneCubic(rows, FX::VN3::uniformGrid(-1.0, 1.0, waveformPoints)));
const float speedRange[2] = {3.4f, 11.6f};
} // namespace AmericanTremolo

} // namespace QN::ZRB::TK
