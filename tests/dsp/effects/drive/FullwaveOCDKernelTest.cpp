/*
 * Checks an overdrive whose clipper is a solved circuit fed by a table of diode currents. The
 * first tests read the kernel's tables directly; the others play signals through a freshly built
 * kernel and judge the output, or look into the clipper's state and the drive filter. Since the
 * table's current at 0 V is not exactly zero, silence is judged against a small bound instead of
 * equality.
 */
#include "dsp/effects/drive/FullwaveOCDKernel.h"

#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using QN::ZRB::FX::VN3::FullwaveOCDKernel;
using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

struct Fullwave
{
    // The knobs are set before bringUp, so the kernel is brought up with them in place.
    FullwaveOCDKernel kernel;
    explicit Fullwave(float drive = 0.75f, float tone = 0.4f, float mode = 1.0f)
    {
        kernel.setDrive(drive);
        kernel.setTone(tone);
        kernel.setMode(mode);
        kernel.setVolume(1.0f);
        bringUp(kernel, fs);
    }
};
} // namespace

TEST(FullwaveOCDKernel, DiodeTablePassesItsMeasuredCurrentsAndRisesEverywhere)
{
    const auto& table = FullwaveOCDKernel::diodeCurrents();
    const std::pair<int, double> told[] = {
        {0, -0.00795155857},    {100, -0.00592733594},  {200, -0.00396453496},  {300, -0.00212674402},
        {400, -0.000627626316}, {500, -3.73360308e-05}, {600, -9.1136468e-07},  {700, -7.74350681e-08},
        {800, -4.03673113e-08}, {900, -2.00088195e-08}, {1100, 2.00088195e-08}, {1200, 4.03673184e-08},
        {1300, 7.7433171e-08},  {1400, 9.09893117e-07}, {1500, 3.49332404e-05}, {1600, 0.000406206498},
        {1700, 0.00115003204},  {1800, 0.00201961701},  {1900, 0.00293871597},  {2000, 0.00388318999}};
    // The tolerance is relative because the currents span five decades: 1e-5 of the value allows
    // 8e-8 at index 0 but only 2e-13 at index 900.
    for (const auto& [index, current] : told)
        EXPECT_NEAR(table[size_t(index)], current, std::fabs(current) * 1e-5) << index;
    // Index 1000 is the 0 V entry; its current is so near zero that it needs an absolute bound.
    EXPECT_NEAR(table[1000], 0.0f, 1e-15f);
    for (size_t i = 1; i < table.size(); ++i)
        EXPECT_GT(table[i], table[i - 1]) << i;
}

TEST(FullwaveOCDKernel, DriveTaperReadsItsEndsAndItsMiddle)
{
    Fullwave f;
    const auto& taper = f.kernel.driveTaperTable();
    // The taper is not a straight line: a fifth of the travel gives 0.05 and 0.65 gives 0.55.
    for (const auto& [position, fraction] :
         {std::pair{0.0f, 0.0f}, {1.0f, 1.0f}, {0.65f, 0.55f}, {0.2f, 0.05f}})
        EXPECT_NEAR(taper.lookup(position), fraction, 1e-6f) << position;
}

// The measured current at 0 V is 6.4e-18 A, not 0: silence comes out some 260 dB down.
constexpr float silent = 1e-12f;

TEST(FullwaveOCDKernel, SilenceGivesSilence)
{
    Fullwave f;
    EXPECT_LT(peak(run(f.kernel, std::vector<float>(4096, 0.0f))), silent);
}

TEST(FullwaveOCDKernel, ModeOtherThanExactlyOneIsTheFirstVoicing)
{
    const auto x = sine(440.0f, 0.05f, 4800, fs);
    Fullwave zero(0.75f, 0.4f, 0.0f), half(0.75f, 0.4f, 0.5f), one(0.75f, 0.4f, 1.0f);
    const auto y0 = run(zero.kernel, x);
    EXPECT_EQ(run(half.kernel, x), y0);
    // Without this, a mode knob that did nothing would pass the equality above.
    EXPECT_NE(run(one.kernel, x), y0);
}

TEST(FullwaveOCDKernel, HarmonicsGrowWithDriveAndToneRaisesTheTrebleInBothVoicings)
{
    const auto atDrive = [](float drive, const std::vector<float>& x)
    {
        Fullwave f(drive);
        return run(f.kernel, x);
    };
    const auto ratios = harmonicRatios(atDrive, {0.0f, 0.5f, 1.0f}, 220.0f, 0.02f, fs);
    EXPECT_TRUE(risesBy(ratios, 1.2)) << ratios[0] << " " << ratios[1] << " " << ratios[2];
    for (const float mode : {0.0f, 1.0f})
    {
        const auto atTone = [mode](float tone, const std::vector<float>& x)
        {
            Fullwave f(0.0f, tone, mode);
            return run(f.kernel, x);
        };
        // Drive at 0 and an input of 0.0005 keep the signal small, so the change comes from the
        // tone; 6 dB is about a doubling.
        EXPECT_GT(levelChangeDb(atTone, 0.0f, 1.0f, 4000.0f, 0.0005f, fs), 6.0) << mode;
    }
}

TEST(FullwaveOCDKernel, AVeryLargeInputIsHeldAtTheRailsAroundTheClipper)
{
    Fullwave f(1.0f);
    float low = 0.0f, high = 0.0f;
    for (float sample : sine(110.0f, 100.0f, 4800, fs))
    {
        float y = 0.0f;
        // One sample per call, because the circuit's state can be read only between calls; a
        // longer block would hide the extremes inside it.
        f.kernel.process(&sample, &y, 1);
        low = std::min(low, f.kernel.clipperCircuit().circuit.x[0]);
        high = std::max(high, f.kernel.clipperCircuit().circuit.x[0]);
    }
    // The two limits differ, -3 and 3.6, so the bounds must not be merged into one on the
    // magnitude.
    EXPECT_GE(low, -3.0f);
    EXPECT_LE(high, 3.6f);
    EXPECT_LT(low, -0.3f); // the diodes conduct on both half-waves
    EXPECT_GT(high, 0.3f);
}

TEST(FullwaveOCDKernel, TheStoredSampleRateAgainLeavesFiltersAndCircuitUntouched)
{
    Fullwave f;
    run(f.kernel, sine(220.0f, 0.5f, 1000, fs));
    // c is a reference and follows the live circuit, while state, coupling and drive are copies
    // from before the call. The note played first moves the state away from rest, so that a reset
    // would show.
    const auto& c = f.kernel.clipperCircuit().circuit;
    const float state = c.x[0], coupling = c.R[0];
    const auto drive = f.kernel.driveSection();
    f.kernel.setSampleRate(fs);
    EXPECT_EQ(c.x[0], state);
    EXPECT_EQ(c.R[0], coupling);
    for (int k = 0; k < 2; ++k)
    {
        EXPECT_EQ(f.kernel.driveSection().s[k], drive.s[k]);
        EXPECT_EQ(f.kernel.driveSection().a[k], drive.a[k]);
    }
}

TEST(FullwaveOCDKernel, NonFiniteInputReturnsTheKernelToRest)
{
    Fullwave f;
    run(f.kernel, std::vector<float>(300, std::numeric_limits<float>::infinity()));
    const auto y = run(f.kernel, std::vector<float>(1024, 0.0f));
    // Finiteness is checked on its own, since comparisons with NaN are false and a peak may pass
    // over one.
    EXPECT_TRUE(std::all_of(y.begin(), y.end(), [](float v) { return std::isfinite(v); }));
    EXPECT_LT(peak(y), silent);
}
