// Both Lorvik heads, whose input peak follows its envelope in small steps, sound as they do with the peak
// designed at every sample: over a phrase and a level sweep up to full scale, on every channel, at each
// base rate (the peak runs at the base rate, so oversampling stays on as the rig has it).
#include "dsp/amps/high-gain/lorvik/HaldenLorvikIIIKernel.h"
#include "dsp/amps/high-gain/lorvik/HaldenLorvikIVKernel.h"
#include "tests/dsp/amps/SoundComparison.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using namespace SoundComparison;

namespace
{
constexpr int block = 64;

// The head on a channel (the IV's three; the III's rhythm and lead), its envelope exact or stepped.
template <typename Kernel>
std::vector<float> play(float rate, int channel, bool exact, const std::vector<float>& x)
{
    auto head = std::make_unique<Kernel>();
    head->setLowPowerMode(true);
    head->prepare({.sampleRate = rate, .maximumBlockSize = block, .oversampling = true, .fullQuality = true});
    if constexpr (std::is_same_v<Kernel, HaldenLorvikIVKernel>)
        head->setChannel(float(channel));
    else
        head->setLead(channel == 2 ? 1.0f : 0.0f);
    head->setExactEnvelope(exact);
    head->reset();
    return EffectTest::run(*head, x, block);
}

template <typename Kernel> Comparison worstOver(std::initializer_list<int> channels)
{
    Comparison worst{-300.0, 0.0};
    for (const float rate : {48000.0f, 96000.0f, 44100.0f})
    {
        const std::vector<float> x = phraseAndSweep(rate, 1.0f);
        for (const int channel : channels)
        {
            const Comparison c =
                compare(play<Kernel>(rate, channel, true, x), play<Kernel>(rate, channel, false, x), rate);
            const std::string where = std::to_string(rate) + " Hz, channel " + std::to_string(channel);
            EXPECT_LT(c.differenceDb, -60.0) << where;
            EXPECT_LT(c.worstBandDb, 0.1) << where;
            worst = {std::max(worst.differenceDb, c.differenceDb),
                     std::max(worst.worstBandDb, c.worstBandDb)};
        }
    }
    return worst;
}
} // namespace

// Within 0.1 dB in every third-octave band a listener hears, and a difference 60 dB under the signal.
TEST(LorvikEnvelopeSound, HeadsPlayAsWithThePeakDesignedEverySample)
{
    const Comparison iv = worstOver<HaldenLorvikIVKernel>({0, 1, 2});
    const Comparison iii = worstOver<HaldenLorvikIIIKernel>({0, 2});
    RecordProperty("worst_difference_dB", std::to_string(std::max(iv.differenceDb, iii.differenceDb)));
    RecordProperty("worst_band_dB", std::to_string(std::max(iv.worstBandDb, iii.worstBandDb)));
}
