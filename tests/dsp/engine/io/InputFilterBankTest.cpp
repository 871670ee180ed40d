/*
 * Runs short signals and sine waves through InputFilterBank to check its presets, its behaviour
 * before a sample rate is known and its handling of bad band types. A preset supplies the band
 * settings, but they take effect only once a sample rate is set, and the two may arrive in either
 * order.
 */
#include "dsp/engine/io/InputFilterBank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{
std::vector<float> run(InputFilterBank& bank, const std::vector<float>& in)
{
    // The fill value -7 exposes samples that process() did not write.
    std::vector<float> out(in.size(), -7.0f);
    bank.process(in.data(), out.data(), int(in.size()));
    return out;
}

const std::vector<float> impulse{1.0f, 0.0f, 0.5f, -0.25f};
} // namespace

TEST(InputFilterBank, PresetZeroCopiesAndPresetSixAppliesElevenDecibels)
{
    InputFilterBank bank;
    bank.setSampleRate(48000.0f);
    bank.loadPreset(0);
    EXPECT_EQ(run(bank, impulse), impulse);

    bank.loadPreset(6);
    const auto out = run(bank, impulse);
    // 11 dB is a factor of about 3.55, so the impulse's 0.5 should come out near 1.77.
    const float g = std::pow(10.0f, 11.0f / 20.0f);
    for (size_t i = 0; i < impulse.size(); ++i)
        EXPECT_FLOAT_EQ(out[i], impulse[i] * g);
}

TEST(InputFilterBank, NothingIsDesignedBeforeASampleRate)
{
    InputFilterBank bank;
    bank.loadPreset(6);
    EXPECT_EQ(run(bank, impulse), impulse); // the gain-only band still has b0 = 1
    // Setting the rate must design the preset that is already loaded; loadPreset is not called
    // again.
    bank.setSampleRate(44100.0f);
    EXPECT_FLOAT_EQ(run(bank, impulse)[0], std::pow(10.0f, 11.0f / 20.0f));
}

TEST(InputFilterBank, UnknownBandTypeIsDisabled)
{
    InputFilterBank bank;
    bank.setSampleRate(48000.0f);
    InputFilterPreset bands{};
    // The band is switched on with type 9, which the bank does not know. setBands must clear the
    // enabled flag in its stored copy, and the signal then passes unchanged.
    bands[0] = {true, 9, 6.0f, 0.0f, 100.0f, 1.0f};
    bank.setBands(bands);
    EXPECT_FALSE(bank.bandSettings()[0].enabled);
    EXPECT_EQ(run(bank, impulse), impulse);
}

TEST(InputFilterBank, PresetTableHoldsSevenPresets)
{
    // The first index picks the preset and the second the band within it.
    const auto& presets = inputFilterPresets();
    EXPECT_FALSE(presets[0][0].enabled);
    EXPECT_EQ(presets[1][0].type, InputFilterBand::peak);
    EXPECT_FLOAT_EQ(presets[4][1].frequency, 32.0f);
    EXPECT_FLOAT_EQ(presets[5][2].outputGainDb, 3.0f);
    EXPECT_EQ(presets[6][0].type, InputFilterBand::gainOnly);
    EXPECT_FLOAT_EQ(presets[6][0].outputGainDb, 11.0f);
    EXPECT_FALSE(presets[6][1].enabled);
}

TEST(InputFilterBank, PeakPresetBoostsItsCentreFrequency)
{
    InputFilterBank bank;
    bank.setSampleRate(48000.0f);
    bank.loadPreset(1); // +6 dB at 65 Hz
    const double pi = 3.14159265358979323846;
    auto gainAt = [&](double hz)
    {
        // Two seconds of signal, of which only the second half is measured, so the filter's
        // start-up transient does not count.
        std::vector<float> in(48000 * 2), out(in.size());
        for (size_t i = 0; i < in.size(); ++i)
            in[i] = float(std::sin(2.0 * pi * hz * double(i) / 48000.0));
        bank.process(in.data(), out.data(), int(in.size()));
        float peak = 0.0f;
        for (size_t i = in.size() / 2; i < in.size(); ++i)
            peak = std::max(peak, std::fabs(out[i]));
        // The input has amplitude 1, so the output peak is itself the gain; a peak of 2 would read
        // as about 6 dB.
        return 20.0f * std::log10(peak);
    };
    // The boost must be there at the centre and gone far above it. At 5000 Hz sample 12 falls on
    // 1.25 cycles, so the sampled sine does reach its peak.
    EXPECT_NEAR(gainAt(65.0), 6.0f, 0.1f);
    EXPECT_NEAR(gainAt(5000.0), 0.0f, 0.1f);
}
