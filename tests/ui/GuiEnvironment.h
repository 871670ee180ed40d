#pragma once

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <optional>

// JUCE's GUI side for the whole test executable, as the window has it: made before the first test and
// shut down after the last. Headless: no display is opened until a window is.
class GuiEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override { gui.emplace(); }
    void TearDown() override { gui.reset(); }

private:
    std::optional<juce::ScopedJuceInitialiser_GUI> gui;
};

// Registers the environment once per executable, however many test files include this.
inline const ::testing::Environment* const guiEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);
