// The main screen as it starts: what each edition makes, the launch images' time, the layout of each
// device class, the live screen, and the studio's project kept across a restart.
#include "dsp/engine/ModelFactories.h"
#include "tests/ui/main/root/MainScreenFixture.h"
#include "ui/main/live/LiveViewController.h"
#include "ui/main/root/LaunchImageViewController.h"
#include "ui/studio/manager/StudioManager.h"

#include <cmath>

TEST_F(MainScreenTest, EachEditionMakesItsOwnSectionsAndItsFirstPhoneSection)
{
    struct Case
    {
        const char* edition;
        DeviceClass device;
        bool acoustic;
    };
    for (const Case c : {Case{"vantorfull", DeviceClass::regularPhone, false},
                         {"vantorfull", DeviceClass::tablet, false},
                         {"vantoracousticfull", DeviceClass::regularPhone, true},
                         {"vantoracousticfree", DeviceClass::tablet, true}})
    {
        SCOPED_TRACE(c.edition);
        auto& screen = open(c.device, c.edition);
        EXPECT_EQ(screen.productIsAcoustic(), c.acoustic);
        EXPECT_EQ(screen.cabViewController() == nullptr, c.acoustic);
        EXPECT_EQ(screen.calibrationViewController() != nullptr, c.acoustic);
        EXPECT_EQ(screen.feedKillViewController() != nullptr, c.acoustic);
        EXPECT_EQ(screen.feedKillButton().isVisible(), c.acoustic);
        if (c.device == DeviceClass::tablet)
            // The pedalboard above, the amp below, both on show; no section slid over them.
            EXPECT_TRUE(inScreen(screen.stompViewController(), screen) && inScreen(screen.ampViewController(), screen));
        else
            // Calibration first in the acoustic edition (none is stored), else the amp.
            EXPECT_EQ(screen.currentTopController(),
                      c.acoustic ? (juce::Component*)screen.calibrationViewController()
                                 : (juce::Component*)&screen.ampViewController());
        main.reset();
        core.reset();
        QN::DAW::Engine::deleteInstance();
    }
}

TEST_F(MainScreenTest, TheLaunchImagesStayTheirDisplayTimeThenFadeOutOverOneAndAHalfSeconds)
{
    LaunchImageViewController launch;
    launch.setImageNames({"a", "b", "c"});
    EXPECT_DOUBLE_EQ(launch.totalDisplayTime(),
                     3 * LaunchImageViewController::imageSeconds + 2 * LaunchImageViewController::crossFadeSeconds);
    EXPECT_DOUBLE_EQ(launch.finalFadeOutTime(), 1.5);

    // The images stand for their time from the end of the start, fade out over 1.5 s, and the acoustic
    // tablet offers its first calibration once they are gone, not before.
    const auto now = [] { return juce::Time::getMillisecondCounterHiRes() / 1000.0; };
    const double beforeStart = now();
    auto& screen = open(DeviceClass::tablet, "vantoracousticfull", offlineEnvironment(), true);
    const double started = now();
    ASSERT_NE(screen.launchImageViewController(), nullptr);
    const double shown = screen.launchImageViewController()->totalDisplayTime();
    EXPECT_EQ(screen.getChildren().getLast(), screen.launchImageViewController());
    runUntil([&] { return screen.launchImageViewController()->getAlpha() < 1.0f; }, shown + 1.0);
    const double fading = now();
    EXPECT_EQ(screen.presentedController(), nullptr);
    runUntil([&] { return screen.launchImageViewController() == nullptr; }, 3.0);
    const double gone = now();
    // Within the message loop's timers' tick, under two frames of the launch screen's 30 Hz drawing.
    EXPECT_GE(fading - beforeStart, shown - 0.05);
    EXPECT_LE(fading - started, shown + 0.3);
    EXPECT_NEAR(gone - fading, 1.5, 0.25);
    EXPECT_EQ(screen.launchImageViewController(), nullptr);
    EXPECT_EQ(screen.presentedController(), screen.calibrationViewController()->getParentComponent()->getParentComponent());
}

TEST_F(MainScreenTest, EachDeviceClassPlacesTheBarThePageAreaAndTheLivePanel)
{
    struct Case
    {
        DeviceClass device;
        double barHeight;
        juce::Rectangle<int> bar;   // after the layout pass
        juce::Rectangle<int> pages; // the phone's page area
        float liveRotation;         // radians; the tablet's and the notch phone's panel is not turned
        float liveScale;
    };
    const float quarter = juce::MathConstants<float>::halfPi;
    for (const Case c : {Case{DeviceClass::tablet, 58.0, {0, 710, 1024, 58}, {0, 0, 1024, 710}, 0.0f, 1.0f},
                         {DeviceClass::regularPhone, 58.0, {0, 510, 320, 58}, {0, 44, 320, 466}, -quarter, 1.0f},
                         // The small phone's bar is 44 high, but the pass puts it 58 points above the edge.
                         {DeviceClass::smallPhone, 44.0, {0, 422, 320, 44}, {0, 44, 320, 392}, -quarter, 480.0f / 568.0f},
                         {DeviceClass::notchPhone, 58.0, {0, 510, 320, 58}, {0, 44, 320, 466}, 0.0f, 1.0f}})
    {
        SCOPED_TRACE(int(c.device));
        auto& screen = open(c.device);
        screen.resized();
        EXPECT_EQ(screen.bottomSelectorHeight(), c.barHeight);
        EXPECT_EQ(bar().getBounds(), c.bar);
        if (c.device != DeviceClass::tablet)
        {
            EXPECT_EQ(screen.bottomSectionBounds(), c.pages);
        }
        const auto t = screen.transformForLivePanel();
        EXPECT_NEAR(std::atan2(t.mat10, t.mat00), c.liveRotation, 1e-5);
        EXPECT_NEAR(std::hypot(t.mat00, t.mat10), c.liveScale, 1e-5);
        // Turned about the screen's centre, which stays where it is.
        const auto centre = screen.getLocalBounds().getCentre().toFloat();
        EXPECT_NEAR(centre.transformedBy(t).getDistanceFrom(centre), 0.0f, 1e-3f);
        main.reset();
        core.reset();
        QN::DAW::Engine::deleteInstance();
    }
}

TEST_F(MainScreenTest, TheLiveButtonPutsTheLiveScreenOverEverythingAndItClosesItself)
{
    for (const DeviceClass device : {DeviceClass::tablet, DeviceClass::regularPhone})
    {
        auto& screen = open(device);
        auto& live = screen.liveViewController();
        EXPECT_FALSE(live.isShown());
        click(screen.liveButton());
        ASSERT_TRUE(live.isShown());
        EXPECT_EQ(live.getParentComponent(), &screen);
        EXPECT_EQ(screen.getChildren().getLast(), &live);
        EXPECT_EQ(live.getTransform(), screen.transformForLivePanel());
        live.getParentComponent()->removeChildComponent(&live); // its close button does so
        EXPECT_FALSE(live.isShown());
        main.reset();
        core.reset();
        QN::DAW::Engine::deleteInstance();
    }
}

TEST_F(MainScreenTest, ClosingSavesTheLiveRigInTheStudioProjectAndTheNextStartBringsItBack)
{
    open(DeviceClass::tablet);
    const std::string project = StudioManager::shared()->state().projectName;
    const auto ampIndex = [this] { return core->section(Section::amp).model().index; };
    int other = 0;
    while (!Models::ampModelEntry(other).isBuilt() || other == ampIndex())
        ++other;
    core->selectModel(other, Section::amp, false);
    core->takeInPendingModels();
    ASSERT_EQ(ampIndex(), other);
    main.reset();
    EXPECT_EQ(store->stringForKey(StudioManager::lastRecorderDocumentKey), project);
    core.reset();
    QN::DAW::Engine::deleteInstance();

    open(DeviceClass::tablet);
    core->takeInPendingModels();
    EXPECT_EQ(StudioManager::shared()->state().projectName, project);
    EXPECT_EQ(ampIndex(), other);
}
