#include "dsp/amps/british-chime/xj-orbel/XJOrbelKernel.h"

#include "dsp/amps/british-chime/xj-orbel/XJOrbelCurves.h"
#include "dsp/amps/framework/BlockGain.h"
#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"
#include "dsp/blocks/rate/HalfbandOversampler.h"
#include "dsp/blocks/rate/HalfbandOversamplerPair4x.h"

#include <algorithm>
#include <tuple>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr float inputTrim = 0.1f;   // -20 dB into the pedal
constexpr float outputTrim = 0.28f; // after the compressor
constexpr float biasVoltage = -0.7955801f;

// One half of the phase splitter: dx/dt = a x + b0 h + b1 u, y = c x + d0 h + d1 u (h the bias, u the
// phase).
struct CouplingNetwork
{
    double a, b0, b1, c, d0, d1;
};
constexpr CouplingNetwork inPhase{
    -21.27659574468085, 21.27659574468085, -21.27659574468085, 0.999990000099999, 0.0, 0.999990000099999};
constexpr CouplingNetwork inverted{-21.27638297845184,  21.276170216749673, -21.27638297845184,
                                   -0.9999799999744728, 1.999960000374469,  -0.9999799999744728};

// The output network high-passes both phases and takes their difference: B equals A, D equals C.
constexpr double outputA[2][2] = {{-128.2051282051282, 0.0}, {128.20256412097334, -256.4076922932291}};
constexpr double outputC[2] = {0.999980000143592, -0.9999799998871869};

// The voicing after the head: five peaks (dB, Hz, Q) and a high shelf (dB, Hz, slope).
struct VoicingBand
{
    float dB, hz, width;
};
constexpr VoicingBand voicingPeaks[] = {{7.0f, 5300.0f, 4.82f},
                                        {11.0f, 168.0f, 1.24f},
                                        {-4.4f, 336.0f, 1.71f},
                                        {5.8f, 2270.0f, 0.75f},
                                        {-7.1f, 5120.0f, 2.5f}};
constexpr VoicingBand voicingShelf{6.4f, 6300.0f, 3.0f};

// The two upper bands of the compressor: threshold, series resistance, attack, release (ms), gain (dB).
struct CompressorBand
{
    int band;
    float threshold, seriesResistance, attack, releaseMs, gainDb;
};
constexpr CompressorBand compressorBands[] = {{2, 0.65548015f, 0.18f, 0.1042311f, 1000.0f, -1.1058025f},
                                              {3, 0.51096964f, 0.1680354f, 0.1f, 1084.3802f, -1.2696247f}};

// The state of a one-state filter held at constant inputs (h, u), and its output there.
double settledState(TK::LinearStateSpaceFilter<1, double, 2>& f, double h, double u)
{
    return (f.b(0, 0) * h + f.b(0, 1) * u) / (1.0 - f.a(0, 0));
}
double settledOutput(TK::LinearStateSpaceFilter<1, double, 2>& f, double x, double h, double u)
{
    return f.c(0) * x + f.d(0) * h + f.d(1) * u;
}

void shiftHalfband(TK::HalfbandState& state, float by)
{
    for (float& v : state.values)
        v += by;
}

void designCoupling(TK::LinearStateSpaceFilter<1, double, 2>& filter, const CouplingNetwork& net, float fs)
{
    filter.clearSystem();
    filter.a(0, 0) = net.a;
    filter.b(0, 0) = net.b0;
    filter.b(0, 1) = net.b1;
    filter.c(0) = net.c;
    filter.d(0) = net.d0;
    filter.d(1) = net.d1;
    filter.discretize(fs);
}
} // namespace

XJOrbelKernel::XJOrbelKernel(const Numbers& numbers)
    : pedal(numbers.makePedal ? numbers.makePedal() : nullptr)
{
}

void XJOrbelKernel::buildTables()
{
    loadStoredCurve(fullCurve, XJOrbelCurves::fullBattery);
    loadStoredCurve(flatCurve, XJOrbelCurves::flatBattery);
    loadStoredCurve(outputCurve, XJOrbelCurves::output);
    inPhaseCoupling.allocate();
    invertedCoupling.allocate();
    outputNetwork.allocate();
    if (pedal) pedal->prepare();
    compressor.prepare();
}

void XJOrbelKernel::freeTables()
{
    work.init();
    for (TK::TransferCurveTable* t : {&fullCurve, &flatCurve, &outputCurve})
        t->release();
    inPhaseCoupling.release();
    invertedCoupling.release();
    outputNetwork.release();
    if (pedal) pedal->release();
    compressor.release();
}

void XJOrbelKernel::designStages()
{
    designCouplings();
    if (pedal) pedal->setSampleRate(sampleRate());
    designVoicingEq();
    setUpCompressor();
    clearState();
}

void XJOrbelKernel::designCouplings()
{
    designCoupling(inPhaseCoupling, inPhase, sampleRate());
    designCoupling(invertedCoupling, inverted, sampleRate());
    outputNetwork.clearSystem();
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
        {
            outputNetwork.a(r, c) = outputA[r][c];
            outputNetwork.b(r, c) = outputA[r][c];
        }
    for (int c = 0; c < 2; ++c)
    {
        outputNetwork.c(c) = outputC[c];
        outputNetwork.d(c) = outputC[c];
    }
    outputNetwork.discretize(sampleRate());
}

void XJOrbelKernel::designVoicingEq()
{
    float b[3], a[2];
    for (size_t i = 0; i < std::size(voicingPeaks); ++i)
    {
        const VoicingBand& p = voicingPeaks[i];
        TK::designBiquadPeak(b, a, 1.0f, p.dB, p.hz, p.width, sampleRate());
        voicingEq[i].setCoefficients(b, a);
    }
    TK::designBiquadHighShelf(b, a, 1.0f, voicingShelf.dB, voicingShelf.hz, voicingShelf.width, sampleRate());
    voicingEq.back().setCoefficients(b, a);
}

void XJOrbelKernel::setUpCompressor()
{
    compressor.setSampleRate(sampleRate());
    compressor.setCrossoverMode(2);
    compressor.setBandCount(4);
    compressor.setLowCrossover(200.0f);
    compressor.setMidCrossover(1260.0f);
    compressor.setHighCrossover(15000.0f);
    compressor.setOutputGain(2.0f);
    for (int band = 0; band < 4; ++band)
        compressor.setBandEnabled(band, band >= 2);
    for (const CompressorBand& c : compressorBands)
    {
        compressor.setBandThreshold(c.band, c.threshold);
        compressor.setBandSeriesResistance(c.band, c.seriesResistance);
        compressor.setBandAttack(c.band, c.attack);
        compressor.setBandRelease(c.band, c.releaseMs);
        compressor.setBandOutputGain(c.band, c.gainDb);
    }
    compressor.setDetectorInputGain(0.0f);
}

void XJOrbelKernel::allocateStages(int n)
{
    TK::allocateSampleBuffer(work, n);
    if (pedal) pedal->setMaxBlockSize(n);
    compressor.setMaxBlockSize(n);
}

// The networks start at the operating point of a silent input at the battery level as it stands (not at
// their rest for a full battery, from which the head would thump as it settles).
void XJOrbelKernel::clearState()
{
    for (TK::HalfbandState* s : {&preampUp, &preampDown, &phaseAUp, &phaseADown, &phaseBUp, &phaseBDown})
        TK::halfbandStateInit(*s);
    inPhaseCoupling.state(0) = invertedCoupling.state(0) = 0.0;
    outputNetwork.state(0) = outputNetwork.state(1) = 0.0;
    moveOperatingPoint(OperatingPoint{}, operatingPoint(battery));
    if (pedal) pedal->reset();
    for (TK::BiquadSection& section : voicingEq)
        section.clearState();
    compressor.reset();
}

void XJOrbelKernel::setBattery(float x)
{
    if (!isPrepared() || sampleRate() <= 0.0f)
    {
        battery = x;
        return;
    }
    const OperatingPoint from = operatingPoint(battery);
    battery = x;
    moveOperatingPoint(from, operatingPoint(battery));
}

XJOrbelKernel::OperatingPoint XJOrbelKernel::operatingPoint(float level)
{
    OperatingPoint p{};
    p.preamp = level * fullCurve.lookup(0.0f) + (1.0f - level) * flatCurve.lookup(0.0f);
    const double h = double((0.666f + 0.333f * level) * biasVoltage), u = double(p.preamp);
    p.inPhase = settledState(inPhaseCoupling, h, u);
    p.inverted = settledState(invertedCoupling, h, u);
    p.phaseA = float(settledOutput(inPhaseCoupling, p.inPhase, h, u));
    p.phaseB = float(settledOutput(invertedCoupling, p.inverted, h, u));
    p.shapedA = outputCurve.lookup(p.phaseA);
    p.shapedB = outputCurve.lookup(p.phaseB);
    // (I - A) x = B z for the output network's two states.
    const double z[2] = {double(p.shapedA), double(p.shapedB)};
    double m[2][2], r[2];
    for (int i = 0; i < 2; ++i)
    {
        r[i] = outputNetwork.b(i, 0) * z[0] + outputNetwork.b(i, 1) * z[1];
        for (int j = 0; j < 2; ++j)
            m[i][j] = (i == j ? 1.0 : 0.0) - outputNetwork.a(i, j);
    }
    const double det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    p.output = {(r[0] * m[1][1] - m[0][1] * r[1]) / det, (m[0][0] * r[1] - m[1][0] * r[0]) / det};
    return p;
}

void XJOrbelKernel::moveOperatingPoint(const OperatingPoint& from, const OperatingPoint& to)
{
    shiftHalfband(preampDown, to.preamp - from.preamp);
    shiftHalfband(phaseAUp, to.phaseA - from.phaseA);
    shiftHalfband(phaseBUp, to.phaseB - from.phaseB);
    shiftHalfband(phaseADown, to.shapedA - from.shapedA);
    shiftHalfband(phaseBDown, to.shapedB - from.shapedB);
    inPhaseCoupling.state(0) += to.inPhase - from.inPhase;
    invertedCoupling.state(0) += to.inverted - from.inverted;
    outputNetwork.state(0) += to.output[0] - from.output[0];
    outputNetwork.state(1) += to.output[1] - from.output[1];
}

VANTOR_LATENCY_BOUND void XJOrbelKernel::processWhole(const float* in, float* out, int n)
{
    float* between = work.data.get();
    applyBlockGain(in, out, n, inputTrim);
    if (pedal)
        pedal->process(out, between, n);
    else
        std::copy_n(out, n, between);
    processAmp(between, out, n);
    // The voicing's sections in one pass, each sample through all six before the next.
    std::apply([&](auto&... section) { TK::processInSeries(out, out, n, section...); }, voicingEq);
    compressor.process(out, between, n);
    applyBlockGain(between, out, n, outputTrim);
}

void XJOrbelKernel::processAmp(const float* src, float* dst, int n)
{
    applyBlockGain(src, dst, n, inputGain);
    const CrossfadedCurves preamp{fullCurve, flatCurve, battery, 1.0f - battery};
    if (preampOversampling())
        TK::halfbandOversample4x(preampUp, preampDown, dst, n, preamp);
    else
        std::transform(dst, dst + n, dst, preamp);
    splitAndShape(dst, n);
    applyBlockGain(dst, n, outputGain * supplyFactor());
}

// Both halves of the splitter, their output-stage curves and the output network. Oversampled, in runs of
// two passes: the halves' couplings, which hang on the input alone, then the two phases' curves (their
// oversamplers side by side in one vector) with the network following them sample by sample; the passes
// hold fewer values at once than one loop over all of it would, and each keeps its own chains busy.
// In place.
void XJOrbelKernel::splitAndShape(float* samples, int n)
{
    const double h = double(supplyFactor() * biasVoltage);
    auto a = inPhaseCoupling.stepper();
    auto b = invertedCoupling.stepper();
    auto difference = outputNetwork.stepper();
    const auto curve = [this](auto v) { return outputCurve.lookup(v); };
    if (preampOversampling())
    {
        TK::HalfbandOversamplerPair4x shape(phaseAUp, phaseADown, phaseBUp, phaseBDown);
        constexpr int run = 64;
        float phaseA[run], phaseB[run];
        for (int at = 0; at < n; at += run)
        {
            const int count = std::min(run, n - at);
            float* x = samples + at;
            for (int i = 0; i < count; ++i)
            {
                const double u = double(x[i]);
                phaseA[i] = float(a.step({h, u}));
                phaseB[i] = float(b.step({h, u}));
            }
            for (int i = 0; i < count; ++i)
            {
                const auto [pa, pb] = shape.apply(phaseA[i], phaseB[i], curve);
                x[i] = float(difference.step({double(pa), double(pb)}));
            }
        }
        shape.store(phaseAUp, phaseADown, phaseBUp, phaseBDown);
    }
    else
        for (int i = 0; i < n; ++i)
        {
            const double u = double(samples[i]);
            const float pa = curve(float(a.step({h, u})));
            const float pb = curve(float(b.step({h, u})));
            samples[i] = float(difference.step({double(pa), double(pb)}));
        }
    inPhaseCoupling.keep(a);
    invertedCoupling.keep(b);
    outputNetwork.keep(difference);
}

} // namespace QN::ZRB::FX::VN3
