#pragma once

// JUCE's GUI set up once for the whole test executable, on the test thread, which is then the message thread.
// Including this header is enough: the environment registers itself once per executable.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace juce
{
// JUCE's own step of its message loop (no modal loops in this build).
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

class GuiTestEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override { gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { gui.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
};

inline ::testing::Environment* const guiTestEnvironment = ::testing::AddGlobalTestEnvironment(new GuiTestEnvironment);

// Runs the message loop until `done` holds (the timers of animations fire there); false when it still does not
// after ten seconds, so that a broken test fails instead of hanging.
template <typename Done>
bool runMessagesUntil(Done done)
{
    const auto giveUp = juce::Time::getMillisecondCounter() + 10000;
    while (!done())
    {
        if (juce::Time::getMillisecondCounter() > giveUp) return false;
        if (!juce::dispatchNextMessageOnSystemQueue(true)) juce::Thread::sleep(1);
    }
    return true;
}
