#pragma once

#include "daw/DawIdentifiers.h"
#include "daw/ProjectItem.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

// A test with JUCE's message thread on the test's own thread (the graph rebuilds synchronously there) and a
// fresh folder of its own, removed afterwards.
class DawTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
    juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getNonexistentChildFile("vantor-daw-test", "", false);

    void SetUp() override { ASSERT_TRUE(folder.createDirectory()); }
    void TearDown() override { folder.deleteRecursively(); }
};

// A free-standing graph node item of the channel type (none stored for 0) with the filter id.
inline QN::DAW::ProjectItem processorItem(int channelType, const juce::var& filterId = "3")
{
    namespace IDs = QN::DAW::IDs;
    QN::DAW::ProjectItem item(nullptr, juce::ValueTree(IDs::PROCESSOR));
    item.setProperty(IDs::filterId, filterId, false);
    if (channelType != 0) item.setProperty(IDs::channelType, channelType, false);
    return item;
}
