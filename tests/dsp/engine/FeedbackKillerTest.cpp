/*
 * Feeds a sine with a little noise through FeedbackKiller and checks that a measurement finds the
 * tone and puts a notch on it. The fixture sets the killer up and run() supplies the audio; a
 * measurement advances with the samples processed, so tests start one and then run past its
 * length. Later tests cover bypass, a full bank, frequency limits and edits from a second thread.
 */
#include "dsp/engine/FeedbackKiller.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

using QN::ZRB::TK::FeedbackKiller;

namespace
{

constexpr float fs = 44100.0f;
constexpr int fftSize = 16384;
constexpr int block = 256;
// 24576 samples, or 96 blocks. Tests run one block more before they expect a measurement to have
// ended.
constexpr int measurementLength = fftSize + fftSize / 2;

struct FeedbackKillerTest : testing::Test
{
    FeedbackKiller killer;
    // Kept between run() calls so that a tone goes on without a jump, which would add other
    // frequencies.
    double phase = 0.0;
    std::mt19937 rng{11};

    void SetUp() override
    {
        killer.configure(fftSize, 2, 2, 0.0f, -100.0f);
        killer.setSampleRate(fs);
        killer.setMaxBlockSize(block);
    }

    // A howl at hz over a little noise; returns the output's RMS over the run.
    double run(double hz, int samples, float amplitude = 0.5f)
    {
        std::normal_distribution<float> noise(0.0f, 0.001f);
        std::vector<float> buf(block);
        double energy = 0.0;
        for (int done = 0; done < samples; done += block)
        {
            for (auto& v : buf)
            {
                v = amplitude * float(std::sin(phase)) + noise(rng);
                phase += 6.283185307179586 * hz / fs;
            }
            killer.process(buf.data(), buf.data(), block);
            for (float v : buf)
                energy += double(v) * double(v);
        }
        return std::sqrt(energy / samples);
    }

    // The centre of an FFT bin, so the frequency found can be compared with the tone itself.
    static double binFrequency(int k) { return double(fs) * k / fftSize; }
};

} // namespace

TEST_F(FeedbackKillerTest, IdleWithoutNotchesPassesTheInput)
{
    std::vector<float> in(block);
    std::vector<float> out(block);
    for (int i = 0; i < block; ++i)
        in[size_t(i)] = std::sin(0.1f * float(i));
    killer.process(in.data(), out.data(), block);
    EXPECT_EQ(in, out);
}

TEST_F(FeedbackKillerTest, FindsAndNotchesAFeedbackTone)
{
    const double howl = binFrequency(372); // about 1001 Hz
    const double before = run(howl, fftSize);
    killer.startMeasurement(true);
    run(howl, measurementLength + block);
    EXPECT_FALSE(killer.isMeasuring());
    ASSERT_EQ(killer.notchStatus(0), FeedbackKiller::active);
    EXPECT_FLOAT_EQ(killer.notchFrequency(0), float(howl));
    EXPECT_EQ(killer.notchStatus(1), FeedbackKiller::free);

    run(howl, fftSize); // let the notch settle
    const double after = run(howl, fftSize);
    // The tone's RMS is about 0.354, which puts the limit near 0.0035; the noise at 0.001 stays
    // below it.
    EXPECT_LT(after, before * 0.01); // more than 40 dB down
}

TEST_F(FeedbackKillerTest, StartingAgainDuringAMeasurementDoesNotRestartIt)
{
    killer.startMeasurement(true);
    // Stops two blocks short, at 94; three more make 97. Had the second start begun again, the
    // measurement would still be on.
    run(binFrequency(200), measurementLength - 2 * block);
    killer.startMeasurement(true);
    run(binFrequency(200), 3 * block);
    EXPECT_FALSE(killer.isMeasuring());
    EXPECT_EQ(killer.notchStatus(0), FeedbackKiller::active);
}

TEST_F(FeedbackKillerTest, BypassEndsTheMeasurementAndSilencesTheNotches)
{
    killer.startMeasurement(true);
    run(binFrequency(300), measurementLength + block);
    ASSERT_EQ(killer.notchStatus(0), FeedbackKiller::active);

    killer.startMeasurement(true);
    run(binFrequency(500), block);
    // Cuts off the second measurement after one block. The notch keeps its active status, but the
    // output equals the input while bypassed.
    killer.setBypassed(true);
    EXPECT_FALSE(killer.isMeasuring());
    EXPECT_EQ(killer.notchStatus(0), FeedbackKiller::active);
    std::vector<float> in(block, 0.25f);
    std::vector<float> out(block);
    killer.process(in.data(), out.data(), block);
    EXPECT_EQ(in, out);

    // A new measurement starts from nothing: a different howl lands in notch 1.
    killer.setBypassed(false);
    killer.startMeasurement(true);
    run(binFrequency(700), measurementLength + block);
    EXPECT_FLOAT_EQ(killer.notchFrequency(1), float(binFrequency(700)));
}

TEST_F(FeedbackKillerTest, AFullBankPlacesNothingUntilANotchIsReleased)
{
    // Tones take the notches in order, 100 in notch 0 and 200 in notch 1. Once the bank is full, a
    // further tone must not displace an earlier one.
    for (int k : {100, 200, 300, 400, 500})
    {
        killer.startMeasurement(true);
        run(binFrequency(k), measurementLength + block);
    }
    for (int i = 0; i < FeedbackKiller::notchCount; ++i)
        EXPECT_FLOAT_EQ(killer.notchFrequency(i), float(binFrequency(100 * (i + 1)))) << i;

    killer.setNotchStatus(2, FeedbackKiller::released);
    killer.startMeasurement(true);
    run(binFrequency(600), measurementLength + block);
    EXPECT_EQ(killer.notchStatus(2), FeedbackKiller::active);
    EXPECT_FLOAT_EQ(killer.notchFrequency(2), float(binFrequency(600)));
}

TEST_F(FeedbackKillerTest, NotchFrequenciesAreKeptBelowNyquist)
{
    killer.setNotchStatus(0, FeedbackKiller::active);
    // 22050 is exactly half the sample rate; the others lie above it, at zero or below zero.
    for (float hz : {30000.0f, 22050.0f, 0.0f, -50.0f})
    {
        killer.setNotchFrequency(0, hz);
        run(1000.0, int(fs)); // the switch's transient decays
        const double rms = run(1000.0, 4 * block);
        EXPECT_TRUE(std::isfinite(rms)) << hz;
        // The unfiltered tone has an RMS near 0.354, so 0.5 catches a filter that amplifies.
        EXPECT_LT(rms, 0.5) << hz;
    }
}

// The manager edits notches and measurements while the audio thread runs.
TEST_F(FeedbackKillerTest, EditsFromAnotherThreadWhileProcessing)
{
    std::atomic<bool> done{false};
    double rms = 0.0;
    std::thread audio(
        [&]
        {
            // run() is called on this thread alone, so phase and rng need no lock. rms is read
            // after join(), which orders that read behind this write.
            rms = run(binFrequency(400), int(fs));
            done = true;
        });
    for (int i = 0; !done; ++i)
    {
        killer.setNotchStatus(i % FeedbackKiller::notchCount, i % 3);
        killer.setNotchFrequency(i % FeedbackKiller::notchCount, float(50 + (i * 37) % 20000));
        killer.startMeasurement(i % 5 != 0);
        killer.setBypassed(i % 7 == 0);
    }
    audio.join();
    EXPECT_TRUE(std::isfinite(rms));
}
