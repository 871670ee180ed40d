/*
 * Drives a cabinet model through its calling order and checks its defaults, its cabinet and
 * microphone selection, its pending rebuilds and the response that ends up playing. Parameter
 * changes are queued and reach the engine's builder when the queue is applied, while a changed
 * response is taken over as blocks run. That is why tests apply first, then run silence, and only
 * then look at the pending flag. Tests that care about sound compare the processed output with the
 * impulse held by the engine. The rate comparison at the end needs a pack file of its own and is
 * compiled only when VANTOR_PACK_FILE is defined.
 */
#include "dsp/engine/cab/CabModel.h"

#include "dsp/blocks/fft/RealFFT.h"

#include "tests/dsp/engine/cab/CabTestPack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace
{

using QN::ZRB::TK::CabEngine;

// A cabinet model through the rig's calling order, every parameter at its default.
class CabModelTest : public ::testing::Test
{
protected:
    // The pack has to be registered before the engine looks for its pieces. Resetting to the
    // defaults only queues them, so the queue is applied last and a test begins with the defaults
    // in force.
    void start(bool lowPower)
    {
        cabtest::registerCabTestPack();
        model.setLowPower(lowPower);
        model.create();
        model.prepare();
        model.setSampleRate(48000.0f);
        model.setMaxBlockSize(256);
        model.reset();
        model.resetAllParametersToDefault();
        model.applyQueuedParameters();
    }

    // Stepped parameters take their raw step here, such as 57 for a cabinet, although the call
    // says normalized. Applying at once lets the next expectation see the change without a block
    // being processed.
    void set(int id, float value)
    {
        model.setParameterNormalized(id, value);
        model.applyQueuedParameters();
    }

    // Processes silence in place, in blocks of the maximum size, to let the engine take pending
    // work. The count is rounded up to whole blocks: 4096 gives 16 blocks.
    void run(int samples)
    {
        std::vector<float> x(256, 0.0f);
        for (int done = 0; done < samples; done += 256)
            model.process({x.data(), x.data()}, {x.data(), x.data()}, 256);
    }

    Models::CabModel model;
};

TEST_F(CabModelTest, DeclaresItsParametersWithTheirDefaults)
{
    start(false);
    EXPECT_EQ(model.name(), "Cab");
    EXPECT_EQ(model.bypassParameterId(), 12);
    EXPECT_EQ(model.declaredParameterCount(), 14);
    EXPECT_TRUE(model.isSwitch(12));
    EXPECT_FALSE(model.isSwitch(13));
    const auto& b = *model.engine()->builder();
    EXPECT_EQ(b.cabinet(), 2);
    EXPECT_EQ(b.micModel(0), 5); // Mic value 0
    EXPECT_EQ(b.micModel(1), 2); // Mic value 1
    // The default fader value of 0.7 goes through a power curve, which gives about 0.585.
    EXPECT_NEAR(b.getHighLevel(), std::pow(0.7f, 1.50515f), 1e-5f);
    EXPECT_FALSE(model.engine()->rebuildPending()); // preparing built the defaults' response
}

TEST_F(CabModelTest, ImpulseLengthFollowsLowPower)
{
    start(true);
    EXPECT_EQ(model.engine()->impulseLength(), 512);
    EXPECT_EQ(model.engine()->builder()->table().length(), 512);
    // The first model was already created in low power, so the full length is checked on a new
    // one. Setting the rate is enough to fix the length; no block has to run.
    Models::CabModel full;
    full.setLowPower(false);
    full.create();
    full.prepare();
    full.setSampleRate(48000.0f);
    EXPECT_EQ(full.engine()->impulseLength(), 2048);
}

TEST_F(CabModelTest, CabinetFiftySevenSelectsTheSpecialCabinet)
{
    start(false);
    set(0, 57.0f);
    EXPECT_TRUE(model.specialCabSelected());
    EXPECT_EQ(model.engine()->getMode(), CabEngine::specialMode);
    set(2, 0.7f); // remembered while the special cabinet plays
    // The change of parameter 2 asks for a new response, but special mode does not build one, so
    // the request must still be pending after 32 blocks.
    run(8192);
    EXPECT_TRUE(model.engine()->rebuildPending());
    set(0, 0.0f);
    EXPECT_FALSE(model.specialCabSelected());
    EXPECT_EQ(model.engine()->getMode(), CabEngine::builtMode);
    // Back in built mode, 16 blocks are enough to take the held change together with the new
    // cabinet.
    run(4096);
    EXPECT_FALSE(model.engine()->rebuildPending());
    EXPECT_EQ(model.engine()->builder()->cabinet(), 0);
}

TEST_F(CabModelTest, TweeterLevelAndHighLevelCurve)
{
    start(false);
    EXPECT_FALSE(model.hasTweeterLevel());
    set(0, 60.0f);
    EXPECT_TRUE(model.hasTweeterLevel());
    set(0, 11.0f); // a tweeter too, but no High Level control on its screen
    EXPECT_FALSE(model.hasTweeterLevel());
    EXPECT_TRUE(model.engine()->builder()->selectedHasTweeter());
    set(13, std::pow(10.0f, -4.0f / 20.0f));
    // A fader at -4 dB is 0.631 as a linear value, and raised to the power 1.50515 it gives 0.5.
    EXPECT_NEAR(model.engine()->builder()->getHighLevel(), 0.5f, 1e-5f);
}

TEST_F(CabModelTest, MicrophoneValuesMapToRowsAndOutOfRangeKeepsThePrevious)
{
    start(false);
    // The index is the Mic value and the entry is the builder's row. Adding 0.5 to each value
    // shows that fractions are cut off, not rounded: 17.5 still means value 17, row 4.
    const int expected[18] = {5, 2, 12, 0, 7, 16, 23, 18, 17, 22, 1, 19, 13, 9, 21, 20, 3, 4};
    for (int v = 0; v < 18; ++v)
        EXPECT_EQ(Models::CabModel::microphoneRowFor(float(v) + 0.5f), expected[v]) << v;
    set(1, 13.0f);
    set(6, 4.0f);
    set(1, 18.0f);
    set(6, -1.0f);
    set(0, 1e30f);
    // The first microphone keeps row 9 from value 13, because 18 is one past the last value, and
    // the second keeps row 7 from value 4. A float of 1e30 does not fit an int, so the range must
    // be tested before any conversion; the cabinet stays at its default of 2.
    EXPECT_EQ(model.engine()->builder()->micModel(0), 9);
    EXPECT_EQ(model.engine()->builder()->micModel(1), 7);
    EXPECT_EQ(model.engine()->builder()->cabinet(), 2);
}

TEST_F(CabModelTest, AmpLinkAndBypassReachTheirTargets)
{
    start(false);
    // Amp link is not a queued parameter: it reaches the builder without applyQueuedParameters.
    model.setAmpLink(1.0f);
    EXPECT_TRUE(model.engine()->builder()->getAmpLink());
    model.setAmpLink(0.0f);
    EXPECT_FALSE(model.engine()->builder()->getAmpLink());
    // Lets the engine finish any rebuild left by the amp link calls, so that the last check sees
    // only the effect of bypass.
    run(4096);
    set(12, 1.0f);
    EXPECT_TRUE(model.isBypassed());
    EXPECT_FALSE(model.engine()->rebuildPending()); // bypass changes no response
}

TEST_F(CabModelTest, AmpLinkAloneRebuildsTheResponse)
{
    start(false);
    set(0, 0.0f); // a cabinet with an impedance piece
    // Takes cabinet 0's response first, which leaves amp link as the only change for the second
    // run.
    run(4096);
    model.setAmpLink(1.0f);
    run(4096);
    const CabEngine& engine = *model.engine();
    // A copy is needed because the forced rebuild below renews the engine's impulse. If both are
    // equal, the response already playing had taken in amp link.
    const std::vector<float> played(engine.currentImpulse(),
                                    engine.currentImpulse() + engine.impulseLength());
    model.engine()->rebuild();
    EXPECT_EQ(played,
              std::vector<float>(engine.currentImpulse(), engine.currentImpulse() + engine.impulseLength()));
}

// A cabinet model prepared through the rig's calling order, its defaults queued, and an impulse at sample
// 0 run through it in blocks, each block taking the queued changes first as the rig does.
struct FreshCabinet
{
    // Unlike CabModelTest::start, this leaves the queue unapplied, so the first block has to pick
    // up the defaults and whatever a test sets after construction.
    FreshCabinet(float rate, int block) : block(block)
    {
        model.setLowPower(false);
        model.create();
        model.prepare();
        model.setSampleRate(rate);
        model.setMaxBlockSize(block);
        model.reset();
        model.resetAllParametersToDefault();
    }

    std::vector<float> impulseResponse(int samples)
    {
        // Rounded up to whole blocks: 2000 samples in blocks of 64 would need 32 blocks, or 2048
        // samples. The surplus is cut off at the end.
        std::vector<float> x(std::size_t((samples + block - 1) / block * block), 0.0f);
        x[0] = 1.0f;
        for (std::size_t at = 0; at < x.size(); at += std::size_t(block))
        {
            model.applyQueuedParameters();
            float* b = x.data() + at;
            model.process({b, b}, {b, b}, block);
        }
        x.resize(std::size_t(samples));
        return x;
    }

    int block;
    Models::CabModel model;
};

TEST(CabModelFirstBlock, AnImpulseGetsTheBuiltResponseFromTheFirstBlockAtAnyBlockSize)
{
    cabtest::registerCabTestPack();
    // The defaults, or settings the rig gives before the first block.
    struct Case
    {
        float cabinet; // −1: the default
        float ampLink;
    };
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{0, 1}})
    {
        SCOPED_TRACE(::testing::Message() << "cabinet " << c.cabinet << ", amp link " << c.ampLink);
        std::vector<std::vector<float>> responses;
        for (const int block : {64, 1024})
        {
            FreshCabinet cab(48000.0f, block);
            if (c.cabinet >= 0.0f) cab.model.setParameterNormalized(0, c.cabinet);
            cab.model.setAmpLink(c.ampLink);
            responses.push_back(cab.impulseResponse(2048));
            EXPECT_FALSE(cab.model.engine()->rebuildPending());
            cab.model.engine()->rebuild(); // what the settings give
            const float* built = cab.model.engine()->currentImpulse();
            for (int i = 0; i < 2048; ++i)
                ASSERT_NEAR(responses.back()[std::size_t(i)], built[i], 1e-5f)
                    << "block " << block << " at " << i;
        }
        // Exact equality, not a tolerance: the block size must not change the output at all.
        EXPECT_EQ(responses[0], responses[1]);
        EXPECT_LT(responses[0][0], 0.9f); // the built response, not the input passed through
    }
}

} // namespace

#ifdef VANTOR_PACK_FILE
namespace
{

// The response's power spectrum on a grid fine enough for the lowest band: bin k at k·fs/fftSize.
std::vector<double> powerSpectrum(const float* h, int length)
{
    constexpr int fftSize = 1 << 16;
    QN::ZRB::TK::RealFFT fft(fftSize);
    // The transform works in place and leaves pairs of real and imaginary parts, so the buffer
    // needs two floats more than the transform size. The zeros after the impulse are padding.
    std::vector<float> x(fftSize + 2, 0.0f);
    std::copy_n(h, std::min(length, fftSize), x.begin());
    fft.forward(x.data());
    std::vector<double> power(fftSize / 2);
    for (std::size_t k = 1; k < power.size(); ++k)
        power[k] = double(x[2 * k]) * x[2 * k] + double(x[2 * k + 1]) * x[2 * k + 1];
    return power;
}

// Mean power over a third of an octave around `centre`, in dB.
double bandLevelDb(const std::vector<double>& power, double fs, double centre)
{
    // The spectrum holds half the transform size, hence the factor 2. At 48 kHz this is 65536 /
    // 48000, about 1.365 bins per Hz, so the 100 Hz band covers bins 121 to 153.
    const double binsPerHz = 2.0 * double(power.size()) / fs;
    const auto first = std::size_t(centre * std::pow(2.0, -1.0 / 6.0) * binsPerHz);
    const auto last = std::size_t(centre * std::pow(2.0, 1.0 / 6.0) * binsPerHz);
    double sum = 0.0;
    for (std::size_t k = first; k <= last; ++k)
        sum += power[k];
    // Dividing by the number of bins keeps rates comparable: the 100 Hz band has 33 bins at 48 kHz
    // but 17 at 96 kHz.
    return 10.0 * std::log10(sum / double(last - first + 1));
}

} // namespace

// Each cabinet sounds the same at every rate: in every band its level at 44.1 and 96 kHz lies within 1 dB
// of its level at 48 kHz.
TEST(CabModelRates, EveryBandLiesWithinOneDecibelOfItsLevelAt48kHz)
{
    QN::VNK::Pak::registerPackFile(VANTOR_PACK_FILE);
    struct Case
    {
        float cabinet, ampLink, mic1Distance;
    };
    const double bands[] = {100, 200, 400, 800, 1600, 3150, 5000, 8000};
    for (const Case c : {Case{2, 0, 0}, Case{2, 1, 0}, Case{11, 0, 0.5f}, Case{60, 1, 0.3f}})
    {
        std::vector<double> reference;
        // 48 kHz must come first, because it fills the reference levels that the other two rates
        // read.
        for (const float rate : {48000.0f, 44100.0f, 96000.0f})
        {
            SCOPED_TRACE(::testing::Message() << "cabinet " << c.cabinet << ", amp link " << c.ampLink
                                              << ", mic 1 distance " << c.mic1Distance << " at " << rate);
            FreshCabinet cab(rate, 256);
            cab.model.setParameterNormalized(0, c.cabinet);
            cab.model.setParameterNormalized(2, c.mic1Distance);
            // No block runs in this test, so the queued cabinet and distance must be applied by
            // hand before the rebuild.
            cab.model.applyQueuedParameters();
            cab.model.setAmpLink(c.ampLink);
            QN::ZRB::TK::CabEngine& engine = *cab.model.engine();
            engine.rebuild();
            const auto power = powerSpectrum(engine.currentImpulse(), engine.impulseLength());
            for (std::size_t b = 0; b < std::size(bands); ++b)
            {
                const double level = bandLevelDb(power, rate, bands[b]);
                if (rate == 48000.0f)
                    reference.push_back(level);
                else
                    EXPECT_NEAR(level, reference[b], 1.0) << bands[b] << " Hz";
            }
        }
    }
}
#endif
