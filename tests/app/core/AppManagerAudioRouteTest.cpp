/*
 * Runs the core on an offline audio layer and checks what a route change, the monitoring queries,
 * the meters and a written channel map give back. The fixture changes the route in three steps,
 * layer, bridge, then notification, and the tests read the results through the app or the layer.
 */
#include "tests/app/core/CoreFixture.h"

#include "dsp/engine/io/MonitoringControl.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace names = Platform::Notifications;

namespace
{
struct AudioRoute : CoreTest
{
    // The cast is unchecked: it needs a started core whose audio layer really is an
    // OfflineAudioIO.
    OfflineAudioIO& layer() { return static_cast<OfflineAudioIO&>(core->dspBridge().audioIO()); }
    // The engine takes a new route and reports it.
    void changeRoute(const std::string& input, const std::string& output)
    {
        // The layer changes first, so that the bridge and then the observers find the new route
        // already in place.
        layer().setRoute(input, output);
        core->dspBridge().routeChanged(layer());
        Platform::NotificationCenter::shared().post(names::Engine::routeChanged);
    }
};
} // namespace

TEST_F(AudioRoute, ARouteChangeAppliesTheStoredLevelAndTellsTheLevelScreens)
{
    Platform::MainQueue::main().drain();
    store->set("levelIn", 0.8);
    AppManager& app = start();
    int gainChanges = 0;
    const int token = Platform::NotificationCenter::shared().addObserver(
        names::Core::analogGainSettingChanged, [&](const auto&) { ++gainChanges; });
    // A level the engine has but the store does not: the route change brings the stored one back.
    app.dspBridge().setInputLevel(0.2f);
    changeRoute("MicrophoneWired", "Headphones");
    EXPECT_EQ(app.inputRoute(), "MicrophoneWired");
    // 12 dB belongs to the stored 0.8, not to the 0.2 set by hand, so the level was applied again.
    EXPECT_FLOAT_EQ(layer().inputGainDb(0), 12.0f);
    EXPECT_EQ(gainChanges, 1);
    // The observer holds a reference to the local counter and must be gone before the test
    // returns.
    Platform::NotificationCenter::shared().removeObserver(token);
}

TEST_F(AudioRoute, TheMonitoringAnswersComeFromTheMonitoringController)
{
    AppManager& withoutControl = start();
    EXPECT_TRUE(withoutControl.isBuiltinMonitoringRunning());
    EXPECT_FALSE(withoutControl.isNoFeedbackModeRunning());
    // The first core ends here, and the reference withoutControl with it.
    core.reset();
    AppManager::Environment env = offlineEnvironment();
    auto control = std::make_unique<QN::ZRB::TK::MonitoringControl>();
    // Taken before the move, so the test can still set routes on the control once the environment
    // owns it.
    QN::ZRB::TK::MonitoringControl& monitoring = *control;
    env.rigParts.monitoring = std::move(control);
    AppManager& app = start("vantorfull", std::move(env));
    app.setNoFeedbackMode(1);
    app.setBuiltinMonitoring(false);
    monitoring.setInputRoute("MicrophoneBuiltIn");
    monitoring.setOutputRoute("Headphones");
    EXPECT_TRUE(app.isNoFeedbackModeRunning());
    EXPECT_FALSE(app.isBuiltinMonitoringRunning());
}

TEST_F(AudioRoute, TheMetersFollowTheRigsSignal)
{
    AppManager& app = start();
    app.dspBridge().endStartupMute();
    std::vector<float> in(256), left(256), right(256);
    float* inputs[1] = {in.data()};
    float* outputs[2] = {left.data(), right.data()};
    for (int b = 0; b < 8; ++b)
    {
        // b * 256 + i carries the sine's phase across blocks: block 1 starts at sample 256, not at
        // 0 again.
        for (size_t i = 0; i < in.size(); ++i)
            in[i] = 0.2f * float(std::sin(0.2 * double(b * 256 + int(i))));
        app.dspBridge().process(inputs, outputs, 1, 2, 256, nullptr);
    }
    EXPECT_GT(app.meterOutputLeftValue(), 0.0f);
    EXPECT_GT(app.meterOutputRightValue(), 0.0f);
    EXPECT_FLOAT_EQ(app.meterInputValue(), 0.0f) << "the offline layer meters no input";
}

TEST_F(AudioRoute, TheChannelMapEditedInPlaceIsAppliedAgain)
{
    AppManager& app = start();
    const int* map = app.getInputChannelMap();
    ASSERT_NE(map, nullptr);
    std::array<int, 8> edited{};
    std::copy(map, map + 8, edited.begin());
    edited[0] = 1;
    app.setInputChannelMap(edited.data());
    EXPECT_EQ(app.getInputChannelMap()[1], 1);
}
