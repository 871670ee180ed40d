#pragma once

#include "daw/DawIdentifiers.h"
#include "daw/ProjectItem.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

namespace juce
{
// JUCE's own step of its message loop (no modal loops in this build).
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

// A test with JUCE's message thread on the test's own thread (the graph rebuilds synchronously there) and a
// fresh folder of its own, removed afterwards.
class DawTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
    // Named after the process and the test, so that tests run side by side never share one.
    juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getNonexistentChildFile("vantor-daw-test-" + juce::String(int(::getpid())) +
                                                         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                                                     "", false);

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

// Writes the audio as a new WAV file of the bit depth (32 is float); false when it cannot.
inline bool writeWavFile(const juce::File& file, const juce::AudioBuffer<float>& audio, double rate, int bits)
{
    if (!file.deleteFile()) return false;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(
        new juce::FileOutputStream(file), rate, unsigned(audio.getNumChannels()), bits, {}, 0));
    return writer != nullptr && writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
}

// The files in the folder, hidden and temporary ones included.
inline int filesIn(const juce::File& folder)
{
    return folder.getNumberOfChildFiles(juce::File::findFiles, "*");
}

// Runs the message loop of the test's thread until `done` holds; false when it still does not after a minute
// (a render that never ends), so that a broken test fails instead of hanging.
template <typename Done>
bool runMessagesUntil(Done done)
{
    const auto giveUp = juce::Time::getMillisecondCounter() + 60000;
    while (!done())
    {
        if (juce::Time::getMillisecondCounter() > giveUp) return false;
        if (!juce::dispatchNextMessageOnSystemQueue(true)) juce::Thread::sleep(1);
    }
    return true;
}
