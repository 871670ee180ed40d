/*
 * Sets up a transport without an audio device, moves it by hand with advance() or setPosition(),
 * and checks the positions and the order of what it reports. The log serves as both the
 * transport's recorder and its listener, so calls to the nodes and events land in one list whose
 * order can be compared. It asks the transport for its position at each event and therefore needs
 * its pointer before the first one. The numbers rest on 44100 samples a second and a starting
 * tempo of 120, so a beat is 22050 samples.
 */
#include "daw/Transport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace QN::DAW;

namespace
{
// Records the events and the recording calls in order, with the position at each.
struct Log : TransportListener, TransportRecorder
{
    // Must be set before an event arrives, since transportEvent() reads the position through it.
    Transport* transport = nullptr;
    std::vector<std::string> events;

    void transportEvent(const juce::Identifier& event) override
    {
        events.push_back(event.toString().toStdString() + "@" + std::to_string(transport->getSamplePosition()));
    }
    // The two recorder calls are logged without a position, unlike the events.
    void startRecordingOnAllNodes() override { events.push_back("nodes start"); }
    void stopRecordingOnAllNodes() override { events.push_back("nodes stop"); }
    bool saw(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
    int count(const std::string& e) const { return int(std::count(events.begin(), events.end(), e)); }
};

class TransportTest : public ::testing::Test
{
protected:
    // Declared before the transport, which takes its address when built and so never outlives it.
    Log log;
    Transport transport{&log};
    juce::AudioBuffer<float> scratch{1, 512};

    void SetUp() override
    {
        log.transport = &transport;
        transport.addListener(&log);
    }

    // Advances in blocks of `n` and gives the position after each.
    std::vector<int64_t> run(int blocks, int n)
    {
        std::vector<int64_t> positions;
        for (int b = 0; b < blocks; ++b)
        {
            // The scratch buffer holds 512 samples, so n must not exceed that.
            transport.advance(scratch, n);
            positions.push_back(transport.getSamplePosition());
        }
        return positions;
    }
};

// The first part checks only whether a count-in is pending; the second shows the rounded length by
// where the position ends up.
TEST_F(TransportTest, PreRollIsRoundedUpToFourAndHoldsThePositionUntilItsLastBlock)
{
    const struct
    {
        int64_t asked, set;
    } cases[] = {{10, 12}, {12, 12}, {1, 4}, {0, 0}};
    for (const auto& c : cases)
    {
        transport.setPreRoll(c.asked);
        EXPECT_EQ(transport.getPreRollElapsed(), 0);
        EXPECT_EQ(transport.isPreRolling(), c.set != 0) << c.asked;
    }
    // 10 becomes 12. The first block of 8 leaves 4 to count, so the second spends 4 on the
    // count-in and moves the position by the other 4, from 100 to 104. Without the rounding it
    // would reach 106.
    transport.setPreRoll(10);
    transport.setPosition(100);
    transport.play();
    scratch.setSample(0, 0, 1.0f);
    EXPECT_EQ(run(1, 8), std::vector<int64_t>{100});
    EXPECT_TRUE(transport.isPreRolling());
    EXPECT_EQ(transport.getPreRollElapsed(), 8);
    EXPECT_EQ(scratch.getSample(0, 0), 1.0f) << "a count-in block leaves the buffer alone";
    EXPECT_EQ(run(2, 8), (std::vector<int64_t>{104, 112}));
    EXPECT_FALSE(transport.isPreRolling());
    EXPECT_EQ(transport.getPreRollElapsed(), 0);
    // Once the count-in is over, the transport clears the buffer, so the 1 put in above is gone.
    EXPECT_EQ(scratch.getSample(0, 0), 0.0f);
}

TEST_F(TransportTest, TheLoopJumpsToTheLeftLocatorAtTheExactSampleOfTheRightOne)
{
    transport.setLeftLocator(0);
    transport.setRightLocator(1000);
    transport.setLooping(true);
    transport.play();
    // Drops the events of the setup, so that the list below holds those of the two blocks alone.
    log.events.clear();
    // The second block covers 512 to 1023 and so contains 1000. It ends at the left locator
    // itself, 0, and not at 24, the samples it had left after the jump.
    EXPECT_EQ(run(2, 512), (std::vector<int64_t>{512, 0}));
    EXPECT_EQ(log.events, (std::vector<std::string>{"positionAbsolute@0", "rewind@0"}));

    // A right locator one sample past the block does not jump inside it.
    transport.setRightLocator(1024);
    log.events.clear();
    // The block from 512 ends just before 1024, so the position may stand on the right locator.
    // The next block contains it and jumps.
    EXPECT_EQ(run(3, 512), (std::vector<int64_t>{512, 1024, 0}));
    EXPECT_EQ(log.count("rewind@0"), 1);

    // Without the loop the position runs on, and wraps at the end of the length.
    transport.setLooping(false);
    transport.setProjectLength(1);
    // A length of 1 is 44100 samples here, so a block of 100 from 44000 lands exactly on the end
    // and gives 0.
    transport.setPosition(44100 - 100);
    EXPECT_EQ(run(1, 100), std::vector<int64_t>{0});
}

// With punch on, the locators swap roles: recording starts at the right one, 1000, and ends at the
// left one, 3000. One case runs past the end, the other stops inside the range, and both must stop
// the nodes exactly once.
TEST_F(TransportTest, PunchRecordsFromTheRightLocatorToTheLeftOne)
{
    const struct
    {
        int64_t stopAt;
        int nodeStops;
    } cases[] = {{5000, 1}, {2000, 1}};
    for (const auto& c : cases)
    {
        Log punchLog;
        Transport punch(&punchLog);
        punchLog.transport = &punch;
        punch.addListener(&punchLog);
        punch.setRightLocator(1000);
        punch.setLeftLocator(3000);
        punch.setPunchEnabled(true);
        punch.toggleRecording();
        punch.play();
        EXPECT_FALSE(punchLog.saw("nodes start"));
        // The start of the take is known as soon as playing begins, before the position gets
        // there.
        EXPECT_EQ(punch.getRecordStart(), 1000);
        juce::AudioBuffer<float> block(1, 500);
        while (punch.getSamplePosition() < c.stopAt)
        {
            punch.advance(block, 500);
            if (punch.getSamplePosition() == 1000)
            {
                EXPECT_FALSE(punchLog.saw("nodes start")) << "1000 is in the next block";
            }
            if (punch.getSamplePosition() == 1500)
            {
                // The event carries 1000, the punch-in, though it was sent during the block that
                // ended at 1500.
                EXPECT_TRUE(punchLog.saw("startRecording@1000"));
            }
        }
        punch.stop();
        EXPECT_EQ(punchLog.count("nodes start"), 1) << c.stopAt;
        // At 5000 the punch-out has already stopped the nodes and stop() must not do it again; at
        // 2000 stop() is what ends the take.
        EXPECT_EQ(punchLog.count("nodes stop"), c.nodeStops) << c.stopAt;
        EXPECT_EQ(punchLog.saw("stopRecording@3000"), c.stopAt > 3000);
        EXPECT_TRUE(punch.isRecording()) << "the track stays armed";
    }
}

TEST_F(TransportTest, PlayPastThePunchInStartsRecordingAtOnce)
{
    transport.setRightLocator(1000);
    transport.setLeftLocator(3000);
    transport.setPunchEnabled(true);
    transport.setPosition(1200);
    transport.toggleRecording();
    EXPECT_FALSE(log.saw("nodes start")) << "arming while stopped tells no node";
    transport.play();
    EXPECT_TRUE(log.saw("nodes start"));
    // The position 1200 already lies between 1000 and 3000, so the take starts there and not at
    // the punch-in.
    EXPECT_EQ(transport.getRecordStart(), 1200);
}

TEST_F(TransportTest, TheRecordButtonStartsAndEndsTakesWhilePlaying)
{
    transport.play();
    transport.setPosition(64);
    log.events.clear();
    transport.toggleRecording();
    transport.setPosition(128);
    transport.toggleRecording();
    // The nodes are told before the listeners, both at the start and at the end of a take. The
    // positions are set directly, so no block has to run between the two presses.
    EXPECT_EQ(log.events, (std::vector<std::string>{"nodes start", "startRecording@64", "recordingState@64",
                                                    "positionAbsolute@128", "nodes stop", "stopRecording@128",
                                                    "recordingState@128"}));
    EXPECT_EQ(transport.getRecordStart(), 64);
    EXPECT_EQ(transport.getRecordEnd(), 128);
}

TEST_F(TransportTest, RewindWaitsForTheNextBlockWhilePlaying)
{
    transport.setLeftLocator(4096);
    transport.setLooping(true);
    transport.setPosition(9000);
    transport.rewind();
    // Stopped, the rewind happens at once and goes to the left locator, as looping is on.
    EXPECT_EQ(transport.getSamplePosition(), 4096);
    transport.setPosition(9000);
    transport.play();
    transport.rewind();
    EXPECT_EQ(transport.getSamplePosition(), 9000);
    // The waiting rewind uses up the whole block: the position is 4096 afterwards, not 4608.
    EXPECT_EQ(run(1, 512), std::vector<int64_t>{4096});
}

// A locator set in beats moves when the tempo changes, while one set in samples stays where it is.
TEST_F(TransportTest, LocatorsSetInBeatsFollowTheTempo)
{
    transport.setLeftLocatorBeats(2.0);
    transport.setRightLocator(1001);
    EXPECT_EQ(transport.getLeftLocator(), 44100);
    EXPECT_EQ(transport.getRightLocator(), 1000) << "rounded down to a multiple of 4";
    transport.setBpm(100.0f);
    // 44100 * 60 / 100 is 26460 samples a beat, so the locator at 2 beats moves to 52920.
    EXPECT_EQ(transport.getSamplesPerBeat(), 26460);
    EXPECT_EQ(transport.getLeftLocator(), 52920);
    EXPECT_EQ(transport.getRightLocator(), 1000) << "never set in beats";
    EXPECT_NEAR(transport.samplesToBeats(26460.0), 1.0f, 1e-6f);
    transport.setLeftLocatorBeats(0.25);
    EXPECT_EQ(transport.getLeftLocator(), 6612) << "6615 rounded down to a multiple of 4";
    transport.setBpm(110.0f);
    // At 110 a quarter of a beat is 6013.6 samples. The fraction is dropped, but the result is not
    // taken down to 6012.
    EXPECT_EQ(transport.getLeftLocator(), 6013) << "a recomputation does not round to 4";
    transport.setLeftLocator(7);
    EXPECT_EQ(transport.getLeftLocator(), 4);
    // The tempo is the same as before, yet setting it computes the locator anew. The 4 set in
    // samples did not erase the stored quarter beat.
    transport.setBpm(110.0f);
    EXPECT_EQ(transport.getLeftLocator(), 6013) << "back at its beat position";
}

TEST_F(TransportTest, ThePlayHeadReportsTheLengthInBeatsAsTheNumerator)
{
    transport.setPosition(22050);
    transport.play();
    const auto info = transport.getPosition();
    ASSERT_TRUE(info.hasValue());
    // 7200 beats at 120 a minute are 3600 seconds, the length that the transport starts with.
    EXPECT_EQ(info->getTimeSignature()->numerator, 7200);
    EXPECT_EQ(info->getTimeSignature()->denominator, 10);
    EXPECT_EQ(*info->getTimeInSamples(), 22050);
    // 22050 samples are exactly one beat at this tempo.
    EXPECT_DOUBLE_EQ(*info->getPpqPosition(), 1.0);
    EXPECT_DOUBLE_EQ(*info->getBpm(), 120.0);
    EXPECT_TRUE(info->getIsPlaying());
    EXPECT_FALSE(info->getIsRecording());
}

// Removes a listener (itself or another) from inside its callback.
struct Remover : TransportListener
{
    Transport& transport;
    // Null stands for the listener itself.
    TransportListener* victim;
    int calls = 0;
    Remover(Transport& t, TransportListener* v) : transport(t), victim(v) {}
    void transportEvent(const juce::Identifier&) override
    {
        ++calls;
        transport.removeListener(victim != nullptr ? victim : this);
    }
};

TEST_F(TransportTest, ListenersAreAddedOnceAndRemovalInsideACallbackSkipsNoOne)
{
    Transport plain;
    Log first;
    first.transport = &plain;
    EXPECT_TRUE(plain.addListener(&first));
    EXPECT_FALSE(plain.addListener(&first));
    EXPECT_FALSE(plain.addListener(nullptr));
    Remover self(plain, nullptr);
    plain.addListener(&self);
    plain.sendTransportEvent(TransportEvents::play);
    EXPECT_EQ(self.calls, 1);
    // Exactly one call: the removal during the round neither skips this listener nor calls it
    // twice.
    EXPECT_EQ(first.events.size(), 1u) << "the listener before the removed one is still called";

    Log third;
    third.transport = &plain;
    Remover other(plain, &third);
    // The victim is added before its remover and still must not be called, so the newest listener
    // has its turn first.
    plain.addListener(&third);
    plain.addListener(&other);
    first.events.clear();
    plain.sendTransportEvent(TransportEvents::stop);
    EXPECT_EQ(other.calls, 1);
    EXPECT_TRUE(third.events.empty()) << "a listener removed before its turn is not called";
    EXPECT_EQ(first.events.size(), 1u);
}
} // namespace
