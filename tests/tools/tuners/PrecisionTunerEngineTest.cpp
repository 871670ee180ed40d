#include "tools/tuners/PrecisionTunerEngine.h"
#include "tools/tuners/ProcessTuner.h"
#include "tools/tuners/TunerUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{

constexpr float fs = 44100.0f;
constexpr int block = 256;

struct PrecisionTunerTest : testing::Test
{
    PrecisionTunerEngine engine;
    double phase = 0.0;

    void SetUp() override
    {
        engine.init();
        engine.setSampleRate(fs);
        engine.setMaxBlockSize(block);
    }

    // Feeds a sine through analyse and returns the values pushed meanwhile.
    std::vector<float> feed(double hz, float amplitude, float seconds)
    {
        std::vector<float> x(block);
        std::vector<float> values;
        for (int b = 0; b < int(seconds * fs / block); ++b)
        {
            for (auto& v : x)
            {
                v = amplitude * float(std::sin(phase));
                phase += 6.283185307179586 * hz / fs;
            }
            const std::vector<float> before = x;
            engine.analyse(x.data(), block);
            EXPECT_EQ(x, before);
            while (const float* v = engine.popValue())
                values.push_back(*v);
        }
        return values;
    }
};

} // namespace

TEST_F(PrecisionTunerTest, TargetsFollowTheTemperamentTables)
{
    EXPECT_FLOAT_EQ(engine.targetFrequencyOf(0, 4), 440.0f);     // A4
    EXPECT_NEAR(engine.targetFrequencyOf(3, 4), 261.63f, 0.01f); // C4
    EXPECT_NEAR(engine.targetFrequencyOf(7, 4), 329.63f, 0.01f); // E4
    EXPECT_NEAR(engine.targetFrequencyOf(0, 0), 27.5f, 0.001f);  // A0
    engine.setTemperament(1);                                    // Pythagorean, root C
    EXPECT_NEAR(engine.targetFrequencyOf(7, 4), 331.14f, 0.02f); // E4 is 7.9 cents sharp
    EXPECT_NEAR(engine.targetFrequencyOf(3, 4), 261.63f, 0.01f); // the root is untouched
    engine.setTemperament(0);
    engine.setReference(442.0f);
    EXPECT_FLOAT_EQ(engine.targetFrequencyOf(0, 4), 442.0f);
}

TEST_F(PrecisionTunerTest, TemperedNoteBoundariesLieBetweenTheTemperedPitches)
{
    engine.setTemperament(2);                           // Just Major, root C
    EXPECT_EQ(engine.chooseTemperedNote(3, 45.0f), 4);  // C +45 is past the 35.35 boundary: C sharp
    EXPECT_EQ(engine.chooseTemperedNote(3, 30.0f), 3);  // stays C
    EXPECT_EQ(engine.chooseTemperedNote(2, 45.0f), 3);  // B +45 is past 44.15: C
    EXPECT_EQ(engine.chooseTemperedNote(2, 40.0f), 2);  // stays B
    EXPECT_EQ(engine.chooseTemperedNote(7, -49.0f), 6); // E -49 is 51 above E flat: below 51.05
}

TEST_F(PrecisionTunerTest, InTuneA4ReadsZeroAfterSettling)
{
    const auto values = feed(440.0, 0.5f, 1.0f);
    ASSERT_GT(values.size(), 100u);
    EXPECT_FLOAT_EQ(values.front(), PrecisionTunerEngine::noReading);
    EXPECT_NEAR(values.back(), 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(engine.targetFrequency(), 440.0f);
    EXPECT_EQ(engine.captureLengthSamples(), 200);
    EXPECT_NEAR(engine.getFrequency(), 440.0f, 0.1f);
    int note = -1;
    int octave = -1;
    float cents = 9.0f;
    ASSERT_TRUE(engine.getNote(&note, &octave, &cents));
    EXPECT_EQ(note, 0);
    EXPECT_EQ(octave, 4);
    EXPECT_NEAR(cents, 0.0f, 0.01f);

    engine.setTransposition(2);
    ASSERT_TRUE(engine.getNote(&note, &octave, &cents));
    EXPECT_EQ(note, 10); // reported as G
    EXPECT_EQ(octave, 4);
}

TEST_F(PrecisionTunerTest, TenCentsSharpReadsATenth)
{
    const auto values = feed(440.0 * std::pow(2.0, 10.0 / 1200.0), 0.5f, 1.5f);
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back(), 0.10f, 0.005f);
}

TEST_F(PrecisionTunerTest, SettlesForAFifthOfASecondAfterEveryNoteChange)
{
    feed(440.0, 0.5f, 1.0f);
    const auto values = feed(329.63, 0.5f, 1.0f);
    // 130 values a second: about 26 of them fall into the settling time.
    const auto settling = std::count(values.begin(), values.end(), PrecisionTunerEngine::noReading);
    EXPECT_GE(settling, 24);
    EXPECT_LE(settling, 28);
    EXPECT_NEAR(values.back(), 0.0f, 0.01f);
    EXPECT_NEAR(engine.targetFrequency(), 329.63f, 0.01f);
}

TEST_F(PrecisionTunerTest, NoInputPushesNoReadingValuesAtTheValueRate)
{
    const auto values = feed(440.0, 0.0f, 1.0f);
    EXPECT_NEAR(double(values.size()), 130.0, 2.0);
    for (float v : values)
        EXPECT_FLOAT_EQ(v, PrecisionTunerEngine::noReading);
    int note = 0;
    int octave = 0;
    float cents = 0.0f;
    EXPECT_FALSE(engine.getNote(&note, &octave, &cents));
}

TEST_F(PrecisionTunerTest, ValuesBeyondTheFifoAreDropped)
{
    std::vector<float> x(block, 0.0f);
    for (int b = 0; b < int(4.0f * fs / block); ++b)
        engine.analyse(x.data(), block);
    int count = 0;
    while (engine.popValue() != nullptr)
        ++count;
    EXPECT_EQ(count, 249);
}

TEST_F(PrecisionTunerTest, WaveFramesAreNormalisedAndHaveTheAskedLength)
{
    feed(440.0, 0.5f, 0.5f);
    const TunerWaveFrame* frame = engine.popFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->count, 272);
    float peak = 0.0f;
    for (int i = 0; i < frame->count; ++i)
        peak = std::max(peak, std::fabs(frame->samples[size_t(i)]));
    EXPECT_NEAR(peak, 1.0f, 0.05f);

    engine.setWaveDecimation(9000); // beyond a frame: clamped
    while (engine.popFrame() != nullptr)
    {
    }
    feed(440.0, 0.5f, 0.1f);
    frame = engine.popFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->count, TunerWaveFrame::capacity);
}

TEST_F(PrecisionTunerTest, ValueRateIsClampedToOnePerSecondAndTheSampleRate)
{
    EXPECT_FALSE(engine.setDecimation(0.5f));
    EXPECT_FALSE(engine.setDecimation(1e6f));
    EXPECT_TRUE(engine.setDecimation(100.0f));
}

TEST(ProcessTuner, MutesOnlyWhileActiveAndKeepsTheBlockOtherwise)
{
    TunerUnit unit;
    PrecisionTunerEngine precision;
    precision.init();
    for (float rate : {fs})
    {
        unit.setSampleRate(rate);
        precision.setSampleRate(rate);
    }
    unit.setMaxBlockSize(block);
    precision.setMaxBlockSize(block);

    const std::vector<float> in(block, 0.3f);
    auto run = [&]
    {
        std::vector<float> buf = in;
        processTuner(unit, precision, buf.data(), block);
        return buf;
    };

    unit.setMute(true);
    EXPECT_EQ(run(), in); // inactive: no muting
    unit.setActive(true);
    EXPECT_EQ(run(), std::vector<float>(block, 0.0f));
    unit.setMute(false);
    unit.setBypassBasicTuner(true);
    EXPECT_EQ(run(), in);
    unit.setMute(true);
    EXPECT_EQ(run(), std::vector<float>(block, 0.0f));
}

TEST(TunerUnit, ReadsTheBasicTunerWithoutItsOctave)
{
    TunerUnit unit;
    unit.setSampleRate(fs);
    unit.setMaxBlockSize(block);
    std::vector<float> x(block);
    double phase = 0.0;
    for (int b = 0; b < int(fs / block); ++b)
    {
        for (auto& v : x)
        {
            v = 0.5f * float(std::sin(phase));
            phase += 6.283185307179586 * 261.63 / fs;
        }
        unit.process(x.data(), block);
    }
    int note = -1;
    float cents = 99.0f;
    ASSERT_TRUE(unit.getNote(&note, &cents));
    EXPECT_EQ(note, 3);
    EXPECT_NEAR(cents, 0.0f, 2.0f);
}

// The screens change settings and read results while the audio thread runs.
TEST_F(PrecisionTunerTest, SettingsAndReadingsFromAnotherThreadWhileProcessing)
{
    std::atomic<bool> done{false};
    std::thread audio(
        [&]
        {
            feed(440.0, 0.5f, 1.0f);
            done = true;
        });
    int frames = 0;
    for (int i = 0; !done; ++i)
    {
        engine.setWaveDecimation(1 + (i * 977) % 6000);
        engine.setTemperament(i % 8);
        engine.setReference(430.0f + float(i % 20));
        int note = 0;
        int octave = 0;
        float cents = 0.0f;
        engine.getNote(&note, &octave, &cents);
        if (const TunerWaveFrame* frame = engine.popFrame())
        {
            EXPECT_LE(frame->count, TunerWaveFrame::capacity);
            ++frames;
        }
    }
    audio.join();
    EXPECT_GT(frames, 0);
}

// A low reference pitch puts targets below 10 Hz, whose two periods exceed the
// capture buffer: such frames are not shown, and nothing is written past it.
TEST_F(PrecisionTunerTest, TargetsTooLowForTheCaptureBufferShowNoFrames)
{
    engine.setReference(76.0f);
    feed(9.5, 0.5f, 6.0f); // A1 against a 76 Hz reference
    EXPECT_NEAR(engine.targetFrequency(), 9.5f, 0.01f);
    EXPECT_GT(engine.captureLengthSamples(), int(fs / 5.0f));
    EXPECT_EQ(engine.popFrame(), nullptr);
}
