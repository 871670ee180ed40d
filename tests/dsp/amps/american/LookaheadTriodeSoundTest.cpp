// The reverb combos, whose triodes run 4x oversampled two steps ahead (LookaheadOversampler4x), sound as
// they did with the sample-by-sample half-band pair: each combo against itself built the earlier way,
// over a phrase and a level sweep up to full scale, at each base rate.
#include "dsp/amps/american/calder/CalderReverbComboKernel.h"
#include "tests/dsp/amps/SoundComparison.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using namespace SoundComparison;

namespace
{
constexpr int block = 64;

// The combo at its defaults with the algorithmic spring (no response file needed), oversampling on.
std::vector<float> play(const CalderReverbComboNumbers& numbers, float rate, const std::vector<float>& x)
{
    auto kernel = std::make_unique<CalderReverbComboKernel>(numbers);
    kernel->setLowPowerMode(true);
    EffectTest::prepareKernel(*kernel, rate, block);
    kernel->setOversampling(true);
    return EffectTest::run(*kernel, x, block);
}
} // namespace

// Within 0.1 dB in every third-octave band a listener hears, and a difference 60 dB under the signal.
TEST(LookaheadTriodeSound, ReverbCombosPlayAsWithTheHalfbandPair)
{
    Comparison worst{-300.0, 0.0};
    for (const CalderReverbComboNumbers* combo : {&CalderReverbCombos::vardenReverb, &CalderReverbCombos::corvaneReverb})
    {
        CalderReverbComboNumbers earlier = *combo;
        earlier.lookaheadTriodes = false;
        for (const float rate : {48000.0f, 96000.0f, 44100.0f})
        {
            // The input's full scale: the phrase's peaks and the sweep's top.
            const std::vector<float> x = phraseAndSweep(rate, 1.0f);
            const Comparison c = compare(play(earlier, rate, x), play(*combo, rate, x), rate);
            const std::string where = std::string(combo->springResponse) + " at " + std::to_string(rate);
            EXPECT_LT(c.differenceDb, -60.0) << where;
            EXPECT_LT(c.worstBandDb, 0.1) << where;
            worst = {std::max(worst.differenceDb, c.differenceDb), std::max(worst.worstBandDb, c.worstBandDb)};
        }
    }
    RecordProperty("worst_difference_dB", std::to_string(worst.differenceDb));
    RecordProperty("worst_band_dB", std::to_string(worst.worstBandDb));
}
