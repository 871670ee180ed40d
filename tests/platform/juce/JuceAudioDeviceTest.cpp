/*
 * Calls the device's render entry point directly, so slicing and silence can be checked without
 * sound hardware, then covers a device that does not exist and the list of backends. The recorder
 * stands in for the real renderer and leaves marks in the samples that tell which slice wrote
 * them.
 */
#include "platform/juce/JuceAudioDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using Platform::JuceAudioDevice;

namespace
{
// Writes the slice's frame count into every output sample and keeps each slice's size;
// `shortBy` frames of every slice are left unrendered.
struct SliceRecorder : Platform::AudioRenderer
{
    std::vector<int> slices;
    int shortBy = 0;

    int render(uint32_t&, const Platform::RenderTimeStamp&, int frames,
               Platform::AudioBufferList& output) override
    {
        slices.push_back(frames);
        for (int b = 0; b < output.count; ++b)
        {
            std::fill(output.buffers[b].data, output.buffers[b].data + frames, float(frames));
            // The byte size is how a renderer reports what it delivered: 64 frames less 8 make 56
            // * 4 = 224 bytes, although all 64 were written above.
            output.buffers[b].byteSize = uint32_t(frames - shortBy) * 4u;
        }
        return 0;
    }
};
} // namespace

TEST(JuceAudioDevice, LongDeviceBuffersAreRenderedInSlicesOfAtMost4096Frames)
{
    JuceAudioDevice device({"ALSA", ""});
    SliceRecorder renderer;
    device.setRenderer(&renderer);
    std::vector<float> left(10000, -1.0f), right(10000, -1.0f);
    float* outputs[] = {left.data(), right.data()};
    device.renderDeviceBuffer(nullptr, 0, outputs, 2, 10000);
    // 10000 = 4096 + 4096 + 1808. The two samples checked below are the last of the first slice
    // and the last of the final one.
    EXPECT_EQ(renderer.slices, (std::vector<int>{4096, 4096, 1808}));
    EXPECT_EQ(left[4095], 4096.0f);
    EXPECT_EQ(right[9999], 1808.0f);
    // Statistics count device buffers, not slices.
    EXPECT_EQ(device.statistics().callbacks, 1u);

    renderer.shortBy = 8;
    device.renderDeviceBuffer(nullptr, 0, outputs, 2, 64);
    // Frame 55 is the last one reported as delivered.
    EXPECT_EQ(left[55], 64.0f);
    EXPECT_EQ(left[56], 0.0f); // what the renderer left out is silent
    // The renderer is declared after the device and so destroyed before it; detaching keeps the
    // device from holding a dangling pointer.
    device.setRenderer(nullptr);
}

TEST(JuceAudioDevice, MissingDeviceIsAnErrorNotACrash)
{
    JuceAudioDevice device({"ALSA", "no such device"});
    EXPECT_FALSE(device.setActive(true));
    EXPECT_NE(device.lastError(), "");
    EXPECT_FALSE(device.start());
    EXPECT_EQ(device.inputChannelCount(), 0);
    EXPECT_TRUE(device.currentRoute().inputs.empty());
}

TEST(JuceAudioDevice, EveryBackendIsListed)
{
    std::vector<std::string> backends;
    // Only backend names are compared, as the devices differ between machines.
    for (const auto& list : Platform::listAudioDevices())
        backends.push_back(list.backend);
    EXPECT_NE(std::find(backends.begin(), backends.end(), "ALSA"), backends.end());
    EXPECT_NE(std::find(backends.begin(), backends.end(), "JACK"), backends.end());
}
