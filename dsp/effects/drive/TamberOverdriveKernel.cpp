#include "dsp/effects/drive/TamberOverdriveKernel.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/AnalogPrototype.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/filters/SectionCopies.h"

#include <array>
#include <cmath>
#include <numbers>

using namespace QN::ZRB::TK;
using QN::ZRB::FX::VN3::CurveAnchor;

namespace
{
constexpr float log2Of10 = 3.321928f;
constexpr float inputGain = 10.0f; // +20 dB
const float outputGain = dbToGain(-7.0f);
constexpr AnalogPrototype<1> postShelfPrototype{{2495.7874f, 1.0f}, {448.95996f, 1.0f}};
constexpr float toneCentreHz = 1006.988f;

// The clipping curve: 1001 entries over [-0.1, 0.1], flat beyond +-0.0892, steep at the origin.
constexpr int curveSize = 1001;
constexpr double curveMin = -0.1, curveMax = 0.1;
constexpr double plateauEdge = 0.0892;
constexpr double originSlope = 96.0;
constexpr double innerEdge = 0.01; // the listed points next to the origin
constexpr double lowPlateau = -0.52438128, highPlateau = 0.318053395;
// Every 50th entry, with the plateaus' inner ends.
constexpr CurveAnchor listed[] = {
    {-0.1, lowPlateau},         {-0.09, lowPlateau},   {-plateauEdge, lowPlateau}, {-0.08, -0.489804506},
    {-0.07, -0.450689286},      {-0.06, -0.409977615}, {-0.05, -0.367199004},      {-0.04, -0.321628511},
    {-0.03, -0.272040486},      {-0.02, -0.216033697}, {-0.01, -0.147378802},      {0.0, 0.0},
    {0.01, 0.1246517},          {0.02, 0.170473203},   {0.03, 0.203539804},        {0.04, 0.230081007},
    {0.05, 0.252497286},        {0.06, 0.272014499},   {0.07, 0.289356798},        {0.08, 0.304994404},
    {plateauEdge, highPlateau}, {0.09, highPlateau},   {0.1, highPlateau},
};
constexpr int originAnchor = 11;

// a tanh(x / b) + c x: the curve between the origin and its neighbouring listed points.
struct OriginLaw
{
    double a = 0.0, b = 1.0, c = 0.0;

    double operator()(double x) const { return a * std::tanh(x / b) + c * x; }
};

// The law through the origin with slope s0 that meets (h, y), h > 0, with slope d (d < y / h < s0):
// with r = h / b, d = (s0 - c) sech^2 r + c fixes c, and the value at h fixes r by bisection.
OriginLaw fitOriginLaw(double s0, double h, double y, double d)
{
    const auto lawFor = [&](double r)
    {
        const double t = std::tanh(r), sech2 = 1.0 - t * t;
        const double c = (d - s0 * sech2) / (1.0 - sech2);
        const double b = h / r;
        return OriginLaw{(s0 - c) * b, b, c};
    };
    double lo = 1e-3, hi = 50.0;
    for (int k = 0; k < 100; ++k)
    {
        const double mid = 0.5 * (lo + hi);
        (lawFor(mid)(h) > y ? lo : hi) = mid;
    }
    return lawFor(0.5 * (lo + hi));
}

// The slope the shape-preserving cubic takes at an interior anchor between two equal steps.
double slopeAt(int i)
{
    const double left = (listed[i].y - listed[i - 1].y) / (listed[i].x - listed[i - 1].x);
    const double right = (listed[i + 1].y - listed[i].y) / (listed[i + 1].x - listed[i].x);
    return 2.0 / (1.0 / left + 1.0 / right);
}

// The shape-preserving cubic through the listed points, with a law of its own between +-0.01, where
// the cubic could not reach the slope of the origin without overshooting.
std::array<float, curveSize> buildCurve()
{
    const auto xs = QN::ZRB::FX::VN3::uniformGrid(curveMin, curveMax, curveSize);
    const auto outer = QN::ZRB::FX::VN3::monotoneCubic(listed, xs);
    const OriginLaw right =
        fitOriginLaw(originSlope, innerEdge, listed[originAnchor + 1].y, slopeAt(originAnchor + 1));
    const OriginLaw left =
        fitOriginLaw(originSlope, innerEdge, -listed[originAnchor - 1].y, slopeAt(originAnchor - 1));
    std::array<float, curveSize> table{};
    for (size_t i = 0; i < table.size(); ++i)
    {
        const double x = xs[i];
        const bool inner = std::fabs(x) < innerEdge - 1e-12;
        table[i] = float(!inner ? outer[i] : x >= 0.0 ? right(x) : left(x));
    }
    return table;
}

const std::array<float, curveSize>& curveTable()
{
    static const std::array<float, curveSize> table = buildCurve();
    return table;
}
} // namespace

void TamberOverdriveKernel::prepare()
{
    curve.setTable(curveTable().data(), curveSize, float(curveMin), float(curveMax), 0.0f, 0.0f);
    markPrepared();
}

void TamberOverdriveKernel::release()
{
    curve.release();
    markReleased();
}

void TamberOverdriveKernel::reset()
{
    for (FirstOrderSection* section :
         {&inputHighpass, &postLowpass, &postHighpass, &postShelf, &finalLowpass, &toneShelf})
        section->clearState();
}

void TamberOverdriveKernel::setSampleRate(float hz)
{
    sampleRate = hz;
    float b[2], a[1];
    designOnePoleHighpass(b, a, 1.0f, 356.92f, hz);
    inputHighpass.setCoefficients(b, a);
    designOnePoleLowpass(b, a, 1.0f, prewarpFrequency(2984.889f, hz), hz);
    postLowpass.setCoefficients(b, a);
    designOnePoleHighpass(b, a, 1.0f, prewarpFrequency(105.9f, hz), hz);
    postHighpass.setCoefficients(b, a);
    postShelfPrototype.designInto(postShelf, hz);
    designOnePoleLowpass(b, a, 1.0f, prewarpFrequency(3000.0f, hz), hz);
    finalLowpass.setCoefficients(b, a);
    designToneShelf();
}

void TamberOverdriveKernel::setCrunch(float x)
{
    crunch = std::pow(x, log2Of10);
}

void TamberOverdriveKernel::setLevel(float x)
{
    level = std::pow(x, log2Of10);
}

void TamberOverdriveKernel::setTone(float x)
{
    tone = x;
    designToneShelf();
}

// g (s + w2) / (s + w1): unity at DC, g above, centred on 1007 Hz.
void TamberOverdriveKernel::designToneShelf()
{
    const float dB = 20.05f * (2.0f * (0.44f * tone + 0.44f) - 1.0f);
    const float centre = 2.0f * std::numbers::pi_v<float> * toneCentreHz;
    const float spread = std::pow(10.0f, dB / 40.0f);
    const float g = dbToGain(dB);
    const AnalogPrototype<1> shelf{{g * centre / spread, g}, {centre * spread, 1.0f}};
    shelf.designInto(toneShelf, sampleRate);
}

VANTOR_LATENCY_BOUND void TamberOverdriveKernel::process(const float* in, float* out, int n)
{
    const float drive = inputGain * driveTrim * (0.07f + 0.93f * crunch);
    const float gain = levelTrim * level * outputGain;
    onSectionCopies(
        [&](FirstOrderSection& highpass, FirstOrderSection& low, FirstOrderSection& high,
            FirstOrderSection& shelf, FirstOrderSection& finalLow, FirstOrderSection& toneStage)
        {
            for (int i = 0; i < n; ++i)
            {
                const float clipped = curve.lookup(highpass.tick(in[i] * drive));
                out[i] = toneStage.tick(finalLow.tick(shelf.tick(high.tick(low.tick(clipped))))) * gain;
            }
        },
        inputHighpass, postLowpass, postHighpass, postShelf, finalLowpass, toneShelf);
}
