/*
 * Checks the kernel at two levels. The Preamp network is built and read directly, against
 * tabulated values and an analytic response; the remaining tests go through Amp, which makes a new
 * kernel for each setup, applies the setup and resets before rendering. Signal tests mostly
 * compare two or more settings of one control, so they pin ratios and trends, not absolute output
 * levels.
 */
#include "dsp/amps/british-crunch/marlow/Brit8000Kernel.h"

#include "tests/dsp/amps/british-crunch/marlow/KernelUnderTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using namespace EffectTest;
namespace TK = QN::ZRB::TK;

namespace
{
using Kernel = Brit8000Kernel;
using Amp = KernelUnderTest<Kernel>;
constexpr float fs = Amp::fs;
} // namespace

// The five Preamp tables pass their known points (within 0.1%) and hold their ends.
TEST(Brit8000Kernel, PreampTablesPassTheirKnownPoints)
{
    using T = Brit8000PreampNetwork;
    Brit8000PreampNetwork network;
    network.build();
    const struct
    {
        T::Table table;
        float a;
        double value;
    } rows[] = {
        {T::gain, 0.001f, 9.08e-6},  {T::gain, 0.01f, 0.004955},   {T::gain, 0.1f, 0.9098},
        {T::gain, 0.5f, 0.93805},    {T::gain, 0.999f, 0.93678},   {T::zero1, 0.001f, 1000},
        {T::zero1, 0.01f, 1000},     {T::zero1, 0.005f, 1000},     {T::zero1, 0.1f, 1001.84},
        {T::zero1, 0.5f, 1176.47},   {T::zero1, 0.75f, 1834.99},   {T::zero1, 0.9f, 3991.79},
        {T::zero1, 0.999f, 4526.94}, {T::zero2, 0.001f, 4526.94},  {T::zero2, 0.5f, 4526.94},
        {T::zero2, 0.9f, 4526.94},   {T::zero2, 0.999f, 365686},   {T::pole1, 0.001f, 2127.66},
        {T::pole1, 0.25f, 2124.26},  {T::pole1, 0.5f, 2136.87},    {T::pole1, 0.75f, 2495.66},
        {T::pole1, 0.9f, 4147.73},   {T::pole1, 0.999f, 6370.77},  {T::pole2, 0.001f, 4616830},
        {T::pole2, 0.1f, 1555980},   {T::pole2, 0.25f, 133406},    {T::pole2, 0.5f, 22911.7},
        {T::pole2, 0.75f, 10088.4},  {T::pole2, 0.9f, 8017.28},    {T::pole2, 0.999f, 358810},
    };
    // The tolerance scales with the value because the rows run from about 1e-5 to 4.6e6; one
    // absolute bound could not serve both.
    for (const auto& r : rows)
        EXPECT_NEAR(network.read(r.table, r.a), r.value, 1e-3 * r.value) << int(r.table) << " at " << r.a;
    // Exact equality, not nearness: positions outside 0.001 to 0.999 must give the end entry
    // itself, with no extrapolation.
    EXPECT_EQ(network.read(T::gain, 0.0f), network.read(T::gain, 0.001f));
    EXPECT_EQ(network.read(T::pole2, 1.0f), network.read(T::pole2, 0.999f));
}

// The matched biquad has the gain of the prototype a r (s + c)(s + e) / ((s + g)(s + l)) at 1 kHz; a zero or pole beyond pi fs is left out (the
// second zero near 365686 rad/s at the top of the pot).
TEST(Brit8000Kernel, PreampNetworkMatchesItsPrototypeAt1kHz)
{
    Brit8000PreampNetwork network;
    network.build();
    for (const float rate : {44100.0f, 48000.0f, 96000.0f})
        for (const float x : {0.01f, 0.25f, 0.5f, 0.81f})
        {
            TK::BiquadSection section;
            section.init();
            network.design(section, x, rate);
            // The tables are indexed by the square root of the knob: x = 0.25 reads them at a =
            // 0.5, where the gain entry 0.93805 is multiplied by a again to give about 0.469.
            const float a = std::sqrt(x);
            const auto at = [&](Brit8000PreampNetwork::Table t) { return double(network.read(t, a)); };
            const std::complex<double> s(0.0, 2000.0 * std::numbers::pi);
            // The prototype keeps all its roots even where the biquad omits one. At x = 0.01,
            // pole2 is 1555980 rad/s, beyond pi fs at all three rates, but at 1 kHz (6283 rad/s)
            // it bends the magnitude by only about 8e-6, well inside the 1e-4 tolerance.
            const double prototype = a * at(Brit8000PreampNetwork::gain) *
                                     std::abs((s + at(Brit8000PreampNetwork::zero1)) *
                                              (s + at(Brit8000PreampNetwork::zero2)) /
                                              ((s + at(Brit8000PreampNetwork::pole1)) *
                                               (s + at(Brit8000PreampNetwork::pole2))));
            EXPECT_NEAR(responseAt(section, 1000.0, rate), prototype, 1e-4 * prototype) << rate << " " << x;
        }
    TK::BiquadSection top;
    top.init();
    // The square root of 0.998 is about 0.999, where zero2 is near 365686 rad/s; pi fs at 48 kHz
    // is about 150796, so this zero is dropped.
    network.design(top, 0.998f, fs);
    float b[3], a[2];
    top.getCoefficients(b, a);
    // With a single zero left the numerator is first order, so its last coefficient must be
    // exactly 0.
    EXPECT_EQ(b[2], 0.0f);
}

// Master: 0.3 x below half travel, x^2.737 above; 5.5 gives 0.194703.
TEST(Brit8000Kernel, MasterFollowsItsLaw)
{
    // The two laws meet at half travel, since 0.3 x 0.5 and 0.5^2.737 both give 0.15; the 0.55 row
    // is the one that exercises the curved part.
    const std::pair<float, float> rows[] = {{0.4f, 0.12f}, {0.5f, 0.15f}, {0.55f, 0.194703f}, {1.0f, 1.0f}};
    for (const auto& [master, g] : rows)
    {
        const float x = master;
        EXPECT_NEAR(Amp::make([x](Kernel& k) { k.setMaster(x); })->masterGain(), g, 1e-5f) << x;
    }
}

// Sensitivity 0 skips the first stage: far less level and drive for the same input.
TEST(Brit8000Kernel, SensitivityAddsTheFirstStage)
{
    // The inner lambda captures by value because it outlives the call that receives s.
    const auto at = [](float s) { return [=](Kernel& k) { k.setSensitivity(s); }; };
    EXPECT_GT(decibels(Amp::levelAt(at(1), 440, 0.001f) / Amp::levelAt(at(0), 440, 0.001f)), 6.0);
}

// The Preamp knob adds harmonics; at 0 the preamp is near silent.
TEST(Brit8000Kernel, PreampAddsHarmonics)
{
    const auto ratios = harmonicRatios([](float p, const std::vector<float>& x)
                                       { return Amp::render([=](Kernel& k) { k.setPreamp(p); }, x); },
                                       {0.02f, 0.1f, 0.5f}, 220.0f, 0.05f, fs);
    EXPECT_TRUE(risesBy(ratios, 1.2)) << ratios[0] << " " << ratios[1] << " " << ratios[2];
    const auto at = [](float p) { return [=](Kernel& k) { k.setPreamp(p); }; };
    // Compared as a product, not in decibels, so a completely silent output at 0 still passes; the
    // factor 1e-3 is 60 dB down.
    EXPECT_LT(Amp::levelAt(at(0.0f), 440, 0.1f), 1e-3 * Amp::levelAt(at(0.5f), 440, 0.1f));
}

// The tone controls move the bands they name.
TEST(Brit8000Kernel, ToneControlsMoveTheirBands)
{
    const Amp::Band bands[] = {{"Bass", &Kernel::setBass, 80},
                               {"Middle", &Kernel::setMiddle, 500},
                               {"Treble", &Kernel::setTreble, 3000},
                               {"Presence", &Kernel::setPresence, 5000}};
    Amp::expectControlsLiftTheirBands(
        bands,
        [](Kernel& k)
        {
            // Low drive keeps the stages from compressing the lift being measured. This setup runs
            // before the band's own setter, so it must not be relied on to fix a control listed in
            // bands.
            k.setSensitivity(0);
            k.setPreamp(0.05f);
        },
        0.001f, 2.0);
}
