/*
 * Filters the input into blockBuffer and feeds that one signal to four parallel combs, which sum
 * into out. Lengths follow the sample rate and gains follow lengths and decay time, so a change of
 * either ends in updateGains.
 */
#include "dsp/effects/reverb/hv4/SpringTankModel.h"

#include "dsp/blocks/filters/FilterDesigners.h"

#include <cmath>

namespace QN::ZRB::FX::HV4::Effects
{
namespace
{
constexpr float combSeconds[] = {0.0297f, 0.033f, 0.0411f, 0.0437f};
} // namespace

SpringTankModel::SpringTankModel()
{
    TK::allocateSampleBuffer(blockBuffer, blockSize);
}

void SpringTankModel::setSampleRate(float rate)
{
    sampleRate = rate;
    float b[3], a[2];
    // Centre about 2121 Hz, Q about 0.386, unity gain at the centre.
    TK::bilinearSecondOrder(b, a, 0.0f, 34556.5f, 0.0f, 177642400.0f, 34556.5f, 1.0f, rate);
    bandPassSection.setCoefficients(b, a);
    TK::designBiquadPeak(b, a, 1.0f, 8.0f, 700.0f, 0.3f, rate);
    peakSection.setCoefficients(b, a);
    updateLengths();
}

void SpringTankModel::setBlockSize(int frames)
{
    blockSize = frames;
    TK::allocateSampleBuffer(blockBuffer, frames);
}

void SpringTankModel::setDecayTime(float seconds)
{
    decaySeconds = seconds;
    updateGains();
}

void SpringTankModel::updateLengths()
{
    // The gains come after the lengths, because they are computed from the truncated ones.
    for (size_t k = 0; k < combs.size(); ++k)
        combs[k].setLength(int32_t(sampleRate * combSeconds[k]));
    updateGains();
}

void SpringTankModel::updateGains()
{
    // At 44.1 kHz and 2.6 s the first comb has 1309 samples and a gain of about 0.924; longer
    // combs get smaller gains, so all fade together.
    for (auto& comb : combs)
        comb.gain = std::pow(0.001f, float(comb.length) / (decaySeconds * sampleRate));
}

void SpringTankModel::reset()
{
    bandPassSection.clearState();
    peakSection.clearState();
    for (auto& comb : combs)
        comb.clear();
}

void SpringTankModel::process(const float* in, float* out, int n)
{
    float* x = blockBuffer.data.get();
    bandPassSection.process(in, x, n);
    peakSection.process(x, x, n);
    // The first comb overwrites out, which clears the previous contents; the others must add to
    // it.
    combs[0].process(x, out, n);
    for (size_t k = 1; k < combs.size(); ++k)
        combs[k].processAdd(x, out, n);
}

} // namespace QN::ZRB::FX::HV4::Effects
