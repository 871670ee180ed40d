/*
 * Drives MonitoringControl through its setters and checks the two answers it derives: whether
 * monitoring is on and whether feedback suppression is active. Both depend on the combination of
 * routes, flags and mode set so far, so the order of the setter calls within a test matters. The
 * last test also runs the audio path and checks the samples.
 */
#include "dsp/engine/io/MonitoringControl.h"

#include <gtest/gtest.h>

#include <cmath>

using QN::ZRB::TK::MonitoringControl;

TEST(MonitoringControl, RouteRuleDecidesMonitoring)
{
    struct Case
    {
        const char* input;
        const char* output;
        bool builtin;
        bool expected;
    };
    const Case cases[] = {
        {"MicrophoneBuiltIn", "Headphones", true, true}, {"MicrophoneBuiltIn", "Headphones", false, false},
        {"MicrophoneBuiltIn", "Speaker", true, false},   {"MicrophoneBuiltIn", "Receiver", true, false},
        {"MicrophoneBuiltIn", "LineOut", false, true},   {"MicrophoneWired", "Speaker", false, true},
        {"USBAudio", "USBAudio", false, true},           {"NoAudioRouteDetected", "Speaker", false, true},
        {"LineIn", "Headphones", true, false},           {"LineIn", "NoAudioRouteDetected", true, true},
    };
    for (const auto& c : cases)
    {
        // A fresh object per row keeps one row's routes and flag from leaking into the next.
        MonitoringControl m;
        m.setBuiltinMonitoring(c.builtin);
        m.setInputRoute(c.input);
        m.setOutputRoute(c.output);
        EXPECT_EQ(m.isMonitoring(), c.expected) << c.input << " / " << c.output << " / " << c.builtin;
    }
}

TEST(MonitoringControl, ConnectionsTurnMonitoringOn)
{
    MonitoringControl m;
    m.setInputRoute("MicrophoneBuiltIn");
    m.setOutputRoute("Speaker");
    EXPECT_FALSE(m.isMonitoring());
    m.setAudiobusConnected(true);
    EXPECT_TRUE(m.isMonitoring());
    m.setAudiobusConnected(false);
    // Audiobus was cleared just before, so only this connection can hold monitoring on over the
    // built-in microphone and speaker.
    m.setInterAppConnected(true);
    EXPECT_TRUE(m.isMonitoring());
}

TEST(MonitoringControl, NoFeedbackFollowsModeAndRoute)
{
    MonitoringControl m;
    m.setInputRoute("MicrophoneWired");
    EXPECT_FALSE(m.isNoFeedbackActive());
    m.setNoFeedbackMode(MonitoringControl::noFeedbackAuto);
    EXPECT_TRUE(m.isNoFeedbackActive());
    m.setInputRoute("MicrophoneBuiltIn");
    EXPECT_FALSE(m.isNoFeedbackActive());
    m.setNoFeedbackMode(MonitoringControl::noFeedbackOn);
    EXPECT_TRUE(m.isNoFeedbackActive());
    m.setInputRoute("USBAudio");
    EXPECT_FALSE(m.isNoFeedbackActive());
    // An unknown mode counts as inactive, even on the wired microphone that auto mode accepted
    // above.
    m.setNoFeedbackMode(7);
    m.setInputRoute("MicrophoneWired");
    EXPECT_FALSE(m.isNoFeedbackActive());
}

TEST(MonitoringControl, NoFeedbackNegatesOnlyTheRightChannel)
{
    MonitoringControl m;
    m.setNoFeedbackMode(MonitoringControl::noFeedbackOn);
    m.setInputRoute("MicrophoneBuiltIn");
    float left[3] = {0.5f, -0.25f, 0.0f};
    float right[3] = {0.5f, -0.25f, 0.0f};
    float* channels[] = {left, right};
    m.applyNoFeedback(channels, 3);
    EXPECT_EQ(left[0], 0.5f);
    EXPECT_EQ(right[0], -0.5f);
    EXPECT_EQ(right[1], 0.25f);
    // 0.0f and -0.0f compare equal, so only the sign bit shows that the zero was negated too.
    EXPECT_TRUE(std::signbit(right[2]));
    m.setNoFeedbackMode(MonitoringControl::noFeedbackOff);
    m.applyNoFeedback(channels, 3);
    // Still -0.5: a second negation would have brought back 0.5.
    EXPECT_EQ(right[0], -0.5f);
}
