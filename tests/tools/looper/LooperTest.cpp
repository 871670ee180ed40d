/*
 * Runs the looper block by block in a test folder and checks loop length, track states, output
 * samples and the files it leaves. The first layer fixes the loop length; a later layer waits for
 * the loop start and then records one loop. The fixture computes its input from a running sample
 * count, so a played sample can be recognised by its value. The last test runs the rig part alone,
 * under a guard that counts allocations and mutex locks.
 */
#include "tools/looper/Looper.h"
#include "tools/looper/LooperRigPart.h"

#include "platform/base/FileUtilities.h"
#include "tests/dsp/engine/RealTimeGuard.h"
#include "tests/platform/TestFolder.h"

#include <cmath>
#include <fstream>

using namespace QN::ZRB::TK;

namespace
{
constexpr float rate = 44100.0f;
constexpr int block = 256;
// The gain at the default volume v = 0.7273, from the curve 2 * v^2.17661 that the reload test
// checks at 0.5.
constexpr float defaultGain = 1.0000792f;

struct CountingListener : LooperListener
{
    void looperChanged() override { ++changes; }
    void sampleRateChanged(double from, double to) override { rates = {from, to}; }
    int changes = 0;
    std::pair<double, double> rates{0, 0};
};

class LooperTest : public TestFolder
{
protected:
    void SetUp() override
    {
        // Has to come first: root, handed to the looper below, belongs to the base fixture.
        TestFolder::SetUp();
        looper = std::make_unique<Looper>();
        looper->setListener(&listener);
        looper->setSampleRate(rate);
        looper->setBlockSize(block);
        looper->setWorkingDirectory(root.string());
    }

    // Runs `frames` samples in blocks of at most `block` with the input `live(t)` (t counts every sample this
    // fixture has run); the left outputs.
    std::vector<float> run(int64_t frames, float (*live)(int64_t) = [](int64_t) { return 0.0f; })
    {
        std::vector<float> out;
        while (frames > 0)
        {
            // The last block may be shorter: 30000 samples make 117 blocks of 256 and one of 48.
            const int n = int(std::min<int64_t>(frames, block));
            std::vector<float> left(static_cast<size_t>(n)), right(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i)
                left[size_t(i)] = right[size_t(i)] = live(clock + i);
            // Works in place: the buffers go in as the live signal and come back as the output.
            looper->process(left.data(), right.data(), n);
            out.insert(out.end(), left.begin(), left.end());
            clock += n;
            frames -= n;
        }
        return out;
    }

    // A first layer of exactly `frames` samples of a ramp.
    void recordFirstLayer(int64_t frames)
    {
        // Sample i of the loop is ramp(i) only if clock is a multiple of 1000 here, as it is at
        // the start of a test.
        looper->recordStart();
        run(frames, ramp);
        looper->recordStop();
    }

    // Repeats every 1000 samples and stays below 0.1, so a value tells its place within a
    // thousand.
    static float ramp(int64_t t) { return float(t % 1000) * 1e-4f; }

    std::string session() const
    {
        std::string text;
        readFileToString(path("Looper.xml"), text);
        return text;
    }

    // Declared before looper, so it outlives the looper that reports to it.
    CountingListener listener;
    std::unique_ptr<Looper> looper;
    int64_t clock = 0;
};

TEST_F(LooperTest, TheFirstLayerSetsTheLoopAndPlaysAtOnce)
{
    recordFirstLayer(30000);
    EXPECT_EQ(looper->loopLength(), 30000);
    EXPECT_EQ(looper->trackState(0), LoopStatePlaying);
    EXPECT_EQ(looper->trackState(1), LoopStateReady);
    // A track's duration counts a lead-in of 689 samples on top of the loop; the raw files carry
    // it too.
    EXPECT_EQ(looper->trackDuration(0), 30000 + 689);
    // The loop plays from its start, over the (silent) live signal, at the default gain.
    const auto out = run(1000);
    for (int i = 0; i < 1000; ++i)
        ASSERT_NEAR(out[size_t(i)], defaultGain * ramp(i), 1e-6f) << i;
    looper->flush();
    EXPECT_NE(session().find("<duration>30000</duration>"), std::string::npos);
}

TEST_F(LooperTest, TempoModeCountsInABarAndRoundsTheLoopToWholeBeats)
{
    looper->setTempo(120.0f);
    looper->enableTempoMode(true);
    struct Case
    {
        double beats;
        int64_t loop;
    };
    // A beat is 22050 samples. 1.6 beats round up to 2 and 3.7 to 4, exactly 2.5 come down to 2,
    // and 0.3 still gives one whole beat, so the loop does not end up empty.
    for (const auto& [beats, loop] : {Case{1.6, 44100}, Case{2.5, 44100}, Case{0.3, 22050}, Case{3.7, 88200}})
    {
        // Without this the loop of the previous case would remain, and the new recording would be
        // an overdub instead of setting a length.
        looper->clear();
        looper->recordStart();
        EXPECT_EQ(looper->trackState(0), LoopStateCountIn);
        run(88200); // a bar of four beats at 22050 samples
        run(int64_t(beats * 22050));
        EXPECT_EQ(looper->trackState(0), LoopStateRecording);
        looper->recordStop();
        EXPECT_EQ(looper->loopLength(), loop) << beats;
    }
}

TEST_F(LooperTest, ARecordingOfHalfASecondOrLessCannotBeStoppedFromTheScreens)
{
    looper->recordStart();
    // The limit is exclusive: 22050 samples are still too few, one more is enough. recordStop
    // itself does not apply it, since the tempo test ends a layer after 0.3 of a beat.
    run(22050);
    EXPECT_FALSE(looper->canStopRecording());
    run(1);
    EXPECT_TRUE(looper->canStopRecording());
}

TEST_F(LooperTest, AnOverdubWaitsForTheLoopStartThenRecordsOneLoopExactly)
{
    recordFirstLayer(30000);
    run(20000);
    looper->recordStart(); // 10000 samples before the loop end
    // The track already reports recording while it is still waiting for the loop start.
    EXPECT_EQ(looper->trackState(1), LoopStateRecording);
    // These samples only bring the loop to its start; the layer itself is the 30000 that follow.
    run(10000, ramp);
    run(30000, ramp);
    // The last sample is in, but the end is noticed only when the next block begins.
    EXPECT_TRUE(looper->isRecording());
    run(block); // the block after the last recorded sample ends the layer
    EXPECT_FALSE(looper->isRecording());
    EXPECT_EQ(looper->trackDuration(1), 30000 + 689);
    EXPECT_EQ(looper->trackState(1), LoopStatePlaying);
    EXPECT_EQ(looper->trackState(2), LoopStateReady);
}

TEST_F(LooperTest, AutoModeChainsTheLayersUntilAllFourHaveContent)
{
    looper->enableAutoMode(true);
    recordFirstLayer(30000);
    run(block); // the next layer starts at once
    EXPECT_TRUE(looper->isRecording());
    EXPECT_EQ(looper->trackState(1), LoopStateRecording);
    // Each pass gives one loop and a block to spare. With the block above that makes 91024
    // samples, past the 90000 that three chained layers take.
    for (int layer = 1; layer < 4; ++layer)
        run(30000 + block);
    EXPECT_FALSE(looper->isRecording());
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(looper->trackState(t), LoopStatePlaying) << t;
}

TEST_F(LooperTest, ClearingKeepsTheLoopWhileOtherLayersRemain)
{
    recordFirstLayer(30000);
    looper->recordStart();
    // Enough for up to one loop of waiting, one loop of recording and the block that ends the
    // layer.
    run(60000 + block, ramp);
    ASSERT_EQ(looper->trackState(1), LoopStatePlaying);
    // Layer 1 still has content, so the loop length must survive although the track that set it is
    // emptied.
    ASSERT_TRUE(looper->clearTrack(0));
    EXPECT_EQ(looper->loopLength(), 30000);
    EXPECT_EQ(looper->trackState(0), LoopStateReady);
    looper->setTempo(120.0f);
    looper->enableTempoMode(true);
    looper->recordStart(); // waits for the loop start, without a count-in
    EXPECT_EQ(looper->trackState(0), LoopStateRecording);
    // Tempo mode is on, yet the loop already exists, so there is no bar to count in.
    EXPECT_EQ(looper->getCountDown(), 1.0f);
    // Track 0 is recording again, and a track cannot be cleared during a recording.
    looper->stopAll();
    ASSERT_TRUE(looper->clearTrack(0));
    // The call inside the check also empties layer 1, and the loop length of 0 below depends on
    // it.
    EXPECT_FALSE(looper->clearTrack(1) && looper->isRecording());
    EXPECT_EQ(looper->loopLength(), 0); // the last layer gone
    EXPECT_NE(session().find("<duration>0</duration>"), std::string::npos);
}

TEST_F(LooperTest, ALoopThatWrapsInsideABlockGoesOnFromItsStart)
{
    // The fixture set 256; the direct call below passes 512 frames at once, so the larger size is
    // announced first.
    looper->setBlockSize(512);
    recordFirstLayer(30000);
    // Comes to 29900 samples, counted from the loop start where playback began when the recording
    // stopped.
    run(29900 - 30000 % 512 + 30000 % 512); // to 100 samples before the loop end
    EXPECT_EQ(looper->getPosition(), float(29900) / 30000.0f);
    std::vector<float> left(512, 0.0f), right(512, 0.0f);
    // The first 100 frames finish the loop and frame 100 is its start again, so frame 511 plays
    // loop sample 411 and the next position is 412.
    looper->process(left.data(), right.data(), 512);
    EXPECT_NEAR(left[100], defaultGain * ramp(0), 1e-6f);
    EXPECT_NEAR(left[511], defaultGain * ramp(411), 1e-6f);
    EXPECT_EQ(looper->getPosition(), float(412) / 30000.0f);
}

TEST_F(LooperTest, LevelsPanAndInputMute)
{
    looper->setMuteInput(true);
    looper->recordStart();
    const auto heard = run(30000, [](int64_t) { return 0.5f; });
    EXPECT_EQ(heard[1000], 0.0f); // the live signal is recorded but not heard
    looper->recordStop();
    // Full volume doubles the layer, so the recorded 0.5 comes out as 1.0.
    looper->setVolume(0, 1.0f);
    std::vector<float> left(block, 0.0f), right(block, 0.0f);
    looper->process(left.data(), right.data(), block);
    EXPECT_NEAR(left[10], 2.0f * 0.5f, 1e-6f);
    looper->setVolume(0, 0.0f);
    // left still holds the last output, which would otherwise go in as live signal.
    std::fill(left.begin(), left.end(), 0.0f);
    looper->process(left.data(), right.data(), block);
    EXPECT_EQ(left[10], 0.0f);
}

TEST_F(LooperTest, LayersAndTheSessionSurviveAReload)
{
    recordFirstLayer(30000);
    looper->setVolume(0, 0.5f);
    looper->saveSession();
    // The reload reads the layer and the session back from the folder, so both must be written
    // before this looper is replaced.
    looper->flush();
    auto reload = [&](float at) {
        looper = std::make_unique<Looper>();
        looper->setListener(&listener);
        // The rate is set before loadSession, because a session saved at another rate is converted
        // to this one.
        looper->setSampleRate(at);
        looper->setBlockSize(block);
        looper->setWorkingDirectory(root.string());
        looper->loadSession();
    };
    reload(rate);
    EXPECT_EQ(looper->loopLength(), 30000);
    // A loaded layer stays stopped until it is told to play, unlike a layer just recorded.
    EXPECT_EQ(looper->trackState(0), LoopStateStopped);
    EXPECT_FLOAT_EQ(looper->getVolume(0), 0.5f);
    looper->playStart(0);
    // Volume 0.5 gives a gain of 2 * 0.5^2.17661, about 0.44.
    const auto out = run(1000);
    for (int i = 0; i < 1000; ++i)
        ASSERT_NEAR(out[size_t(i)], 2.0f * std::pow(0.5f, 2.17661f) * ramp(i), 1e-6f) << i;

    // Loaded at another rate, the loop length follows it and the session is rewritten.
    reload(48000.0f);
    // 32653.06 cut down to 32653 samples, so the loop keeps its length in seconds.
    EXPECT_EQ(looper->loopLength(), int64_t(30000 * 48000 / 44100));
    EXPECT_EQ(listener.rates, (std::pair<double, double>{44100, 48000}));
    EXPECT_NE(session().find("<sampleRate>48000.00000000</sampleRate>"), std::string::npos);
}

TEST_F(LooperTest, AFreshSessionIsWrittenAsTheSystemWritesIt)
{
    looper->saveSession();
    std::string expected = "<looper><duration>0</duration><automode>0</automode><tempoMode>0</tempoMode>"
                           "<tempo>120.00000000</tempo><sampleRate>44100.00000000</sampleRate>";
    for (int t = 0; t < 4; ++t)
        expected += "<volume" + std::to_string(t) + ">0.72729999</volume" + std::to_string(t) + "><pan" +
                    std::to_string(t) + ">0.50000000</pan" + std::to_string(t) + ">";
    // Compared as a whole, so element order and the eight decimals count. The default volume
    // 0.7273 appears as 0.72729999 because it is stored as a float.
    EXPECT_EQ(session(), expected + "</looper>");
}

TEST_F(LooperTest, OlderAndDamagedFilesLoadWhatTheyCan)
{
    // The raw files are bare floats without a header, so the file size alone gives the sample
    // count.
    auto writeFloats = [&](const std::string& name, std::vector<float> values) {
        std::ofstream(path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(values.data()), std::streamsize(values.size() * sizeof(float)));
    };
    // An older single-channel file of track 2, a track 1 of lead-in only, a track 3 of one sample beyond it
    // with damaged values, and a session file that is not XML.
    std::vector<float> older(689 + 5000, 0.25f);
    writeFloats("Looper_2.raw", older);
    writeFloats("Looper_1_0.raw", std::vector<float>(689, 0.1f));
    std::vector<float> damaged(689 + 1, 0.0f);
    damaged.back() = std::nanf("");
    writeFloats("Looper_3_0.raw", damaged);
    // Cut off in the middle and with a negative duration: nothing from it may reach the loop
    // length.
    std::ofstream(path("Looper.xml")) << "<looper><duration>-5";
    looper->loadSession();
    // The single channel becomes a file for each side, and the older file is kept under a backup
    // name.
    EXPECT_TRUE(std::filesystem::exists(path("Looper_2_0.raw")));
    EXPECT_TRUE(std::filesystem::exists(path("Looper_2_1.raw")));
    EXPECT_TRUE(std::filesystem::exists(path("Looper_2.raw_Backup")));
    // Nothing follows the lead-in, so the track counts as empty; one sample beyond it is enough
    // for track 3 to have content.
    EXPECT_EQ(looper->trackDuration(1), 0);
    EXPECT_EQ(looper->trackDuration(2), 689 + 5000);
    EXPECT_EQ(looper->trackDuration(3), 689 + 1);
    EXPECT_EQ(looper->loopLength(), 5000); // the session was lost: the longest layer sets the loop
    looper->playAll();
    // 6000 samples go once past the loop end at 5000, and the damaged value of track 3 must not
    // come through as NaN.
    for (float v : run(6000))
        ASSERT_TRUE(std::isfinite(v));
}

TEST_F(LooperTest, TheWaveformFollowsTheRecordingAndAnInvertedRightChannelIsRestored)
{
    looper->setRightChannelInverted(true);
    looper->recordStart();
    // The right side is the exact negative of the left. Mixed without turning it back, the two
    // would cancel to 0 instead of showing 0.4.
    std::vector<float> left(block, 0.4f), right(block, -0.4f);
    looper->process(left.data(), right.data(), block);
    int count = 0;
    const float* data = looper->getData(count);
    // The waveform has as many samples as were recorded so far, here one block.
    ASSERT_EQ(count, block);
    EXPECT_FLOAT_EQ(data[0], 0.4f);
}

TEST(LooperAudioPath, RecordsAndPlaysWithoutAllocatingOrLocking)
{
    RigParts::LooperRigPart part;
    part.setSampleRate(rate);
    part.setBlockSize(block);
    std::vector<float> left(block, 0.1f), right(block, 0.1f);
    float* channels[] = {left.data(), right.data()};
    // Starting happens before the guard exists, so what it allocates or locks is not counted.
    part.looper.recordStart();
    RealTimeGuard guard;
    for (int b = 0; b < 200; ++b)
        part.process(channels, block);
    // Stopping lies inside the guarded stretch, so the change from recording to playing must do
    // without allocation and locks too. The 51200 recorded samples are then played once through.
    part.looper.recordStop();
    for (int b = 0; b < 200; ++b)
        part.process(channels, block);
    EXPECT_EQ(guard.allocations(), 0);
    EXPECT_EQ(guard.mutexLocks(), 0);
}
} // namespace
