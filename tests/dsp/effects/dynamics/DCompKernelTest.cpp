// The transconductance compressor: its tables through the circuit's telling values, its resting envelope
// and the level range it narrows.
#include "dsp/effects/dynamics/DCompKernel.h"
#include "tests/dsp/amps/SoundComparison.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

std::unique_ptr<DCompKernel> dCompAt(float sensitivity, float output = 1.0f)
{
    auto kernel = std::make_unique<DCompKernel>();
    bringUp(*kernel, fs);
    kernel->setSensitivity(sensitivity);
    kernel->setOutput(output);
    return kernel;
}

struct Row
{
    float x;
    double y;
};
} // namespace

TEST(DCompKernel, TheTablesPassThroughTheCircuitsTellingValues)
{
    DCompKernel kernel;
    kernel.prepare(); // the junction tables are sheared by the branches' resistance only at a rate
    for (const Row r :
         {Row{-18e-6f, 9.0}, Row{0, 6.8647}, Row{82e-6f, 4.8455}, Row{482e-6f, 6.776}, Row{999e-6f, 9.2833}})
        EXPECT_NEAR(kernel.sideNodeCurve.lookup(r.x), r.y, 1e-3) << "side node " << r.x;
    for (const Row r : {Row{-18e-6f, 9.8e-8}, Row{0, 2.1422}, Row{82e-6f, 4.818}, Row{482e-6f, 6.7676},
                        Row{999e-6f, 9.2775}})
        EXPECT_NEAR(kernel.outputNodeCurve.lookup(r.x), r.y, 1e-3) << "output node " << r.x;
    EXPECT_NEAR(kernel.sideNodeCurve.lookup(1099e-6f) - 9.2833, 4851.0 * 100e-6, 1e-3);
    for (const Row r :
         {Row{-1, -0.28198}, Row{0, -2.3e-12}, Row{0.5f, 1.08e-8}, Row{0.8f, 3.5211e-3}, Row{1, 1.18861e-2}})
        EXPECT_NEAR(kernel.branch1Junction.lookup(r.x) / r.y, 1.0, 1e-3) << "junction current " << r.x;
    for (const Row r : {Row{-1, 7.248e11}, Row{0, 7.451e11}, Row{0.3f, 7.523e9}, Row{0.5f, 3.1998e6},
                        Row{0.8f, 108.151}, Row{1, 128.823}})
        EXPECT_NEAR(kernel.junctionResistance.lookup(r.x) / r.y, 1.0, 1e-3) << "junction resistance " << r.x;
    // Between the rows the junction conducts ever more with its voltage.
    for (float v = -0.999f; v < 1.0f; v += 0.001f)
        EXPECT_GE(kernel.branch1Junction.lookup(v), kernel.branch1Junction.lookup(v - 0.001f)) << v;
}

TEST(DCompKernel, SilenceGivesSilenceAndTheEnvelopeRestsNearNineVolts)
{
    const auto kernel = dCompAt(0.6171875f);
    const auto y = run(*kernel, std::vector<float>(size_t(fs), 0.0f));
    EXPECT_LT(peak(y), 1e-6f);
    EXPECT_NEAR(kernel->envelopeVoltage, 9.0f, 0.05f);
}

TEST(DCompKernel, ALoudInputLowersTheEnvelopeAndNarrowsTheLevelRange)
{
    std::vector<double> outputDb;
    for (const float inputDb : {-40.0f, -20.0f, 0.0f})
    {
        const auto kernel = dCompAt(1.0f);
        const float amplitude = std::pow(10.0f, inputDb / 20.0f);
        const auto y = run(*kernel, sine(440.0f, amplitude, int(fs), fs));
        outputDb.push_back(decibels(amplitudeAt(y, 440.0f, fs, size_t(fs / 2))));
        if (inputDb == 0.0f)
        {
            EXPECT_LT(kernel->envelopeVoltage, 8.0f);
        }
    }
    // 40 dB of input span less than 10 dB of output, still in their order.
    EXPECT_GT(outputDb[1], outputDb[0]);
    EXPECT_GT(outputDb[2], outputDb[1]);
    EXPECT_LT(outputDb[2] - outputDb[0], 10.0);
}

TEST(DCompKernel, TheSensitivitySetsTheGainAndTheSameOutputKeepsTheFilterState)
{
    const auto x = sine(440.0f, 0.01f, int(fs / 2), fs);
    const auto low = dCompAt(0.0f), high = dCompAt(1.0f);
    const double lowDb = decibels(amplitudeAt(run(*low, x), 440.0f, fs, x.size() / 2));
    const double highDb = decibels(amplitudeAt(run(*high, x), 440.0f, fs, x.size() / 2));
    EXPECT_GT(highDb, lowDb + 6.0);
    const float state = high->outputFilter.s[0];
    high->setOutput(1.0f);
    EXPECT_EQ(high->outputFilter.s[0], state);
}

// The junctions read from their grids play as read from the tables themselves: a difference 60 dB under the
// signal and no third-octave band moved by 0.1 dB, over the phrase and level sweep, at both sensitivity ends,
// loud and quiet, and at a rate so low that the branches' shear reaches beyond the grids.
TEST(DCompKernel, TheJunctionGridsPlayAsTheTables)
{
    struct Case
    {
        float rate, sensitivity, peak;
    };
    for (const Case c :
         {Case{48000.0f, 0.0f, 1.0f}, Case{48000.0f, 1.0f, 0.1f}, Case{96000.0f, 0.6171875f, 1.0f},
          Case{44100.0f, 1.0f, 1.0f}, Case{8000.0f, 1.0f, 1.0f}})
    {
        const std::vector<float> x = SoundComparison::phraseAndSweep(c.rate, c.peak);
        const auto render = [&](bool byGrid)
        {
            DCompKernel kernel;
            bringUp(kernel, c.rate, 64);
            kernel.junctionsByGrid = byGrid;
            kernel.setSensitivity(c.sensitivity);
            kernel.setOutput(1.0f);
            return run(kernel, x, 64);
        };
        const SoundComparison::Comparison result =
            SoundComparison::compare(render(false), render(true), c.rate);
        EXPECT_LT(result.differenceDb, -60.0) << "rate " << c.rate << " sensitivity " << c.sensitivity;
        EXPECT_LT(result.worstBandDb, 0.1) << "rate " << c.rate << " sensitivity " << c.sensitivity;
    }
}

// One position reads both node tables as they read their current, inside, below and above them, and
// each branch's share of its node voltage: the step of its open-circuit port voltage per volt of node.
TEST(DCompKernel, TheNodeCellsReadTheTablesAndTheBranchShares)
{
    const auto kernel = dCompAt(0.5f);
    const QN::ZRB::TK::TransferCurveTable& side = kernel->sideNodeCurve;
    const auto shareOf = [](const QN::ZRB::TK::StateSpaceFilter1fSinglePort& branch)
    {
        const auto open = [&](float s)
        {
            auto st = branch.stepper();
            float v = 0.0f;
            st.step({s}, [&v](float x) { return v = x, 0.0f; });
            return double(v);
        };
        return open(1.0f) - open(0.0f);
    };
    const double sideShare = shareOf(kernel->branch1), outputShare = shareOf(kernel->branch2);
    for (const float current : {-40e-6f, -18e-6f, -3.3e-6f, 0.0f, 41.7e-6f, 481.2e-6f, 998.6e-6f, 1200e-6f})
    {
        float fraction = 0.0f;
        const DCompKernel::NodeCell& cell = kernel->nodeCellAt(side.scale * (current - side.xMin), fraction);
        const double s = cell.side + fraction * cell.sideStep, o = cell.output + fraction * cell.outputStep;
        // 60 dB under the node voltages' swing.
        EXPECT_NEAR(s, side.lookup(current), 1e-3) << current;
        EXPECT_NEAR(o, kernel->outputNodeCurve.lookup(current), 1e-3) << current;
        EXPECT_NEAR(cell.sideShare + fraction * cell.sideShareStep, sideShare * s, 1e-3) << current;
        EXPECT_NEAR(cell.outputShare + fraction * cell.outputShareStep, outputShare * o, 1e-3) << current;
    }
}

// The envelope loop carries over from block to block: any block size gives the same samples, from rest.
TEST(DCompKernel, AnyBlockSizePlaysAlike)
{
    const std::vector<float> x = SoundComparison::phraseAndSweep(fs, 1.0f);
    const auto render = [&](int block)
    {
        const auto kernel = dCompAt(1.0f);
        return run(*kernel, x, block);
    };
    const std::vector<float> whole = render(256);
    for (const int block : {1, 63, 64})
        EXPECT_EQ(render(block), whole) << "block " << block;
}
