/*
 * Wraps the shared channel into a complete mono amp in two halves. The first half runs the
 * channel's preamp and two voicing filters into a buffer; the second reads that buffer for the
 * reverb, the chorus and the dry path, then applies the power stage, the shelves and the clipper.
 * The reverb's wet signal waits inside the channel until the power stage is done. Rate changes
 * redesign the filters without clearing their memories.
 */
#include "dsp/amps/american/jc/RowanJC120Kernel.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionDesign.h"
#include "dsp/blocks/filters/SectionsInSeries.h"
#include "dsp/blocks/rate/HalfbandOversampler.h"

#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr JcAmpChannel::Numbers channelNumbers{
    .inputTrimDb = -15.965504f, .diodePoints = 1001, .diodeRange = 0.9f, .chorusBoost = true};
// The dry share of the mixed path and the chorus/vibrato's share (times its +22 dB).
constexpr float dryShare = 0.09f;
// About 0.09 * 12.59 = 1.133, so the wet signal dominates the mixed path.
const float wetShare = dryShare * TK::dbToGain(22.0f);
// Power-path trim times the post trim of 0 dB, and the final trim after the clipper.
const float powerTrim = TK::dbToGain(-7.241376f) * TK::dbToGain(0.0f);
const float finalTrim = TK::dbToGain(-5.413795f);
const float clipLevel = TK::dbToGain(-2.0f);
// The knee is 0.1 dB wide, from about 0.785 up to 0.794.
const float kneeStart = TK::dbToGain(-2.1f);
} // namespace

RowanJC120Kernel::RowanJC120Kernel() : channel(channelNumbers)
{
    clearClipperStates();
}

void RowanJC120Kernel::buildTables()
{
    channel.prepare();
    // The negative limits mirror the positive ones, so both half-waves are shaped alike.
    clipper.setKnees(clipLevel, kneeStart, -clipLevel, -kneeStart);
}

void RowanJC120Kernel::clearState()
{
    channel.reset();
    for (TK::BiquadSection* s : {&lowShelf, &highShelf, &voicing1, &voicing2})
        s->clearState();
    clearClipperStates();
}

void RowanJC120Kernel::clearClipperStates()
{
    TK::halfbandStateInit(clipUp);
    TK::halfbandStateInit(clipDown);
}

void RowanJC120Kernel::designStages()
{
    channel.setSampleRate(sampleRate());
    designVoicingSections();
    designOutputShelves();
}

void RowanJC120Kernel::applyOversampling()
{
    // The channel's curves, its power curve included, follow the preamp flag. The clipper reads
    // the power-amp flag in each block, so only its half-band states need attention here.
    channel.setOversampling(preampOversampling());
    clearClipperStates();
}

void RowanJC120Kernel::designVoicingSections()
{
    const float fs = sampleRate();
    // Unity at DC, +3.81 dB at high frequencies, the step between 2955 and 3680 Hz.
    TK::designSection(voicing1, TK::bilinearSecondOrder, 1.843633e17f, 1.9858614e13f, 5.347655e8f,
                      1.843633e17f, 1.600023e13f, 3.447554e8f, fs);
    // A +5 dB peak at 263 Hz, its centre prewarped.
    const float fw = fs / std::numbers::pi_v<float> * std::tan(826.2389f / fs);
    const float w = 2.0f * std::numbers::pi_v<float> * fw;
    const float g = TK::dbToGain(5.0f);
    // The two sides differ only in the middle term. At the centre the outer terms cancel and leave
    // the gain g, about 1.778, while far below and far above it the ratio goes to 1.
    TK::designSection(voicing2, TK::bilinearSecondOrder, w * w, 0.70000005f * g * w, 1.0f, w * w,
                      0.70000005f * w, 1.0f, fs);
}

void RowanJC120Kernel::designOutputShelves()
{
    TK::designSection(lowShelf, TK::designBiquadLowShelf, 1.0f, -0.5f, 80.0f, 0.4f, sampleRate());
    TK::designSection(highShelf, TK::designBiquadHighShelf, 1.0f, 0.3f, 2000.0f, 0.4f, sampleRate());
}

void RowanJC120Kernel::processPreamp(const float* in, float* a, int n)
{
    channel.processPreamp(in, a, n);
    TK::processInSeries(a, a, n, voicing1, voicing2);
}

void RowanJC120Kernel::processPowerAmp(const float* a, float* y, int n)
{
    // The reverb is fed from a, the signal before the chorus and the power stage.
    const bool reverbRan = channel.runReverb(a, n);
    // When the chorus is off it leaves y unwritten, so the other branch must read a.
    if (channel.runChorus(a, y, n))
    {
        for (int i = 0; i < n; ++i)
            y[i] = y[i] * wetShare + a[i] * dryShare;
        channel.processPowerStage(y, y, n);
    }
    else
        channel.processPowerStage(a, y, n);
    // Added after the power stage, so the reverb skips that curve but still passes the trim, the
    // shelves and the clipper.
    if (reverbRan) channel.addReverb(y, n);
    TK::GainStep trim{powerTrim};
    TK::processInSeries(y, y, n, trim, lowShelf, highShelf);
    clip(y, n);
    applyBlockGain(y, n, finalTrim);
}

void RowanJC120Kernel::clip(float* y, int n)
{
    // Zeroed before either path, so clippedSamples speaks for the latest block alone.
    clipper.clipCount = 0;
    if (!powerAmpOversampling())
    {
        for (int i = 0; i < n; ++i)
            y[i] = clipper.shape(y[i]);
        return;
    }
    TK::halfbandOversample4x(clipUp, clipDown, y, n, [this](float x) { return clipper.shape(x); });
}

} // namespace QN::ZRB::FX::VN3
