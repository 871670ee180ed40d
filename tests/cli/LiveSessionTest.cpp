#include "cli/LiveSession.h"

#include "platform/base/MainQueue.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <algorithm>

namespace
{
struct Silence final : AudioIOBaseDelegate
{
    void process(float* const*, float* const* outputs, int, int outputCount, int frames,
                 const AudioTimeStamp*) override
    {
        for (int c = 0; c < outputCount; ++c)
            std::fill(outputs[c], outputs[c] + frames, 0.0f);
    }
};

void countEvent(const Platform::MainEvent& event) { ++*static_cast<int*>(event.context); }
} // namespace

// The live loop's step runs what other threads handed the main thread: a plain event from the audio or
// MIDI thread (a learned control, a program change, an engine report) and posted work alike.
TEST(LiveSession, EachStepRunsTheWorkQueuedForTheMainThread)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    Silence standIn;
    cli::LiveSession session({.device = {.backend = "ALSA", .device = "no such device"}, .standIn = &standIn});
    int events = 0, work = 0;
    Platform::MainEvent event;
    event.handler = &countEvent;
    event.context = &events;
    ASSERT_TRUE(Platform::MainQueue::main().postEvent(event));
    Platform::MainQueue::main().post([&work] { ++work; });
    session.poll();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(work, 1);
}
