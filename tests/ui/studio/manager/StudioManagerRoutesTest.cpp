/*
 * Checks how the studio manager reacts when the audio route changes: it offers multi-input
 * recording for a new interface, switches the mode off when one is lost, and maps the tracks to
 * input channels. A test changes the fixture's settings and posts routeChanged, which the manager
 * answers at once. Alerts go to a presenter that records them, and the test presses their buttons
 * through the recorded callback.
 */
#include "tests/ui/studio/manager/StudioTracksFixture.h"

#include "controllers/VNQNPeripherals.h"
#include "platform/base/Notifications.h"
#include "platform/services/AlertPresenter.h"
#include "ui/studio/manager/StudioRouteAlert.h"

namespace names = Platform::Notifications;

namespace IDs = QN::DAW::IDs;

class StudioManagerRoutesTest : public StudioTracksTest
{
protected:
    // Holds copies of the alert and its callback, so a test can press a button later, even after
    // the manager has dismissed that alert.
    struct Shown
    {
        Platform::Alert alert;
        std::function<void(size_t)> tap;
    };
    std::vector<Shown> shown;

    void SetUp() override
    {
        // The presenter captures this fixture and is installed globally, so TearDown has to clear
        // it before the fixture is destroyed. The accessory names are global too and would leak
        // into the next test.
        StudioTracksTest::SetUp();
        Platform::setAlertPresenter(
            [this](const Platform::Alert& alert, const std::function<void(size_t)>& tap) {
                shown.push_back({alert, tap});
            });
    }
    void TearDown() override
    {
        Platform::setAlertPresenter({});
        VNQNPeripherals::setConnectedAccessoryNames({});
        VNQNPeripherals::setSingleRouteAccessoryNames({});
        StudioTracksTest::TearDown();
    }
    void routeChanges(Platform::AudioPort to, int inputs)
    {
        // The settings must be complete before the post, as the manager reads the old port, the
        // new port and the channel count while handling it.
        settings.previous = settings.current;
        settings.current = std::move(to);
        settings.inputChannels = inputs;
        Platform::NotificationCenter::shared().post(names::Engine::routeChanged);
    }
    const Platform::AudioPort builtIn{"MicrophoneBuiltIn", "iPhone Microphone"};
    const Platform::AudioPort usbInterface{"USBAudio", "Quad Interface"};
    const Platform::AudioPort dock{"LineIn", "Dock Interface"};
};

TEST_F(StudioManagerRoutesTest, ANewMultiInputInterfaceIsOfferedAndEnableSwitchesTheModeOn)
{
    routeChanges(usbInterface, 4);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].alert.title, "Quad Interface has been connected");
    EXPECT_EQ(shown[0].alert.message,
              "Multi Input Audio Interface available. Do you want to enable multi track recording?");
    ASSERT_EQ(shown[0].alert.buttons.size(), 2u);
    EXPECT_EQ(shown[0].alert.buttons[0].title, "Cancel");
    EXPECT_TRUE(shown[0].alert.buttons[0].cancel);
    EXPECT_EQ(shown[0].alert.buttons[1].title, "Enable");

    // While it is on screen a further change retitles it instead of presenting a second one.
    routeChanges(dock, 2);
    EXPECT_EQ(shown.size(), 1u);
    // shown[0] is a copy from the time of presenting and keeps the old title, so the new one is
    // read from the controller.
    EXPECT_EQ(manager->multiInputInterfaceAlertController()->getTitle(), "Dock Interface has been connected");

    shown[0].tap(1);
    EXPECT_TRUE(settings.multiInput);
    shown[0].tap(1); // a showing answers once
}

TEST_F(StudioManagerRoutesTest, CancelChangesNothingAndTheAlertComesBackOnTheNextInterface)
{
    routeChanges(usbInterface, 4);
    shown.at(0).tap(0);
    EXPECT_FALSE(settings.multiInput);
    routeChanges(dock, 2);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].alert.title, "Dock Interface has been connected");
}

TEST_F(StudioManagerRoutesTest, RouteChanges)
{
    struct Case
    {
        const char* what;
        bool multiInput;
        bool hosted; // by an inter-app audio host
        bool singleRouteAccessory;
        Platform::AudioPort from, to;
        int inputs;
        bool multiInputAfter;
        std::string alertTitle; // empty: none shown
    };
    const Platform::AudioPort builtInPort = builtIn, usb = usbInterface, line = dock;
    // An offer needs a new port with more than one input and no single-route accessory attached.
    // In these cases multi-input mode ends when the USB port goes away, with an alert naming the
    // lost port unless a host runs the audio; losing the line input leaves the mode on.
    const Case cases[] = {
        {"usb unplugged", true, false, false, usb, builtInPort, 1, false, "Quad Interface is not available"},
        {"non-usb unplugged", true, false, false, line, builtInPort, 1, true, ""},
        {"same port", false, false, false, usb, usb, 4, false, ""},
        {"hosted", true, true, false, usb, builtInPort, 1, false, ""},
        {"one input", false, false, false, builtInPort, line, 1, false, ""},
        {"maker's accessory", false, false, true, builtInPort, usb, 4, false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The alerts of the case before are closed.
        for (const auto& showing : shown)
            showing.tap(0);
        shown.clear();
        settings.multiInput = c.multiInput;
        settings.audiobus = c.hosted;
        VNQNPeripherals::setSingleRouteAccessoryNames({"Studio Mic"});
        VNQNPeripherals::setConnectedAccessoryNames(
            c.singleRouteAccessory ? std::vector<std::string>{"Studio Mic"} : std::vector<std::string>{});
        // The starting port goes into current because routeChanges moves it to previous.
        settings.current = c.from;
        routeChanges(c.to, c.inputs);
        EXPECT_EQ(settings.multiInput, c.multiInputAfter);
        if (c.alertTitle.empty())
        {
            EXPECT_TRUE(shown.empty());
        }
        else
        {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].alert.title, c.alertTitle);
            EXPECT_EQ(shown[0].alert.buttons.size(), 1u);
        }
    }
}

TEST_F(StudioManagerRoutesTest, LosingTheInterfaceReplacesTheOfferOnScreen)
{
    routeChanges(usbInterface, 4);
    ASSERT_TRUE(manager->multiInputInterfaceAlertController()->isOnScreen());
    settings.multiInput = true; // switched on elsewhere while the offer shows
    routeChanges(builtIn, 1);
    EXPECT_FALSE(settings.multiInput);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].alert.title, "Quad Interface is not available");
    EXPECT_FALSE(manager->multiInputInterfaceAlertController()->isOnScreen());
    EXPECT_TRUE(manager->singleInputInterfaceAlertController()->isOnScreen());
    // The offer was replaced, so its Enable button must not switch the mode on again after the
    // interface is gone.
    shown[0].tap(1); // the dismissed offer no longer acts
    EXPECT_FALSE(settings.multiInput);
}

TEST_F(StudioManagerRoutesTest, InputChannelsGoToTheAudioLayerAndComeBackAsApplied)
{
    for (int j = 0; j < 8; ++j)
        set(j, IDs::preferredInputChannel, 7 - j);
    set(1, IDs::audioTrackIndex, 42); // outside the map: skipped
    manager->applyInputChannelsMapping();
    // The interface has four channels: the others read channel 0.
    EXPECT_EQ(channels.map, (std::vector<int>{0, 0, 0, 0, 3, 2, 1, 0}));
    // The applied channel is written back to the tracks that are in the map, so they show what
    // they really record from.
    for (int j : {0, 2, 3, 4, 5, 6, 7})
        EXPECT_EQ(int(track(j).getProperty(IDs::preferredInputChannel)), channels.map[size_t(j)]);
    // The skipped track keeps its request, 7 - 1 = 6.
    EXPECT_EQ(int(track(1).getProperty(IDs::preferredInputChannel)), 6);

    // A route change reads the map back by track position.
    channels.map = {3, 2, 1, 0, 3, 2, 1, 0};
    NotificationLog log{{names::Studio::engineChannelMapChanged}};
    routeChanges(builtIn, 1);
    // Here the position counts and not audioTrackIndex, so track 1 takes map[1] = 2 in spite of
    // its index 42.
    EXPECT_EQ(int(track(1).getProperty(IDs::preferredInputChannel)), 2);
    EXPECT_EQ(log.entries.size(), 1u);
}
