#include "dsp/effects/drive/BigMuffKernel.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/FourLaneMap.h"
#include "dsp/blocks/filters/SectionCopies.h"
#include "dsp/effects/drive/ChunkPipeline.h"

#include <cmath>

using namespace QN::ZRB::TK;

namespace
{
// The measured stage curve T over [0, 4.5] in steps of 0.05, used as an odd function.
constexpr float stageCurve[] = {
    0.0f,          -0.34699291f,  -0.381071299f, -0.400134087f, -0.413826704f, -0.423929006f, -0.432173699f,
    -0.439177603f, -0.445228189f, -0.450545311f, -0.45528549f,  -0.459559411f, -0.463449001f, -0.46701619f,
    -0.470309287f, -0.47336641f,  -0.476218104f, -0.478889704f, -0.481401712f, -0.483771712f, -0.486014098f,
    -0.488141686f, -0.490165114f, -0.492093712f, -0.493935615f, -0.495697796f, -0.497386694f, -0.499007791f,
    -0.500566125f, -0.502066076f, -0.503511608f, -0.504906297f, -0.506253421f, -0.507555902f, -0.508816421f,
    -0.510037422f, -0.51122117f,  -0.512369573f, -0.513484776f, -0.514568329f, -0.515621781f, -0.516646802f,
    -0.517644703f, -0.518616676f, -0.519563973f, -0.520487785f, -0.521389127f, -0.522268772f, -0.523127973f,
    -0.523967326f, -0.524787605f, -0.525589824f, -0.52637428f,  -0.527142227f, -0.527893722f, -0.52862972f,
    -0.529350519f, -0.530056894f, -0.530749321f, -0.531428099f, -0.532093823f, -0.532746911f, -0.53338778f,
    -0.534016788f, -0.534634411f, -0.535240889f, -0.535836577f, -0.536421776f, -0.53699702f,  -0.537562311f,
    -0.538118005f, -0.53866452f,  -0.539201915f, -0.539730489f, -0.540250719f, -0.540762484f, -0.541266322f,
    -0.541762114f, -0.542250276f, -0.542730987f, -0.543204486f, -0.543670774f, -0.544130325f, -0.544582903f,
    -0.545028985f, -0.545468628f, -0.545902014f, -0.546329081f, -0.546750307f, -0.547165573f, -0.547575176f,
};
constexpr float curveSlopeBelow = -6.939858f; // the curve's initial slope S
constexpr float curveSlopeAbove = -0.008192031f;

// The stage gains, divided by the curve's negative initial slope so that each
// stage's small-signal gain is positive after the curve.
const float inputGain = dbToGain(19.0f) / curveSlopeBelow;
const float stageGain = dbToGain(29.0f) / curveSlopeBelow;
const float bandGain = dbToGain(28.0f) / curveSlopeBelow;

// The odd stage curve: T(x) for x >= 0, -T(-x) below; on a float or four at once.
struct OddCurve
{
    const TransferCurveTable* curve;
    template <typename V> V operator()(V x) const
    {
        const auto negative = x < 0.0f;
        const V t = curve->lookup(negative ? -x : x);
        return negative ? -t : t;
    }
};
} // namespace

void BigMuffKernel::prepare()
{
    curve.setTable(stageCurve, int(std::size(stageCurve)), 0.0f, 4.5f, curveSlopeBelow, curveSlopeAbove);
    markPrepared();
}

void BigMuffKernel::release()
{
    curve.release();
    markReleased();
}

void BigMuffKernel::reset()
{
    inputLowpass.clearState();
    sustainHighpass.clearState();
    stageLowpass.clearState();
    shelf.clearState();
    bandpass.clearState();
    toneFilter.clearState();
}

void BigMuffKernel::setSampleRate(float fs)
{
    sampleRate = fs;
    designOnePoleLowpass(inputLowpass.b, inputLowpass.a, inputGain, 925.0f, fs);
    designOnePoleLowpass(stageLowpass.b, stageLowpass.a, stageGain, 1130.0f, fs);
    designOnePoleHighShelf(shelf.b, shelf.a, 1.0f, -3.5f, 100.0f, fs);
    // A band-pass at 393.7 Hz with Q 0.2386.
    bilinearSecondOrder(bandpass.b, bandpass.a, 0.0f, bandGain * 2473.6926f, 0.0f, 6119155.0f, 10367.256f,
                        1.0f, fs);
    designTone();
    designSustain();
}

// The input filters, the band-pass and the tone filter run as a pipeline over chunks of the block, so that
// their recursions overlap; the curves run between the passes on a chunk four samples at a time.
VANTOR_UNFUSED_SIMD_KERNEL void BigMuffKernel::process(const float* in, float* out, int n)
{
    const OddCurve stage{&curve};
    const float level = volume * outputGain;
    onSectionCopies(
        [&](FirstOrderSection& lowpass, FirstOrderSection& highpass, FirstOrderSection& stageLow,
            FirstOrderSection& lift, BiquadSection& band, ThirdOrderSection& toneSection)
        {
            QN::ZRB::FX::VN3::runChunkPipeline<3, 16>(
                n,
                [&](auto s, int i)
                {
                    if constexpr (s == 0)
                        out[i] = lift.tick(stageLow.tick(highpass.tick(lowpass.tick(in[i]))));
                    else if constexpr (s == 1)
                        out[i] = band.tick(out[i]);
                    else
                        out[i] = toneSection.tick(out[i]) * level;
                },
                [&](auto s, int start, int length)
                {
                    if constexpr (s < 2) mapFourAtATime(out + start, length, stage);
                });
        },
        inputLowpass, sustainHighpass, stageLowpass, shelf, bandpass, toneFilter);
}

void BigMuffKernel::setSustain(float x)
{
    if (storeIfChanged(sustain, x)) designSustain();
}

void BigMuffKernel::setTone(float x)
{
    if (storeIfChanged(tone, x)) designTone();
}

void BigMuffKernel::setVolume(float x)
{
    volume = x;
}

// The gain follows the knob's log taper; the corner stays at 90 Hz up to 0.9, then rises to 210 Hz.
void BigMuffKernel::designSustain()
{
    const float gain = std::pow(sustain, 3.321928f) * dbToGain(sustainTrimDb);
    const float hz = sustain < 0.9f ? 90.0f : 90.0f + 1200.0f * (sustain - 0.9f);
    designOnePoleHighpass(sustainHighpass.b, sustainHighpass.a, gain, hz, sampleRate);
}

// The tone network's analog prototype in ascending powers of s, designed in double precision.
void BigMuffKernel::designTone()
{
    const double x = 1.0 - double(tone);
    double b[4], a[3];
    bilinearThirdOrderD(b, a, 0.0, -1.287e11 - 5.85e11 * x, -71557200.0, -20077.2 * (1.0 - x), 3.0443328e13,
                        -1.89089e11 * x * x + 2.2123414e11 * x + 2.864494e11,
                        -90384544.0 * x * x + 80650240.0 * x + 97606432.0,
                        -6489.5347 * x * x + 6489.5347 * x + 4632.4795, sampleRate);
    toneFilter.setCoefficientValues(b[0], b[1], b[2], b[3], a[0], a[1], a[2]);
}

