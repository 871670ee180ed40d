/*
 * Checks one bass amp kernel at three depths: its stage curves and linear networks read straight
 * from the kernel, its routing number, and finished audio. A test describes its controls as a
 * function on the kernel. The local make runs defaults first, then that function, and the shared
 * make resets the kernel before anything is read or rendered. The shared expect helpers call the
 * shared make themselves, so the panel defaults reach them only when a setting applies them.
 */
#include "dsp/amps/bass-acoustic/tubebass/AmblerSVTVRKernel.h"

#include "tests/dsp/amps/bass-acoustic/tubebass/TubeBassKernelTest.h"

#include <algorithm>

using namespace QN::ZRB::FX::VN3;
using QN::ZRB::FX::VN3::TubeBassTest::block;
using QN::ZRB::FX::VN3::TubeBassTest::diPeak;
using QN::ZRB::FX::VN3::TubeBassTest::expectKnobAddsHarmonics;
using QN::ZRB::FX::VN3::TubeBassTest::expectLowBKeepsItsFundamentalAndNoDc;
using QN::ZRB::FX::VN3::TubeBassTest::expectResponses;
using QN::ZRB::FX::VN3::TubeBassTest::fs;
using QN::ZRB::FX::VN3::TubeBassTest::referenceHz;
namespace TK = QN::ZRB::TK;

namespace
{
using Kernel = AmblerSVTVRKernel;
using Settings = TubeBassTest::Settings<Kernel>;
using Response = TubeBassTest::Response<Kernel>;

// The panel's defaults, as the model sets them.
void defaults(Kernel& k)
{
    k.setChannel1Volume(0.6f);
    k.setChannel2Volume(0.6f);
    k.setMid(0.5f);
    k.setMidSelect(0.0f);
}

// The defaults go in before the caller's settings, so a setting that touches the same control
// wins. Being a plain function and not a template, it also takes a bare lambda, from which the
// shared make could not deduce Kernel.
std::unique_ptr<Kernel> make(const Settings& settings)
{
    return TubeBassTest::make<Kernel>(
        [&](Kernel& k)
        {
            defaults(k);
            settings(k);
        });
}

std::vector<float> render(const Settings& settings, const std::vector<float>& x)
{
    // The temporary kernel lives until the end of the full expression, so it outlasts the run.
    return EffectTest::run(*make(settings), x, block);
}

// Renders half a second, 24000 samples, and hands the analysis the midpoint, 12000. Only the
// amplitude at the played frequency is returned, so added harmonics do not count.
double levelAt(const Settings& settings, float hz, float peak = diPeak)
{
    const auto x = EffectTest::sine(hz, peak, int(fs / 2), fs);
    return EffectTest::amplitudeAt(render(settings, x), hz, fs, x.size() / 2);
}

// Ultra Hi is a two-way switch, but Ultra Lo on this channel has positions 0, 1 and 2, hence the
// float. The lambda captures by value because it is called after this function has returned.
Settings input1(float volume, bool ultraHi, float ultraLo)
{
    return [=](Kernel& k)
    {
        k.setChannel1Volume(volume);
        k.setChannel1UltraHi(ultraHi ? 1.0f : 0.0f);
        k.setChannel1UltraLo(ultraLo);
    };
}

// Here ultraLo comes before ultraHi, the reverse of input1, and both are two-way: input2(0.6f,
// true, false) is Ultra Lo on.
Settings input2(float volume, bool ultraLo, bool ultraHi)
{
    return [=](Kernel& k)
    {
        k.setChannel2Volume(volume);
        k.setChannel2UltraLo(ultraLo ? 1.0f : 0.0f);
        k.setChannel2UltraHi(ultraHi ? 1.0f : 0.0f);
    };
}

// Any channel number other than 1 addresses channel 2.
Settings tone(int channel, float bass, float treble)
{
    return [=](Kernel& k)
    {
        (k.*(channel == 1 ? &Kernel::setChannel1Bass : &Kernel::setChannel2Bass))(bass);
        (k.*(channel == 1 ? &Kernel::setChannel1Treble : &Kernel::setChannel2Treble))(treble);
    };
}

Settings mid(float level, float select)
{
    return [=](Kernel& k)
    {
        k.setMid(level);
        k.setMidSelect(select);
    };
}

// The channel argument is the switch position, not a channel number: 0 is channel 1 alone, 1 is
// both and 2 is channel 2 alone.
Settings routing(float bright, float channel)
{
    return [=](Kernel& k)
    {
        k.setBright(bright);
        k.setChannelSelect(channel);
    };
}
} // namespace

// The five stage curves through their known points and flat stretches, holding their end values.
TEST(AmblerSVTVRKernel, StageCurvesPassTheirKnownPoints)
{
    struct Point
    {
        int curve;
        float x, y;
    };
    // Curves 0, 1, 3 and 4 invert, while curve 2 follows the sign of its input. Neighbouring
    // points with equal y, such as -10 and -7.58 on curve 0, check that the end value is held.
    const Point points[] = {
        {0, -10, 74.1289f},    {0, -7.58f, 74.1289f}, {0, -5, 74.091f},
        {0, -2, 61.203f},      {0, -1, 31.727f},      {0, 0, 0},
        {0, 1, -33.139f},      {0, 2, -66.966f},      {0, 5, -139.68f},
        {0, 10, -154.6f},      {0, 18.4f, -158.07f},  {0, 20, -158.011f},
        {0, 30, -158.011f},    {1, -50, 170.185f},    {1, -40, 170.185f},
        {1, -20, 143.9f},      {1, -10, 83.949f},     {1, -5, 44.464f},
        {1, -2, 18.361f},      {1, -1, 9.2756f},      {1, 1, -9.4667f},
        {1, 2, -19.125f},      {1, 5, -49.25f},       {1, 10, -96.727f},
        {1, 20, -125.339f},    {2, -20, -13.4789f},   {2, -10, -9.9971f},
        {2, -5, -5.0005f},     {2, -2, -2.0001f},     {2, -1, -1},
        {2, 1, 0.99993f},      {2, 2, 1.9998f},       {2, 5, 4.9989f},
        {2, 10, 9.9951f},      {2, 20, 14.8571f},     {3, -10, 121.503f},
        {3, -9.15f, 121.503f}, {3, -5, 120.02f},      {3, -2, 65.063f},
        {3, -1, 33.795f},      {3, 1, -35.504f},      {3, 2, -72.013f},
        {3, 5, -152},          {3, 10, -168.931f},    {4, -10, 68.3305f},
        {4, -9.44f, 68.3305f}, {4, -5, 67.638f},      {4, -2, 36.837f},
        {4, -1, 19.034f},      {4, 1, -19.778f},      {4, 2, -40.025f},
        {4, 5, -101.77f},      {4, 10, -176.97f},     {4, 20, -209.944f},
    };
    const auto k = make([](Kernel&) {});
    // The tolerance is 0.1 % of y but never below 0.001: a y of -158.07 allows 0.158, a y of
    // 0.99993 allows 0.001.
    for (const Point& p : points)
        EXPECT_NEAR(k->stageTable(p.curve).lookup(p.x), p.y, 1e-3f * std::max(1.0f, std::abs(p.y)))
            << "curve " << p.curve << " at " << p.x;
    // Ta's minimum lies at its known point.
    const TK::TransferCurveTable& a = k->stageTable(0);
    // The point check at 18.4 allows 0.158, too coarse to tell -158.07 from the end value
    // -158.011. This scan lets nothing fall more than 0.001 below the minimum.
    for (float x = 10.0f; x <= 20.0f; x += 0.05f)
        EXPECT_GE(a.lookup(x), -158.07f - 1e-3f) << x;
}

// Channel 1's input network solved from its circuit gives the tabulated system at the default controls
// (each entry within 0.1 % of its row's largest).
TEST(AmblerSVTVRKernel, Channel1InputCircuitGivesTheTabulatedSystem)
{
    // Columns 0 to 6 are A and column 7 is B. Column 6 is B negated in every row, so under a
    // constant input the seventh state settles at the input and the other states at zero.
    const double a[7][8] = {
        {-6021.51, -3010.76, -2967.7, 3.22507, 0.293188, 0.0022008, -5959.04, 5959.04},
        {-3010.76, -3020.98, -2999.46, 1.61253, 0.146594, 0.0011004, -2979.52, 2979.52},
        {-2967.7, -2999.46, -9605.19, 5.16437, 0.469489, 0.0035242, -9542.33, 9542.33},
        {3.22507, 1.61253, 5.16437, -500.188, -45.8849, 0.000181566, -491.621, 491.621},
        {0.293188, 0.146594, 0.469489, -45.8849, -45.9069, 1.6506e-05, -44.6928, 44.6928},
        {0.0103016, 0.00515082, 0.0164962, 0.000849885, 7.72623e-05, -2.12726, -1.57035, 1.57035},
        {-131.099, -65.5494, -209.931, -10.8157, -0.983241, -0.00738066, -340.625, 340.625},
    };
    // Seven output weights, then D. The last two cancel, so once the seventh state equals a
    // constant input the output is -0.245175 + 0.245175 = 0: the network blocks DC.
    const double c[8] = {0.00160837,  0.000804185,  0.00257552, 0.000132691,
                         1.20628e-05, -0.000186981, -0.245175,  0.245175};
    const auto k = make(input1(0.6f, false, 1));
    const ContinuousSystem<7> s = k->channel1InputSystem();
    for (int r = 0; r < 7; ++r)
    {
        // The scale takes in the B entry too. Row 3 runs from 0.00018 to 500.188, so all its
        // entries share a tolerance of 0.5 and the tiny ones are only shown to be negligible.
        double largest = 0.0;
        for (double v : a[r])
            largest = std::max(largest, std::abs(v));
        for (int j = 0; j < 7; ++j)
            EXPECT_NEAR(s.a[size_t(r)][size_t(j)], a[r][j], 1e-3 * largest) << "A " << r << " " << j;
        EXPECT_NEAR(s.b[size_t(r)], a[r][7], 1e-3 * largest) << "B " << r;
        EXPECT_NEAR(s.c[size_t(r)], c[r], 1e-3 * 0.245175) << "C " << r;
    }
    EXPECT_NEAR(s.d, c[7], 1e-3 * 0.245175);
}

// Every network over the band at the controls' ends and middles.
TEST(AmblerSVTVRKernel, NetworksGiveTheReferenceResponses)
{
    // Each row holds nine levels in the order of referenceHz, 30 Hz to 8 kHz. Position 0 of Ultra
    // Lo cuts the lows (-32.61 dB at 30 Hz), 1 is nearly flat, and 2 cuts a notch at 500 Hz
    // (-32.37 dB).
    const Response inputs1[] = {
        {"ch1 0.6 Hi 0 Lo 0",
         input1(0.6f, false, 0),
         {-32.61, -24.67, -18.76, -14.70, -13.00, -12.45, -12.29, -12.23, -12.22}},
        {"ch1 0.6 Hi 0 Lo 1",
         input1(0.6f, false, 1),
         {-13.12, -12.82, -12.61, -12.41, -12.31, -12.27, -12.24, -12.22, -12.21}},
        {"ch1 0.6 Hi 0 Lo 2",
         input1(0.6f, false, 2),
         {-15.40, -15.49, -16.61, -20.71, -32.37, -22.97, -16.34, -13.53, -12.57}},
        {"ch1 0.6 Hi 1 Lo 1",
         input1(0.6f, true, 1),
         {-13.13, -12.77, -12.35, -11.35, -9.17, -5.73, -2.58, -0.93, -0.37}},
        {"ch1 1 Hi 0 Lo 1",
         input1(1, false, 1),
         {-1.06, -0.76, -0.54, -0.34, -0.24, -0.20, -0.18, -0.16, -0.15}},
        // Ultra Hi has nothing to bridge with the Volume full up.
        {"ch1 1 Hi 1 Lo 1",
         input1(1, true, 1),
         {-1.06, -0.76, -0.54, -0.34, -0.24, -0.20, -0.18, -0.16, -0.15}},
    };
    // The state count and Kernel are spelled out because a span parameter cannot be deduced from a
    // plain array. These kernels come from the shared make, so controls that a row does not set
    // keep their initial values.
    expectResponses<7, Kernel>(inputs1, &Kernel::channel1InputSystem);

    const Response stacks1[] = {
        {"ch1 Bass 0 Treble 0",
         tone(1, 0, 0),
         {-33.07, -29.85, -25.84, -23.08, -23.58, -26.88, -31.86, -37.56, -43.50}},
        {"ch1 Bass 0.5 Treble 0.5",
         tone(1, 0.5f, 0.5f),
         {-17.98, -19.13, -20.50, -20.68, -19.92, -19.44, -19.32, -19.29, -19.29}},
        {"ch1 Bass 1 Treble 1",
         tone(1, 1, 1),
         {-4.28, -6.08, -9.32, -14.98, -17.94, -12.19, -6.91, -3.74, -2.45}},
        {"ch1 Bass 1 Treble 0",
         tone(1, 1, 0),
         {-3.84, -6.22, -10.66, -16.61, -21.53, -26.21, -31.66, -37.51, -43.48}},
        {"ch1 Bass 0 Treble 1",
         tone(1, 0, 1),
         {-33.74, -30.81, -26.09, -20.27, -14.91, -10.17, -6.18, -3.53, -2.40}},
    };
    expectResponses<5, Kernel>(stacks1, &Kernel::channel1ToneStackSystem);
    // The two channels' stacks have separate figures: with both knobs at 1, channel 2 ends at
    // -6.16 dB at 8 kHz where channel 1 reaches -2.45 dB.
    const Response stacks2[] = {
        {"ch2 Bass 0.5 Treble 0.5",
         tone(2, 0.5f, 0.5f),
         {-18.38, -19.55, -20.98, -21.36, -21.01, -21.03, -21.24, -21.35, -21.38}},
        {"ch2 Bass 1 Treble 1",
         tone(2, 1, 1),
         {-4.96, -7.06, -10.64, -16.56, -19.66, -14.16, -9.45, -7.02, -6.16}},
    };
    expectResponses<5, Kernel>(stacks2, &Kernel::channel2ToneStackSystem);

    // The select position moves the centre: among the listed frequencies the cut is deepest at 250
    // Hz for 0, at 1 kHz for 1, and about equal at 2 and 4 kHz for 2. Mid 1 boosts at the same
    // places.
    const Response mids[] = {
        {"Mid 0 select 0", mid(0, 0), {-1.56, -5.46, -12.46, -17.13, -8.50, -3.58, -1.30, -0.53, -0.32}},
        {"Mid 0 select 1", mid(0, 1), {-0.21, -0.40, -1.12, -3.70, -10.30, -15.87, -5.86, -2.05, -0.75}},
        {"Mid 0 select 2", mid(0, 2), {-0.35, -0.37, -0.42, -0.63, -1.41, -4.02, -11.89, -11.94, -3.99}},
        {"Mid 1 select 0", mid(1, 0), {1.76, 6.16, 13.85, 19.56, 9.26, 3.84, 1.11, 0.13, -0.15}},
        {"Mid 1 select 1", mid(1, 1), {-0.25, 0.01, 0.95, 4.03, 11.28, 17.83, 6.40, 2.04, 0.41}},
        {"Mid 1 select 2", mid(1, 2), {-0.12, -0.09, -0.02, 0.26, 1.26, 4.36, 13.05, 13.08, 4.31}},
        // An unknown position plays position 1.
        {"Mid 1 select 3", mid(1, 3), {-0.25, 0.01, 0.95, 4.03, 11.28, 17.83, 6.40, 2.04, 0.41}},
    };
    expectResponses<6, Kernel>(mids, &Kernel::midSystem);

    // With Ultra Lo on, the network is almost a plain pad, within about 1 dB of -22 dB across the
    // band.
    const Response inputs2[] = {
        {"ch2 0.6 Lo 0 Hi 0",
         input2(0.6f, false, false),
         {-27.73, -22.91, -18.49, -15.63, -14.60, -14.29, -14.21, -14.19, -14.19}},
        {"ch2 0.6 Lo 1 Hi 0",
         input2(0.6f, true, false),
         {-21.21, -21.93, -22.18, -22.25, -22.27, -22.27, -22.27, -22.27, -22.27}},
        {"ch2 0.6 Lo 0 Hi 1",
         input2(0.6f, false, true),
         {-27.79, -23.11, -18.97, -15.94, -13.17, -9.69, -6.74, -5.29, -4.82}},
        {"ch2 1 Lo 0 Hi 0",
         input2(1, false, false),
         {-15.67, -10.84, -6.42, -3.57, -2.53, -2.23, -2.15, -2.13, -2.12}},
    };
    expectResponses<4, Kernel>(inputs2, &Kernel::channel2InputSystem);
}

// At Mid 0.5 the mid circuit is flat within 0.25 dB at every centre.
TEST(AmblerSVTVRKernel, MiddleMidIsFlat)
{
    for (float select : {0.0f, 1.0f, 2.0f})
    {
        const auto k = make(mid(0.5f, select));
        for (double hz : referenceHz)
            EXPECT_NEAR(20.0 * std::log10(magnitude(k->midSystem(), hz)), 0.0, 0.25)
                << select << " at " << hz;
    }
}

// Bright and Channel Select: the routing numbers, and what reaches the channels. With one channel
// selected the other is silent, so turning the silent channel's volume down changes nothing; with both
// selected each carries half. Bright off darkens the top against Bright on.
TEST(AmblerSVTVRKernel, RoutingFeedsTheSelectedChannels)
{
    // Indexed by Bright, then by Channel Select: Bright on with position 2 expects numbers[1][2] =
    // 2. All six values differ, so a mixed-up pair of switches cannot pass.
    const std::array<std::array<int, 3>, 2> numbers{{{1, 7, 3}, {0, 4, 2}}}; // Bright off, on
    for (int bright = 0; bright < 2; ++bright)
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_EQ(make(routing(float(bright), float(channel)))->inputRouting(),
                      numbers[size_t(bright)][size_t(channel)])
                << bright << " " << channel;
    // An unknown Channel Select position gives the same number as position 0.
    EXPECT_EQ(make(routing(1, 5))->inputRouting(), 0);

    // The quiet tone is 28 dB below diPeak, which keeps the stages nearer the straight part of
    // their curves, so the ratios follow the routing more than the saturation.
    const float hz = 440.0f, quiet = 0.01f;
    const auto muted = [](int channel)
    {
        return [channel](Kernel& k)
        { (k.*(channel == 1 ? &Kernel::setChannel1Volume : &Kernel::setChannel2Volume))(0.0f); };
    };
    // Applies a, then b, on top of the defaults that make has already set. That order lets muted
    // replace the default volume of 0.6 with 0.
    const auto with = [](const Settings& a, const Settings& b) { return [=](Kernel& k) { a(k), b(k); }; };
    // Channel 1 alone: channel 2's volume reaches nothing.
    EXPECT_NEAR(EffectTest::decibels(levelAt(with(routing(1, 0), muted(2)), hz, quiet) /
                                     levelAt(routing(1, 0), hz, quiet)),
                0.0, 0.01);
    EXPECT_NEAR(EffectTest::decibels(levelAt(with(routing(1, 2), muted(1)), hz, quiet) /
                                     levelAt(routing(1, 2), hz, quiet)),
                0.0, 0.01);
    // Both: muting either channel is heard.
    EXPECT_LT(EffectTest::decibels(levelAt(with(routing(1, 1), muted(2)), hz, quiet) /
                                   levelAt(routing(1, 1), hz, quiet)),
              -1.0);
    // Only channel 1 is selected in both renders, so Bright is the only difference. The limit of
    // -6 dB asks for about half the amplitude at 4 kHz.
    EXPECT_LT(
        EffectTest::decibels(levelAt(routing(0, 0), 4000.0f, quiet) / levelAt(routing(1, 0), 4000.0f, quiet)),
        -6.0);
}

// Both channels at full volume.
TEST(AmblerSVTVRKernel, LowBKeepsItsFundamentalAndNoDc)
{
    expectLowBKeepsItsFundamentalAndNoDc<Kernel>(
        [](Kernel& k)
        {
            // The shared check does not know the panel defaults, so they are set here, and before
            // the volumes, which would otherwise drop back to 0.6.
            defaults(k);
            // Position 1 feeds both channels; with one channel alone, the other's volume would
            // have no effect.
            k.setChannelSelect(1.0f);
            k.setChannel1Volume(1.0f);
            k.setChannel2Volume(1.0f);
        });
}

TEST(AmblerSVTVRKernel, VolumeAddsHarmonics)
{
    // Only this knob is set; every other control keeps its initial value. The test therefore also
    // needs channel 1 to be heard at those values.
    expectKnobAddsHarmonics(&Kernel::setChannel1Volume);
}
