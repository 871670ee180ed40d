#include "dsp/effects/drive/FullwaveOCDKernel.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/GridPortStep.h"
#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/filters/SectionsInSeries.h"
#include "dsp/blocks/filters/ShortChainSectionRun.h"

#include <cmath>
#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
const float inputGain = TK::dbToGain(10.0f);
const float outputGain = TK::dbToGain(-10.0f);
// The clipper's even grid over its open-circuit voltage, buckets narrower than the table's 1 mV cells.
constexpr int gridBuckets = 8192;

// The pot taper: (position, fraction of the track).
constexpr float taperPoints[] = {0.0f, 0.0f, 0.2f, 0.05f, 0.5f, 0.15f, 0.6f, 0.3f, 0.7f, 0.8f, 1.0f, 1.0f};

// The diodes' measured current (A) every 0.1 V from -1 V to +1 V.
constexpr double measuredCurrents[] = {
    -0.00795155857, -0.00592733594,  -0.00396453496,  -0.00212674402,  -0.000627626316, -3.73360308e-05,
    -9.1136468e-07, -7.74350681e-08, -4.03673113e-08, -2.00088195e-08, 6.41022209e-18,  2.00088195e-08,
    4.03673184e-08, 7.7433171e-08,   9.09893117e-07,  3.49332404e-05,  0.000406206498,  0.00115003204,
    0.00201961701,  0.00293871597,   0.00388318999,
};

// The current spans fifteen decades: it is interpolated as asinh(i / 10 nA), which is linear around
// zero and logarithmic in the steep parts, so the cubic follows the diode law between the points.
constexpr double currentScale = 1e-8;

std::array<float, FullwaveOCDKernel::diodeTableSize> buildDiodeCurrents()
{
    std::vector<CurveAnchor> anchors;
    for (size_t k = 0; k < std::size(measuredCurrents); ++k)
        anchors.push_back({-1.0 + 0.1 * double(k), std::asinh(measuredCurrents[k] / currentScale)});
    std::vector<double> values =
        monotoneCubic(anchors, uniformGrid(-1.0, 1.0, FullwaveOCDKernel::diodeTableSize));
    for (double& v : values)
        v = currentScale * std::sinh(v);
    return toFloatTable<FullwaveOCDKernel::diodeTableSize>(values);
}

// The op-amp's rails as one step of the chain.
struct RailStep
{
    float tick(float x) const { return x >= 3.6f ? 3.6f : (x <= -3.0f ? -3.0f : x); }
};
} // namespace

const std::array<float, FullwaveOCDKernel::diodeTableSize>& FullwaveOCDKernel::diodeCurrents()
{
    static const std::array<float, diodeTableSize> values = buildDiodeCurrents();
    return values;
}

void FullwaveOCDKernel::prepare()
{
    clipper.circuit.allocate();
    clipper.allocateChained(gridBuckets);
    clipper.table.setUniformValues(diodeCurrents().data(), diodeTableSize, -1.0f, 1.0f, 0.020448118f,
                                   0.009531388f);
    driveTaper.setPoints(taperPoints, 6, 0.0f, 0.0f);
    markPrepared();
    if (sampleRate > 0.0f) design();
}

void FullwaveOCDKernel::release()
{
    clipper.release();
    driveTaper.release();
    markReleased();
}

void FullwaveOCDKernel::reset()
{
    if (clipper.circuit.isReady()) clipper.resetState();
    clipperRun = {};
    inputHighpass.clearState();
    for (TK::BiquadSection* f : {&driveFilter, &postFilter, &toneFilter})
        f->clearState();
}

void FullwaveOCDKernel::setSampleRate(float fs)
{
    if (fs == sampleRate) return;
    sampleRate = fs;
    design();
}

void FullwaveOCDKernel::design()
{
    buildClipper();
    designDrive();
    designTone();
    TK::bilinearFirstOrder(inputHighpass.b, inputHighpass.a, 0.0f, 0.0094f, 1.0f, 0.0096f, sampleRate);
    TK::bilinearSecondOrder(postFilter.b, postFilter.a, 1.0f, 0.018933f, 1.287e-7f, 1.0f, 0.003933f,
                            1.287e-7f, sampleRate);
}

// An RC low-pass (corner 10000 rad/s) whose capacitor voltage is the diodes' voltage; the diode current
// discharges it.
void FullwaveOCDKernel::buildClipper()
{
    if (!clipper.circuit.isReady()) return;
    auto& c = clipper.circuit;
    c.A[0] = -10000.0f;
    c.Bu[0] = 10000.0f;
    c.Bi[0] = -1e8f;
    c.Cp[0] = 1.0f;
    c.Du[0] = 0.0f;
    c.E[0] = 0.0f;
    clipper.discretizeChained(sampleRate);
}

void FullwaveOCDKernel::setTone(float knob)
{
    if (storeIfChanged(tone, knob)) designTone();
}

void FullwaveOCDKernel::setDrive(float knob)
{
    if (storeIfChanged(drive, knob)) designDrive();
}

void FullwaveOCDKernel::setMode(float value)
{
    const int32_t selected = value == 1.0f ? 1 : 0;
    if (selected == mode) return;
    mode = selected;
    designTone();
}

// The op-amp's non-inverting gain, about 9 with the pot at 0 and 186 at 1 in the midrange.
void FullwaveOCDKernel::designDrive()
{
    if (!driveTaper.built || sampleRate <= 0.0f) return;
    const float c = driveTaper.lookup(drive);
    const float d = 3.2912e-8f * c + 5.92416e-10f;
    TK::bilinearSecondOrder(driveFilter.b, driveFilter.a, 1.0f, 0.06822f * c + 0.00137756f, d, 1.0f,
                            2.2e-4f * c + 1.5356e-4f, d, sampleRate);
}

void FullwaveOCDKernel::designTone()
{
    if (sampleRate <= 0.0f) return;
    const float t = tone;
    const float q1 = mode == 0 ? 4.7e-4f * t + 0.1377f : 4.7e-4f * t + 0.1179f;
    const float q2 = mode == 0 ? 6.251e-5f * t + 1.551e-4f : 5.3204e-5f * t + 6.204e-5f;
    TK::bilinearSecondOrder(toneFilter.b, toneFilter.a, 0.0f, 0.1f, 4.7e-5f * t, 1.0f, q1, q2, sampleRate);
}

bool FullwaveOCDKernel::stateFinite() const
{
    return TK::sectionStatesFinite(inputHighpass, driveFilter, postFilter, toneFilter) &&
           clipper.stateFinite();
}

// Every stage in one pass, each sample through all of them before the next; the clipper's state (the
// diodes' voltage) steps with its port voltage waiting on the last diode current alone.
VANTOR_LATENCY_BOUND void FullwaveOCDKernel::process(const float* in, float* out, int n)
{
    if (n <= 0) return;
    TK::GainStep gainIn{inputGain * inputTrim};
    TK::GainStep gainOut{outputGain * outputTrim * volume};
    RailStep rails;
    const auto reader = clipper.voltageReader();
    TK::GridPortStep diodes{clipper.circuit, reader, clipperRun};
    TK::ShortChainFirstOrderRun highpass(inputHighpass);
    TK::ShortChainBiquadRun gainStage(driveFilter), post(postFilter), toneStage(toneFilter);
    TK::processInSeries(in, out, n, gainIn, highpass, gainStage, rails, diodes, post, rails, toneStage,
                        gainOut);
    highpass.keep(inputHighpass);
    gainStage.keep(driveFilter);
    post.keep(postFilter);
    toneStage.keep(toneFilter);
    diodes.keepIn(clipper.circuit, clipperRun);
    if (!stateFinite()) reset();
}

} // namespace QN::ZRB::FX::VN3
