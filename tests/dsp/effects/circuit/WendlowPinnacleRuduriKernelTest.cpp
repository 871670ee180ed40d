// The high-gain pedal: its curves pass their telling values, its tone network matches an
// independent solve of the circuit, Gain adds harmonics, Volume and the clip bound the output, and
// a non-finite setting never reaches the filters' states.
#include "dsp/effects/circuit/WendlowPinnacleRuduriKernel.h"
#include "dsp/effects/circuit/WendlowPinnacleToneStack.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace
{
// Most tests build a Pedal at this rate and run signals through it; the tone-stack helpers
// discretise a bare filter at the same rate and compare it with a nodal solve. The last test sets
// rates of its own and checks the kernel against a second chain assembled from the kernel's
// designs. filterResponse turns hertz into phase with fs, so a filter handed to it has to be
// discretised at fs.
constexpr float fs = 48000.0f;
using Network = WendlowPinnacleToneStack;
using Complex = std::complex<double>;

// A kernel ready to play. Preparation comes before the settings, and the reset comes last so that
// each test starts from cleared states with its settings already in place. Mode and Boost are on
// unless a test turns them off.
struct Pedal
{
    WendlowPinnacleRuduriKernel kernel;

    explicit Pedal(float gain = 0.757f, float volume = 0.7f, float mode = 1.0f, float boost = 1.0f)
    {
        EffectTest::prepareKernel(kernel, fs);
        kernel.setGain(gain);
        kernel.setVolume(volume);
        kernel.setTone(0.625f);
        kernel.setContour(0.0625f);
        kernel.setMode(mode);
        kernel.setBoostActive(boost);
        kernel.reset();
    }
};

// The voltage at the output node for 1 V behind the source resistance at `hz`, by complex nodal
// analysis: every branch stamps its admittance.
Complex circuitResponse(double hz, double t, double k, bool mode)
{
    constexpr int count = Network::nodes;
    // One row per node except ground, whose voltage is zero by definition, so node p sits at index
    // p - 1. The extra last column holds the currents fed into the nodes.
    std::array<std::array<Complex, count + 1>, count> m{};
    const auto stamp = [&m](int from, int to, Complex y)
    {
        // Each branch is stamped once from either end. Between nodes 1 and 2 it adds y to both
        // diagonals and subtracts it from both cross terms; from node 2 to ground it adds y to
        // m[1][1] and nothing else.
        for (const auto& [p, q] : {std::pair{from, to}, std::pair{to, from}})
        {
            if (p == Network::ground) continue;
            m[size_t(p - 1)][size_t(p - 1)] += y;
            if (q != Network::ground) m[size_t(p - 1)][size_t(q - 1)] -= y;
        }
    };
    // The Laplace variable on the imaginary axis, which makes a capacitor's admittance s * C. Tone
    // and Contour enter through the resistors alone, and Mode through the choice of capacitor
    // list.
    const Complex s(0.0, 2.0 * std::numbers::pi * hz);
    for (const Network::Branch& r : Network::resistors(t, k))
        stamp(r.from, r.to, 1.0 / r.value);
    const auto stampCapacitors = [&](const auto& capacitors)
    {
        for (const Network::Branch& c : capacitors)
            stamp(c.from, c.to, s * c.value);
    };
    if (mode)
        stampCapacitors(Network::capacitorsWithMode);
    else
        stampCapacitors(Network::capacitors);
    stamp(Network::source, Network::ground, 1.0 / Network::sourceResistance);
    // The 1 V source behind its resistance is replaced by its Norton equivalent: a current of 1 /
    // R into the source node, with the same R stamped to ground just above. This keeps the system
    // to plain node voltages.
    m[Network::source - 1][count] = 1.0 / Network::sourceResistance;
    // Gauss-Jordan elimination: every column is cleared above and below its pivot, so no back
    // substitution is needed afterwards.
    for (int p = 0; p < count; ++p)
    {
        // Partial pivoting takes the largest remaining entry of the column, as a small or zero
        // diagonal would ruin the division below. Swapping whole rows carries the current column
        // along.
        int pivot = p;
        for (int r = p + 1; r < count; ++r)
            if (std::abs(m[size_t(r)][size_t(p)]) > std::abs(m[size_t(pivot)][size_t(p)])) pivot = r;
        std::swap(m[size_t(p)], m[size_t(pivot)]);
        for (int r = 0; r < count; ++r)
        {
            if (r == p) continue;
            const Complex f = m[size_t(r)][size_t(p)] / m[size_t(p)][size_t(p)];
            // Starting at column p is enough, since the pivot row already holds zeros to its left.
            // The factor f is taken beforehand because the first step overwrites the entry it was
            // computed from.
            for (int c = p; c <= count; ++c)
                m[size_t(r)][size_t(c)] -= f * m[size_t(p)][size_t(c)];
        }
    }
    // The output row now has a single unknown left, so its voltage is the right-hand side over the
    // diagonal.
    return m[Network::output - 1][count] / m[Network::output - 1][Network::output - 1];
}

// The response of a discretised tone stack at `hz`, from its impulse response.
template <typename Filter> Complex filterResponse(Filter& filter, double hz)
{
    // 32768 samples, about 0.68 s at 48 kHz. The response must have died away by then, or the sum
    // below would miss its tail.
    std::vector<float> h(1 << 15, 0.0f);
    h[0] = 1.0f;
    // Callers reuse one filter for several frequencies and settings; a state left from the
    // previous run would add its own decay to the impulse response.
    filter.resetState();
    filter.process(h.data(), h.data(), int(h.size()));
    // A Fourier sum at one frequency, kept in double so that rounding over the many terms stays
    // far below the tolerances of the comparisons.
    Complex sum = 0.0;
    for (size_t n = 0; n < h.size(); ++n)
        sum += double(h[n]) * std::polar(1.0, -2.0 * std::numbers::pi * hz * double(n) / fs);
    return sum;
}

// Memory first, then the analogue circuit for t and k, then its conversion to the sample rate. The
// same reference comes back so that the call can be nested, which needs a filter that outlives the
// expression.
template <typename Filter> Filter& discretised(Filter& filter, double t, double k)
{
    filter.allocate();
    Network::write(filter, t, k);
    EXPECT_TRUE(filter.discretize(fs));
    return filter;
}

// Mode picks the filter type as well as the circuit: seven states with it, six without.
double levelDb(bool mode, double t, double k, double hz)
{
    if (mode)
    {
        QN::ZRB::TK::StateSpaceFilter7d f;
        return 20.0 * std::log10(std::abs(filterResponse(discretised(f, t, k), hz)));
    }
    QN::ZRB::TK::StateSpaceFilter6d f;
    return 20.0 * std::log10(std::abs(filterResponse(discretised(f, t, k), hz)));
}
} // namespace

TEST(WendlowPinnacleRuduriKernel, TheStageCurvesPassTheirTellingValuesAndFallMonotonically)
{
    struct Telling
    {
        float x, y;
    };
    // The entries are evenly spaced. Here 0 V lies at entry 600 and -1.1067 at entry 0, a step of
    // about 0.0018445, so entry 1600 falls at 1000 * 0.0018445 = 1.8445.
    const Telling stage[] = {{-1.1067f, 0.8207f},   {-0.7378f, 0.693664f}, {-0.3689f, 0.360767f},
                             {-0.1844f, 0.182637f}, {0.0f, 0.0f},          {0.1844f, -0.18591f},
                             {0.3689f, -0.374052f}, {0.7378f, -0.748143f}, {1.1067f, -0.978675f},
                             {1.4756f, -0.997089f}, {1.8445f, -1.0f}};
    // This curve steps by 0.001 from -0.601: entry 601 is 0 V, and entry 1435 is -0.601 + 1.435 =
    // 0.834, the last abscissa.
    const Telling final[] = {{-0.601f, 4.995546f}, {-0.501f, 4.722914f}, {-0.301f, 3.249155f},
                             {-0.101f, 1.178716f}, {-0.001f, 0.012011f}, {0.0f, 0.0f},
                             {0.099f, -1.218417f}, {0.199f, -2.501181f}, {0.399f, -3.387733f},
                             {0.599f, -3.457935f}, {0.834f, -3.493519f}};
    // The printed abscissas are rounded to 4 digits: the stage curve's lie up to 5e-5 off its
    // entries (0, 200, 400, 500, 600, 700, 800, 1000, ...), where the values hold exactly.
    Pedal pedal;
    const int stageEntries[] = {0, 200, 400, 500, 600, 700, 800, 1000, 1200, 1400, 1600};
    const int finalEntries[] = {0, 100, 300, 500, 600, 601, 700, 800, 1000, 1200, 1435};
    for (size_t i = 0; i < std::size(stage); ++i)
    {
        EXPECT_FLOAT_EQ(pedal.kernel.stageCurve.table[size_t(stageEntries[i])], stage[i].y) << stage[i].x;
        // The lookup gets a looser bound than the table entry: the curve's slope is about -1
        // around zero, so an abscissa 5e-5 off moves the value by about as much.
        EXPECT_NEAR(pedal.kernel.stageCurve.lookup(stage[i].x), stage[i].y, 1e-4f)
            << "stage curve at " << stage[i].x;
    }
    for (size_t i = 0; i < std::size(final); ++i)
    {
        EXPECT_FLOAT_EQ(pedal.kernel.finalStageCurve.table[size_t(finalEntries[i])], final[i].y)
            << final[i].x;
        EXPECT_NEAR(pedal.kernel.finalStageCurve.lookup(final[i].x), final[i].y, 1e-4f)
            << "final curve at " << final[i].x;
    }
    // Read backwards, a falling curve is sorted upwards. Equal neighbours pass, so flat stretches
    // are allowed.
    for (const auto values : {WendlowPinnacleRuduriKernel::stageCurveValues(),
                              WendlowPinnacleRuduriKernel::finalStageCurveValues()})
        EXPECT_TRUE(std::is_sorted(values.rbegin(), values.rend())) << "an inverting curve never rises";
    // Beyond the ends: flat, and the final curve's small slope above.
    EXPECT_EQ(pedal.kernel.stageCurve.lookup(-5.0f), pedal.kernel.stageCurve.lookup(-1.106696f));
    EXPECT_EQ(pedal.kernel.stageCurve.lookup(5.0f), pedal.kernel.stageCurve.lookup(1.844493f));
    // 1.834 lies exactly 1 past the last abscissa, so the term taken off the end value is the
    // slope per unit of input.
    EXPECT_NEAR(pedal.kernel.finalStageCurve.lookup(1.834f), -3.493519f - 0.0025034272f, 1e-5f);
}

TEST(WendlowPinnacleRuduriKernel, TheFittedToneNetworkGivesTheReferenceDenominators)
{
    // With Mode off the wiper's three resistances meet at a node without a capacitor: their pairwise
    // sum is the six-state denominator; the pot's treble side is the seven-state one.
    const double rt = Network::tonePot;
    for (const double t : {0.001, 0.25, 0.5, 0.75, 0.999})
    {
        // ra and rb are the two sides of the pot as seen from the wiper, rb including the series
        // resistor; their sum does not depend on t.
        const double ra = t * rt, rb = Network::toneSeries + (1.0 - t) * rt, rc = Network::wiperResistor;
        const double g6 = 0.316227766 + 3.16227766 * t - 2.807582008 * t * t;
        const double g7 = 0.9422501719 * t - 1.061289273;
        // Dividing by the reference makes the tolerance relative. At t = 0 the side ra vanishes,
        // and together with the next check this ties wiperResistor to 0.1 and toneSeries to about
        // 0.1263 of tonePot.
        EXPECT_NEAR((ra * rb + ra * rc + rb * rc) * 2.807582008 / (rt * rt) / g6, 1.0, 1e-8) << t;
        EXPECT_NEAR(-rb * 0.9422501719 / rt / g7, 1.0, 1e-8) << t;
    }
}

TEST(WendlowPinnacleRuduriKernel, TheToneStackMatchesANodalSolveOfItsCircuit)
{
    // The trapezoidal rule maps the analogue response at the prewarped frequency onto the digital one.
    for (const bool mode : {false, true})
        for (const double t : {0.001, 0.4, 0.999})
            for (const double k : {0.0, 0.6, 0.999})
            {
                QN::ZRB::TK::StateSpaceFilter6d f6;
                QN::ZRB::TK::StateSpaceFilter7d f7;
                for (const double hz : {40.0, 300.0, 1500.0, 6000.0, 15000.0})
                {
                    // The analogue frequency that lands on hz after the trapezoidal rule: 15000 Hz
                    // needs about 22867 Hz in the circuit, while 40 Hz hardly moves. Solving the
                    // circuit at hz itself would show a false mismatch near the top.
                    const double analogue = std::tan(std::numbers::pi * hz / fs) * fs / std::numbers::pi;
                    const Complex expected = circuitResponse(analogue, t, k, mode);
                    const Complex got = mode ? filterResponse(discretised(f7, t, k), hz)
                                             : filterResponse(discretised(f6, t, k), hz);
                    // The difference is complex, so a phase error fails as well as a level error.
                    // The small absolute term keeps the bound usable where the response nearly
                    // vanishes.
                    EXPECT_LT(std::abs(got - expected), 1e-4 * std::abs(expected) + 1e-7)
                        << "mode " << mode << ", tone " << t << ", contour " << k << ", " << hz << " Hz";
                }
            }
}

TEST(WendlowPinnacleRuduriKernel, ToneBrightensContourCutsTheUpperMidsAndModeRoundsTheTop)
{
    for (const bool mode : {false, true})
    {
        // Measuring 3 kHz against 100 Hz cancels any change in overall level, leaving the balance
        // between treble and bass.
        const auto tilt = [mode](double t)
        { return levelDb(mode, t, 0.4, 3000.0) - levelDb(mode, t, 0.4, 100.0); };
        EXPECT_GT(tilt(0.5), tilt(0.1) + 6.0) << "mode " << mode;
        EXPECT_GT(tilt(0.9), tilt(0.5) + 6.0) << "mode " << mode;
        const auto mids = [mode](double k)
        { return levelDb(mode, 0.6, k, 2000.0) - levelDb(mode, 0.6, k, 100.0); };
        EXPECT_LT(mids(0.999), mids(0.4) - 6.0) << "mode " << mode;
    }
    EXPECT_LT(levelDb(true, 0.6, 0.4, 10000.0), levelDb(false, 0.6, 0.4, 10000.0) - 3.0);
    EXPECT_NEAR(levelDb(true, 0.6, 0.4, 100.0), levelDb(false, 0.6, 0.4, 100.0), 0.5);
}

TEST(WendlowPinnacleRuduriKernel, TheGainSectionsFollowTheirRootsAndTheirBranches)
{
    // An independent reading of the two Gain sections: the roots in double by the plain formulas.
    for (const float gain : {0.3f, 0.5f, 0.757f, 0.9f, 0.99f})
    {
        Pedal pedal(gain);
        // The exponent is log2(10), so a gain of 0.5 gives a = 0.1. The cap keeps 1 - a above
        // zero; at a = 1 both c and f would be 0 and the roots below would divide by zero.
        const double a = std::min(std::pow(double(gain), 3.321928), 0.99);
        const double b = 0.0002959 - 0.000075 * a, c = 0.0000000165675 * (1 - a);
        const double e = 0.00015020618 + 0.0000023195876 * a - 0.000038659793 * a * a;
        const double f = 0.000000008539948 * (a - a * a);
        const double q = std::sqrt(b * b - 4 * c), r = std::sqrt(e * e - 4 * f);
        const double z = (-b - q) / (2 * c), p = (-e - r) / (2 * f), w = 125663.71;
        // The list of gains visits both branches: 0.3, 0.5 and 0.99 give a of about 0.018, 0.1 and
        // 0.967, outside the range, while 0.757 and 0.9 give about 0.40 and 0.70, inside it.
        const bool rootForm = a > 0.15649858 && a < 0.8786296;
        float b1[2], a1[1], b2[2], a2[1];
        QN::ZRB::TK::bilinearFirstOrder(b1, a1, float((b - q) / (2 * c)), 1.0f, float((e - r) / (2 * f)),
                                        1.0f, fs);
        if (rootForm)
            QN::ZRB::TK::bilinearFirstOrder(b2, a2, float(-z), 1.0f, float(-p), 1.0f, fs);
        else
            QN::ZRB::TK::bilinearFirstOrder(b2, a2, float(z * w / p), float(w / p), float(w), 1.0f, fs);
        const auto& s1 = pedal.kernel.gainSection1;
        const auto& s2 = pedal.kernel.gainSection2;
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_NEAR(s1.b[i], b1[i], 1e-4 * std::fabs(b1[i]) + 1e-7) << "gain " << gain;
            EXPECT_NEAR(s2.b[i], b2[i], 1e-4 * std::fabs(b2[i]) + 1e-7) << "gain " << gain;
        }
        EXPECT_NEAR(s1.a[0], a1[0], 1e-4) << "gain " << gain;
        EXPECT_NEAR(s2.a[0], a2[0], 1e-4) << "gain " << gain;
    }
}

TEST(WendlowPinnacleRuduriKernel, GainAddsHarmonicsThatGrowWithIt)
{
    const auto x = EffectTest::sine(440.0f, 0.1f, 9600, fs);
    std::vector<double> ratios;
    for (const float gain : {0.2f, 0.3f, 0.4f, 0.5f, 0.8f})
    {
        // Boost is off so that Gain alone sets how hard the curves are driven.
        Pedal pedal(gain, 0.7f, 1.0f, 0.0f);
        ratios.push_back(EffectTest::harmonicRatio(EffectTest::run(pedal.kernel, x), 440.0f, fs, 4800));
    }
    EXPECT_TRUE(EffectTest::growsBy(ratios, 1.1));
    EXPECT_GT(ratios.back(), 0.5);
    // The boost drives the first two stages harder.
    Pedal plain(0.4f, 0.7f, 1.0f, 0.0f), boosted(0.4f, 0.7f, 1.0f, 1.0f);
    EXPECT_GT(EffectTest::harmonicRatio(EffectTest::run(boosted.kernel, x), 440.0f, fs, 4800),
              1.5 * EffectTest::harmonicRatio(EffectTest::run(plain.kernel, x), 440.0f, fs, 4800));
}

TEST(WendlowPinnacleRuduriKernel, GainZeroAndVolumeZeroSilenceItAndTheClipBoundsIt)
{
    // Gain 0 leaves only the stage curves' rounding at 0 (below -120 dB).
    const auto hot = EffectTest::sine(220.0f, 4.0f, 4800, fs);
    struct Case
    {
        float gain, volume, peakAtMost, peakAtLeast;
    };
    // Volume acts after the clip, so halving it halves the ceiling from 0.7943282 to 0.3971641.
    // The lower limits on the loud cases keep a silent kernel from passing.
    for (const Case c : {Case{0.0f, 1.0f, 1e-6f, 0.0f}, Case{0.757f, 0.0f, 0.0f, 0.0f},
                         Case{0.99f, 1.0f, 0.7943282f, 0.5f}, Case{0.99f, 0.5f, 0.3971641f, 0.25f}})
    {
        Pedal pedal(c.gain, c.volume);
        const auto y = EffectTest::run(pedal.kernel, hot);
        float peak = 0.0f;
        for (float v : y)
            peak = std::max(peak, std::fabs(v));
        EXPECT_LE(peak, c.peakAtMost * 1.000001f) << "gain " << c.gain << ", volume " << c.volume;
        EXPECT_GE(peak, c.peakAtLeast) << "gain " << c.gain << ", volume " << c.volume;
    }
}

TEST(WendlowPinnacleRuduriKernel, TheStoredRateChangesNothingAndAPrepareAfterReleaseRebuildsTheToneStack)
{
    const auto x = EffectTest::sine(330.0f, 0.3f, 2048, fs);
    Pedal reference;
    const auto expected = EffectTest::run(reference.kernel, x);

    Pedal again;
    EffectTest::run(again.kernel, x);
    // The pedal's default Mode is on, so the seven-state run is the one that has just played and
    // has a state worth comparing.
    const auto state = again.kernel.toneRun7.state();
    again.kernel.setSampleRate(fs);
    EXPECT_EQ(again.kernel.toneRun7.state(), state);

    // The release frees the tone stacks; the rate stays, so the next setSampleRate skips its work.
    again.kernel.release();
    again.kernel.prepare();
    again.kernel.setSampleRate(fs);
    again.kernel.reset();
    // Equality is exact: the rebuilt tone stack must have the same coefficients as before the
    // release, and no state may survive from the earlier run.
    EXPECT_EQ(EffectTest::run(again.kernel, x), expected);
}

TEST(WendlowPinnacleRuduriKernel, ANonFiniteToneLeavesNoNonFiniteStateBehind)
{
    const auto x = EffectTest::sine(330.0f, 0.3f, 2048, fs);
    // Each Mode has its own tone stack, so both need the check.
    for (const float mode : {0.0f, 1.0f})
    {
        Pedal reference(0.757f, 0.7f, mode);
        const auto expected = EffectTest::run(reference.kernel, x);
        Pedal pedal(0.757f, 0.7f, mode);
        for (const float bad : {NAN, INFINITY})
        {
            pedal.kernel.setTone(bad);
            for (float v : EffectTest::run(pedal.kernel, x))
                ASSERT_TRUE(std::isfinite(v)) << "tone " << bad;
            // Tone still holds the bad value here, so this run meets both bad settings at once.
            // Contour is put back afterwards, which lets the next pass begin with Tone alone.
            pedal.kernel.setContour(bad);
            for (float v : EffectTest::run(pedal.kernel, x))
                ASSERT_TRUE(std::isfinite(v)) << "contour " << bad;
            pedal.kernel.setContour(0.0625f);
        }
        pedal.kernel.setTone(0.625f);
        // With finite settings and cleared states the pedal must match one that never saw a bad
        // value. A NaN left in a coefficient or state would keep feeding itself and show up here.
        pedal.kernel.reset();
        const auto y = EffectTest::run(pedal.kernel, x);
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_NEAR(y[i], expected[i], 1e-6f) << "mode " << mode << ", sample " << i;
    }
}

namespace
{
// The pedal's chain run sample by sample through the kernel's own designs: its sections (copies with
// states of their own, which take the kernel's coefficients after every change) and its tone stacks
// (whose states the kernel leaves alone).
struct SampleBySample
{
    using Kernel = WendlowPinnacleRuduriKernel;
    // Pointers to members let one loop address the same section in the playing kernel and in the
    // copies.
    QN::ZRB::TK::BiquadSection Kernel::*const biquads[4] = {
        &Kernel::inputPeak, &Kernel::outputPeak, &Kernel::outputLowShelf, &Kernel::outputHighShelf};
    QN::ZRB::TK::FirstOrderSection Kernel::*const firstOrders[10] = {
        &Kernel::inputLowShelf,   &Kernel::inputHighShelf, &Kernel::stage1HighShelf, &Kernel::stage2HighShelf,
        &Kernel::stage2LowShelf,  &Kernel::gainSection1,   &Kernel::gainSection2,    &Kernel::stage3Highpass,
        &Kernel::stage3HighShelf, &Kernel::toneInputShelf};
    Kernel copies; // holds the section copies only

    // Must run after every setter call on the kernel, or the copies keep filtering with the old
    // design. It passes on coefficients alone, so the copies' states carry across a change as they
    // should.
    void follow(const Kernel& k)
    {
        for (auto member : biquads)
            (copies.*member).setCoefficients(((&k)->*member).b, ((&k)->*member).a);
        for (auto member : firstOrders)
            (copies.*member).setCoefficients(((&k)->*member).b, ((&k)->*member).a);
    }

    void process(Kernel& k, float* x, int n)
    {
        Kernel& c = copies;
        for (int i = 0; i < n; ++i)
            x[i] *= k.inputAttenuation;
        const float plain = QN::ZRB::TK::dbToGain(12.0f);
        const float boost1 = k.boostActive ? QN::ZRB::TK::dbToGain(17.0f) : plain;
        const float boost2 = k.boostActive ? QN::ZRB::TK::dbToGain(18.0f) : plain;
        // Boost raises the drive into the first curve from 12 to 17 dB and into the second from 12
        // to 18 dB. The third curve takes its input unscaled.
        QN::ZRB::TK::ScaledCurveStep first{boost1, &k.stageCurve}, second{boost2, &k.stageCurve},
            third{1.0f, &k.finalStageCurve};
        QN::ZRB::TK::processInSeries(x, x, n, c.inputPeak, c.inputLowShelf, c.inputHighShelf, first,
                                     c.stage1HighShelf, c.gainSection1, c.gainSection2, c.stage2HighShelf,
                                     c.stage2LowShelf, second, c.stage3Highpass, c.stage3HighShelf, third,
                                     c.toneInputShelf);
        // Only the selected stack advances; the other keeps its state until Mode switches back.
        // These stacks belong to k, which is why k cannot be const.
        if (k.mode == 1)
            k.toneStack7.process(x, x, n);
        else
            k.toneStack6.process(x, x, n);
        QN::ZRB::TK::processInSeries(x, x, n, c.outputPeak, c.outputLowShelf, c.outputHighShelf);
        // Dividing by clipLevel brings the clipped wave to a peak of 1, so the output can never
        // exceed outputTrim * volume whatever the clip level is.
        const float level = k.outputTrim * k.volume / Kernel::clipLevel;
        for (int i = 0; i < n; ++i)
            x[i] = std::clamp(x[i] * k.outputScale, -Kernel::clipLevel, Kernel::clipLevel) * level;
    }
};
} // namespace

TEST(WendlowPinnacleRuduriKernel, TheChunkedRunsFollowTheSectionsSampleBySampleThroughEveryChange)
{
    // A level sweep from -60 dB to full level of a chord, in uneven blocks; halfway every knob moves to
    // the case's second setting (Mode switches, whose tone stacks keep their own states). Every window
    // stays 60 dB below the signal: the differences are rounding, which a wrong state carried over a
    // change, a lost chunk or a wrong design would far exceed.
    struct Setting
    {
        float gain, tone, contour, mode, boost;
    };
    struct Case
    {
        float rate;
        Setting from, to;
    };
    // The first three cases move every knob or nearly so, across three rates; the last changes
    // Mode and Boost alone.
    const Case cases[] = {
        {48000.0f, {0.757f, 0.625f, 0.0625f, 1.0f, 1.0f}, {0.99f, 0.0f, 1.0f, 0.0f, 0.0f}},
        {44100.0f, {0.99f, 1.0f, 0.0f, 0.0f, 1.0f}, {0.1f, 0.5f, 0.5f, 1.0f, 1.0f}},
        {96000.0f, {0.05f, 0.0f, 1.0f, 1.0f, 0.0f}, {0.85f, 1.0f, 0.0f, 0.0f, 1.0f}},
        {48000.0f, {0.5f, 0.3f, 0.7f, 0.0f, 0.0f}, {0.5f, 0.3f, 0.7f, 1.0f, 1.0f}},
    };
    // The seven sizes add up to 350 and include a single sample, so block edges drift against any
    // fixed chunk length inside the kernel.
    const int frames = 24000, blocks[] = {37, 64, 5, 128, 16, 1, 99};
    for (const Case& c : cases)
    {
        std::vector<float> x(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i)
        {
            const double t = double(i) / c.rate, level = std::pow(10.0, -3.0 + 3.0 * i / frames);
            x[size_t(i)] = float(level * (std::sin(2 * std::numbers::pi * 196.0 * t) +
                                          0.5 * std::sin(2 * std::numbers::pi * 294.0 * t)));
        }
        WendlowPinnacleRuduriKernel kernel;
        SampleBySample reference;
        EffectTest::prepareKernel(kernel, c.rate);
        const auto apply = [&](const Setting& s)
        {
            kernel.setGain(s.gain);
            kernel.setTone(s.tone);
            kernel.setContour(s.contour);
            kernel.setMode(s.mode);
            kernel.setBoostActive(s.boost);
            reference.follow(kernel);
        };
        apply(c.from);
        // The only reset. The second settings are applied without one, so states have to carry
        // over the change in both chains.
        kernel.reset();
        std::vector<float> y(x.size()), expected = x;
        bool moved = false;
        for (int pos = 0, b = 0; pos < frames; ++b)
        {
            // The change waits for a block edge: 34 rounds of 350 samples reach 11900, then 37 and
            // 64 more reach 12001, where it takes place.
            if (!moved && pos >= frames / 2) apply(c.to), moved = true;
            const int n = std::min(blocks[b % 7], frames - pos);
            kernel.process(x.data() + pos, y.data() + pos, n);
            reference.process(kernel, expected.data() + pos, n);
            pos += n;
        }
        const double signal = EffectTest::rms(expected);
        // 24000 frames make exactly 20 windows of 1200. The inner loop has no bound of its own, so
        // the frame count must stay a multiple of 1200.
        for (size_t from = 0; from < x.size(); from += 1200)
        {
            double sum = 0.0;
            for (size_t i = from; i < from + 1200; ++i)
                sum += (double(y[i]) - expected[i]) * (double(y[i]) - expected[i]);
            // The limit is taken from the level of the whole run, not of the window, so the quiet
            // start of the sweep is not held to a bound below rounding.
            EXPECT_LT(std::sqrt(sum / 1200.0), 1e-3 * signal) << "rate " << c.rate << ", from " << from;
        }
    }
}
