// What the render command writes for a rig with stereo models: a stereo image where a post effect or
// the amp makes one, two equal channels where every model is mono, and the amp's right output heard
// through the cabinet.
#include "dsp/engine/ModelFactories.h"
#include "tests/cli/CommandRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using clitest::RenderFiles;

namespace
{
// A side signal 20 dB under the mid is a stereo image a listener hears plainly.
constexpr double heardAsStereoDb = -20.0;

struct RenderStereo : RenderFiles
{
    void SetUp() override
    {
        RenderFiles::SetUp();
        // Half a second of a decaying G3 with its octave.
        std::vector<float> note(24000);
        for (size_t i = 0; i < note.size(); ++i)
        {
            const float t = float(i) / 48000.0f, w = 2.0f * std::numbers::pi_v<float> * 196.0f * t;
            note[i] = (0.3f * std::sin(w) + 0.1f * std::sin(2.0f * w)) * std::exp(-4.0f * t);
        }
        clitest::writeFloatWav(input, note);
    }

    // The channels of `file` rendered from `in` with `options`.
    std::vector<std::vector<float>> render(std::vector<std::string> options, const std::string& in,
                                           const std::string& file)
    {
        options.push_back(in);
        options.push_back(file);
        EXPECT_EQ(clitest::runCommand("render", options), 0);
        double rate = 0.0;
        auto channels = clitest::readAll(file, rate);
        EXPECT_EQ(channels.size(), 2u);
        channels.resize(2);
        return channels;
    }
};

double sideToMidDb(const std::vector<float>& left, const std::vector<float>& right)
{
    double side = 1e-30, mid = 1e-30;
    for (size_t i = 0; i < left.size(); ++i)
    {
        side += 0.25 * double(left[i] - right[i]) * (left[i] - right[i]);
        mid += 0.25 * double(left[i] + right[i]) * (left[i] + right[i]);
    }
    return 10.0 * std::log10(side / mid);
}

// The cabinet row an amplifier chooses: the default of its cabinet parameter.
std::string cabinetOf(int amp)
{
    const Models::ModelRow& row = Models::ampModelEntry(amp);
    for (const Models::ParameterRow& p : row.parameters)
        if (p.id == row.cabId) return std::to_string(int(p.defaultValue));
    return "none";
}

float largestDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    float worst = 0.0f;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        worst = std::max(worst, std::fabs(a[i] - b[i]));
    return worst;
}
} // namespace

TEST_F(RenderStereo, StereoModelsGiveAStereoFileAndMonoOnesTwoEqualChannels)
{
    struct Case
    {
        std::vector<std::string> options;
        bool stereo;
    };
    const Case cases[] = {
        {{"--post", "1=6"}, true},                           // the chorus after the default amp
        {{"--post", "2=14", "--set", "postfx2:0=10"}, true}, // the reverb turned up
        {{"--amp", "70"}, true},                             // the amp with two outputs
        {{"--stomp", "0=6"}, false},                         // the chorus before the amp
        {{"--post", "1=19"}, false},                         // a mono echo
        {{"--amp", "70", "--post", "1=19"}, false},          // the two outputs into a mono echo
        {{"--amp", "54", "--set", "amp:6=10"}, true},        // the three-amp rig's chorus turned up
        {{"--amp", "54", "--set", "amp:2=2", "--set", "amp:7=100"}, true}, // its echo
        {{"--amp", "54", "--set", "amp:2=0"}, false}, // its side amplifiers without an effect
    };
    for (const Case& c : cases)
    {
        std::string what;
        for (const std::string& o : c.options)
            what += o + " ";
        const auto y = render(c.options, input, output);
        if (c.stereo)
            EXPECT_GT(sideToMidDb(y[0], y[1]), heardAsStereoDb) << what;
        else
            EXPECT_EQ(y[0], y[1]) << what;
    }
}

TEST_F(RenderStereo, TheTwoOutputAmpsRightChannelIsHeardThroughTheCabinet)
{
    struct Amp
    {
        int index;
        std::vector<std::string> options;
    };
    for (const Amp& amp : {Amp{70, {}}, Amp{54, {"--set", "amp:6=10"}}})
    {
        std::vector<std::string> options{"--amp", std::to_string(amp.index)};
        options.insert(options.end(), amp.options.begin(), amp.options.end());
        const auto heard = render(options, input, output);
        options.insert(options.end(), {"--set", "cab:12=1"});
        const auto dry = render(options, input, "dry.wav");
        // The dry right output alone through the cabinet the amp chose.
        clitest::writeFloatWav("right.wav", dry[1]);
        const auto rightAlone =
            render({"--empty", "--cab", cabinetOf(amp.index)}, "right.wav", "cabinet.wav");
        float peak = 0.0f;
        for (float v : heard[1])
            peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 1e-3f) << amp.index;
        EXPECT_GT(largestDifference(dry[1], heard[1]), 0.1f * peak) << amp.index;
        EXPECT_LT(largestDifference(rightAlone[0], heard[1]), 1e-4f * peak) << amp.index;
    }
}
