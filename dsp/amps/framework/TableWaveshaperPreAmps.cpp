#include "dsp/amps/framework/TableWaveshaperPreAmps.h"

#include "dsp/amps/framework/BlockGain.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"
#include "dsp/blocks/filters/TableIndex.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;

namespace Data = TableWaveshaperData;

// Maps H(s) = (n0 + n1 s) / (d0 + d1 s) into a first-order section.
void design(TK::FirstOrderSection& section, float n0, float n1, float d0, float d1, float fs)
{
    float b[2], a[1];
    TK::bilinearFirstOrder(b, a, n0, n1, d0, d1, fs);
    section.setCoefficients(b, a);
}

void designLowShelf(TK::FirstOrderSection& section, float dB, float hz, float fs)
{
    float b[2], a[1];
    TK::designOnePoleLowShelf(b, a, 1.0f, dB, hz, fs);
    section.setCoefficients(b, a);
}

// The angular frequency of a prewarped corner.
float warped(float hz, float fs)
{
    return twoPi * TK::prewarpFrequency(hz, fs);
}

// A flat-ended sampled curve and the branch-free reads the clipper runs it by.
void setCurve(TK::TransferCurveTable& table, TK::FlatEndCurve& reads, const Data::Curve& data, float lo, float hi)
{
    table.release();
    table.setTable(data.data(), Data::curvePoints, lo, hi, 0.0f, 0.0f);
    reads.build(table);
}

} // namespace

float gainTableValue(const Data::GainTable& table, float g)
{
    if (g >= 0.999f) return table[Data::gainEntries - 1];
    // Entry k belongs to the gain (k + 1) / 1000; below 0.001 (and NaN) the first entry.
    return TK::readCell(table.data(), TK::tableCell(1000.0f * g - 1.0f, Data::gainEntries - 1));
}

namespace Marlow1959MkII
{
PreAmp::PreAmp() : FlexiPreAmpStage(0.671875f, -6.1148667f, 12.195406f)
{
    for (auto& f : filters)
        f.init();
}

void PreAmp::prepare()
{
    for (size_t i = 0; i < corners.size(); ++i)
    {
        corners[i].release();
        corners[i].setTable(Data::Marlow1959MkII::corners[i].data(), Data::cornerPoints, 0.0f, 1.0f, 0.0f,
                            0.0f);
    }
    setCurve(shaper, shaperReads, Data::Marlow1959MkII::curve, Data::Marlow1959MkII::curveMin,
             Data::Marlow1959MkII::curveMax);
    FlexiPreAmpStage::prepare();
}

void PreAmp::release()
{
    for (auto& c : corners)
        c.release();
    shaper.release();
    shaperReads.release();
    FlexiPreAmpStage::release();
}

void PreAmp::designSections()
{
    if (sampleRate <= 0.0f || !corners[0].built) return;
    const float g = gain, fs = sampleRate;
    const auto w = [this, g](int i) { return twoPi * corner(i, g); };
    design(filters[0], 9.39032678e9f, 0.0f, w(0), 1.0f, fs);
    design(filters[1], 4255.31934f, 1.0f, w(1), 1.0f, fs);
    design(filters[2], 544.66547f, 1.0f, w(2), 1.0f, fs);
    design(filters[3], w(4), 1.0f, w(3), 1.0f, fs);
    design(filters[4], 0.0f, g, w(5), 1.0f, fs);
}

void PreAmp::setSampleRate(float fs)
{
    sampleRate = fs;
    designSections();
}

void PreAmp::setGain(float g)
{
    if (g == gain) return;
    gain = g;
    designSections();
}

void PreAmp::setOversampling(bool on)
{
    if (on != oversampling) FlexiPreAmpStage::setOversampling(on);
}

void PreAmp::reset()
{
    for (auto& f : filters)
        f.clearState();
    FlexiPreAmpStage::reset();
}

void PreAmp::process(const float* input, float* output, int frames)
{
    takeInput(input, output, frames, 1.0f);
    TK::GainStep toCurve{inputGain * 0.000692397589f};
    TK::processInSeries(output, output, frames, filters[0], filters[1], filters[2], filters[3], filters[4], toCurve);
    clip(output, frames, shaperReads);
    applyBlockGain(output, frames, 0.00709219836f);
    runToneStack(output, frames);
    applyBlockGain(output, frames, outputGain);
}
} // namespace Marlow1959MkII

namespace PelhamZMT5150
{
namespace
{
// Indices into the first-order sections.
enum : size_t
{
    S2,
    S3,
    S4,
    S5,
    S10,
    S11,
    S12,
    S13,
    S14
};
// Indices into the biquads.
enum : size_t
{
    S1,
    S6,
    S7,
    S8,
    S9
};
} // namespace

PreAmp::PreAmp() : FlexiPreAmpStage(0.671875f, 1.3793564f, -10.9424925f)
{
    for (auto& f : filters)
        f.init();
    TK::halfbandStateInit(secondUp);
    TK::halfbandStateInit(secondDown);
}

void PreAmp::prepare()
{
    setCurve(first, firstReads, Data::PelhamZMT5150::firstCurve, Data::PelhamZMT5150::firstCurveMin,
             Data::PelhamZMT5150::firstCurveMax);
    setCurve(second, secondReads, Data::PelhamZMT5150::secondCurve, Data::PelhamZMT5150::secondCurveMin,
             Data::PelhamZMT5150::secondCurveMax);
    FlexiPreAmpStage::prepare();
}

void PreAmp::release()
{
    first.release();
    second.release();
    firstReads.release();
    secondReads.release();
    FlexiPreAmpStage::release();
}

void PreAmp::designGainSections()
{
    if (sampleRate <= 0.0f) return;
    const float gc = std::clamp(gain, 0.001f, 0.999f);
    const float a = std::pow(gc, 3.32192802f);
    const float k = a * gainTableValue(Data::PelhamZMT5150::tk, gc);
    design(filters[S4], k * 967.117981f, k, gainTableValue(Data::PelhamZMT5150::tp, gc), 1.0f, sampleRate);
    design(filters[S5], gainTableValue(Data::PelhamZMT5150::tz, gc), 1.0f,
           gainTableValue(Data::PelhamZMT5150::tq, gc), 1.0f, sampleRate);
}

void PreAmp::setSampleRate(float fs)
{
    sampleRate = fs;
    // The second-order sections from their analog corners (at every rate, so no prewarping).
    const auto poles = [fs](TK::BiquadSectionD& s, double n0, double n1, double n2, double lo, double hi)
    {
        const double wl = 2.0 * std::numbers::pi * lo, wh = 2.0 * std::numbers::pi * hi;
        designSection(s, n0 * wl * wh, n1 * wh, n2, wl * wh, wl + wh, 1.0, fs);
    };
    poles(sections[S1], 0.0, 1.0, 0.0, 1.5, 6800.0); // band-pass
    designLowShelf(filters[S2], -3.0f, 255.0f, fs);
    design(filters[S3], 0.0f, 1.0f, 52.346096f, 1.0f, fs);
    poles(sections[S6], 0.0, 0.0, 1.0, 3.3, 5.6);       // high-pass
    poles(sections[S7], 0.0, 1.0, 0.0, 20.0, 1600.0);   // band-pass
    poles(sections[S8], 1.0, 0.0, 0.0, 1700.0, 2800.0); // low-pass
    poles(sections[S9], 1.0, 0.0, 0.0, 11400.0, 270176.969 / (2.0 * std::numbers::pi));
    designLowShelf(filters[S10], -3.4f, 160.0f, fs);
    designLowShelf(filters[S11], 8.0f, 15.0f, fs);
    designLowShelf(filters[S12], -3.0f, 135.0f, fs);
    float b[2], a[1];
    TK::designPoleZeroFirstOrder(b, a, 0.0f, 20.0f, TK::dbToGain(-27.0f), fs);
    filters[S13].setCoefficients(b, a);
    designLowShelf(filters[S14], 4.0f, 325.0f, fs);
    designGainSections();
}

void PreAmp::setGain(float g)
{
    if (g == gain) return;
    gain = g;
    designGainSections();
}

void PreAmp::clearOversamplers()
{
    TK::halfbandStateInit(upState);
    TK::halfbandStateInit(downState);
    TK::halfbandStateInit(secondUp);
    TK::halfbandStateInit(secondDown);
}

void PreAmp::setOversampling(bool on)
{
    if (on == oversampling) return;
    oversampling = on;
    if (on) clearOversamplers();
}

void PreAmp::reset()
{
    for (auto& f : filters)
        f.clearState();
    FlexiPreAmpStage::reset();
    TK::halfbandStateInit(secondUp);
    TK::halfbandStateInit(secondDown);
}

void PreAmp::process(const float* input, float* output, int frames)
{
    takeInput(input, output, frames, inputGain);
    TK::processInSeries(output, output, frames, sections[S1], filters[S2]);
    clip(output, frames, firstReads);
    TK::processInSeries(output, output, frames, filters[S3], filters[S4], filters[S5]);
    runSections<S6, S9>(output, frames);
    TK::processInSeries(output, output, frames, filters[S10], filters[S11], filters[S12]);
    clip(output, frames, secondReads, secondUp, secondDown);
    TK::processInSeries(output, output, frames, filters[S13], filters[S14]);
    runToneStack(output, frames);
    applyBlockGain(output, frames, outputGain);
}
} // namespace PelhamZMT5150

namespace CalderStelvar
{
PreAmp::PreAmp() : FlexiPreAmpStage(0.5f, 0.0f, 0.0f)
{
    for (auto& f : filters)
        f.init();
    setInputGainDb(11.320753f);
    setOutputGainDb(-6.115818f);
}

void PreAmp::prepare()
{
    setCurve(shaper, shaperReads, Data::CalderStelvar::curve, Data::CalderStelvar::curveMin,
             Data::CalderStelvar::curveMax);
    FlexiPreAmpStage::prepare();
}

void PreAmp::release()
{
    shaper.release();
    shaperReads.release();
    FlexiPreAmpStage::release();
}

void PreAmp::designGainSection()
{
    if (sampleRate <= 0.0f) return;
    const float gc = std::clamp(gain, 0.001f, 0.999f);
    const float k = gain * gainTableValue(Data::CalderStelvar::tk, gc);
    design(filters[3], k * gainTableValue(Data::CalderStelvar::tz, gc), k,
           gainTableValue(Data::CalderStelvar::tp, gc), 1.0f, sampleRate);
}

void PreAmp::setSampleRate(float fs)
{
    sampleRate = fs;
    designGainSection();
    const float w = warped(18000.0f, fs);
    design(filters[0], w, 0.0f, w, 1.0f, fs);
    design(filters[1], 0.0f, 1.0f, 37.3039322f, 1.0f, fs);
    design(filters[2], 48.7804947f, 1.0f, 79.195488f, 1.0f, fs);
}

void PreAmp::setGain(float g)
{
    gain = g;
    designGainSection();
}

void PreAmp::reset()
{
    for (auto& f : filters)
        f.clearState();
    FlexiPreAmpStage::reset();
}

void PreAmp::process(const float* input, float* output, int frames)
{
    takeInput(input, output, frames, inputGain);
    filters[0].process(output, output, frames);
    clip(output, frames, shaperReads);
    TK::processInSeries(output, output, frames, filters[1], filters[2], filters[3]);
    runToneStack(output, frames);
    applyBlockGain(output, frames, outputGain);
}
} // namespace CalderStelvar

} // namespace QN::ZRB::FX::VN3
