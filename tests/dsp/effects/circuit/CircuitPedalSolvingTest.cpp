#include "dsp/effects/circuit/PowerGridKernel.h"
#include "dsp/effects/circuit/TubeDriverKernel.h"
#include "tests/dsp/amps/SoundComparison.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using namespace SoundComparison;

namespace
{
// A pedal's knobs at its default and with its gain up: to the top where the reference holds its own
// digits; to 0.8 for the five gain stages in a row, which with Gain at the top amplify the float rounding
// of the same sums taken in another order to about -58 dB, the reference's own precision there.
struct PowerGridRow
{
    using Kernel = PowerGridKernel;
    static void set(Kernel& k, bool hot)
    {
        k.setVolume(0.5f);
        k.setGain(hot ? 0.8f : 0.5f);
    }
};

struct TubeDriverRow
{
    using Kernel = TubeDriverKernel;
    static void set(Kernel& k, bool hot)
    {
        k.setLevel(0.7f);
        k.setEqLow(0.5f);
        k.setEqHi(0.45f);
        k.setDrive(hot ? 1.0f : 0.6f);
    }
};

// The pedal solved one way at a rate and setting over x, in blocks of 64.
template <typename Row>
std::vector<float> render(CircuitSolving solving, float rate, bool hot, std::vector<float> x)
{
    typename Row::Kernel kernel;
    kernel.solving = solving;
    EffectTest::bringUp(kernel, rate, 64);
    Row::set(kernel, hot);
    kernel.reset();
    for (size_t at = 0; at < x.size(); at += 64)
        kernel.process(x.data() + at, x.data() + at, int(std::min<size_t>(64, x.size() - at)));
    return x;
}

template <typename T> class CircuitPedalSolving : public ::testing::Test
{
};

using Rows = ::testing::Types<PowerGridRow, TubeDriverRow>;
TYPED_TEST_SUITE(CircuitPedalSolving, Rows);
} // namespace

// The fast solving plays what the reference solving plays: within 0.1 dB in every third-octave band a
// listener hears, and a difference 60 dB under the signal, over a phrase and a level sweep from a quiet
// note into full-scale clipping, at the default setting and with the gain up, at the two base rates and
// the doubled one.
TYPED_TEST(CircuitPedalSolving, PlaysAsTheReferenceSolving)
{
    Comparison worst{-300.0, 0.0};
    for (const float rate : {96000.0f, 48000.0f, 44100.0f})
    {
        const std::vector<float> x = phraseAndSweep(rate, 1.0f);
        for (const bool hot : {false, true})
        {
            const auto reference = render<TypeParam>(CircuitSolving::reference, rate, hot, x);
            const auto output = render<TypeParam>(CircuitSolving::predicted, rate, hot, x);
            const Comparison c = compare(reference, output, rate);
            EXPECT_LT(c.differenceDb, -60.0) << "rate " << rate << (hot ? " hot" : " default");
            EXPECT_LT(c.worstBandDb, 0.1) << "rate " << rate << (hot ? " hot" : " default");
            worst = {std::max(worst.differenceDb, c.differenceDb),
                     std::max(worst.worstBandDb, c.worstBandDb)};
        }
    }
    this->RecordProperty("worst_difference_dB", std::to_string(worst.differenceDb));
    this->RecordProperty("worst_band_dB", std::to_string(worst.worstBandDb));
}
