/*
 * Checks that a route's description lists its ports in the order they were added, that an empty
 * route still prints both headings, and that a copy is equal until one port is removed.
 */
#include "platform/services/AudioRoute.h"

#include <gtest/gtest.h>

TEST(AudioRoute, DescribesItsPortsAndComparesByThem)
{
    Platform::AudioRoute a;
    a.inputs.push_back({"MicrophoneWired", "Headset"});
    a.outputs.push_back({"Headphones", "Headset"});
    a.outputs.push_back({"Speaker", "Box"});
    EXPECT_EQ(a.description(),
              "<inputs: MicrophoneWired \"Headset\"; outputs: Headphones \"Headset\", Speaker \"Box\">");
    auto b = a;
    EXPECT_TRUE(a == b);
    b.outputs.pop_back();
    EXPECT_FALSE(a == b);
    EXPECT_EQ(Platform::AudioRoute{}.description(), "<inputs: ; outputs: >");
}
