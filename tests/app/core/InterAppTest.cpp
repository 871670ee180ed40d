/*
 * Checks how the application presents itself to other audio apps: the component identity of each
 * edition, the Audiobus triggers and the panel for a connected host. Control runs both ways
 * through the triggers: a press posts a studio notification, and the core's update calls set the
 * state a trigger shows. Identities and the sliding flap are tested on their own, while the
 * triggers and the transport panel need a started core.
 */
#include "tests/app/core/CoreFixture.h"

#include "app/core/AppDelegate.h"
#include "app/core/InterAppIdentity.h"
#include "app/core/InterAppPanel.h"
#include "dsp/engine/io/AudiobusIOBase.h"
#include "platform/base/Notifications.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace names = Platform::Notifications;

TEST(InterAppIdentity, EditionsPublishTheirOwnSubtypeAsEffectAndGenerator)
{
    struct Case
    {
        const char* edition;
        // Four characters and the closing zero.
        const char subtype[5];
    };
    // Samples of the editions' table, checked by hand.
    const Case cases[] = {{"vantorfull", "vnfu"},          {"vantorle", "vnle"},
                          {"vantorcalderpadfree", "vcpf"}, {"vantoroskelquillompadfull", "vqpa"},
                          {"vantoracousticfree", "vafr"},  {"vantorhaldenwexleyfull", "vhfu"}};
    // Collects the subtypes to show that no two of the sampled editions share one.
    std::set<uint32_t> subtypes;
    for (const Case& c : cases)
    {
        const AudioComponentDescription effect = InterAppIdentity::effectDescription(c.edition);
        const AudioComponentDescription generator = InterAppIdentity::generatorDescription(c.edition);
        // The component type sets the effect apart from the generator; the subtype is the same for
        // both.
        EXPECT_EQ(effect.componentType, 0x61757278u) << c.edition;
        EXPECT_EQ(generator.componentType, 0x61757267u) << c.edition;
        EXPECT_EQ(effect.componentSubType, fourCharCode(c.subtype)) << c.edition;
        EXPECT_EQ(generator.componentSubType, effect.componentSubType);
        EXPECT_EQ(effect.componentManufacturer, fourCharCode("qnv_"));
        // The OR of the two fields is zero only when both are zero.
        EXPECT_EQ(effect.componentFlags | effect.componentFlagsMask, 0u);
        subtypes.insert(effect.componentSubType);
    }
    EXPECT_EQ(subtypes.size(), std::size(cases));
    // Whole, case-sensitive names only.
    for (const char* other : {"VantorFull", "vantorfullx", ""})
        EXPECT_EQ(InterAppIdentity::effectDescription(other).componentSubType, 0u) << other;
}

TEST_F(CoreTest, TheAudiobusTriggersPostTheStudioCommandsAndFollowTheRecorder)
{
    AppManager& app = start();
    AudiobusIOBase& audiobus = app.audiobusIO();
    // Stops the test here if a trigger is missing, since the lines below dereference all three.
    ASSERT_TRUE(audiobus.playTrigger() && audiobus.recordTrigger() && audiobus.rewindTrigger());
    EXPECT_EQ(audiobus.playTrigger()->type(), 2);
    EXPECT_EQ(audiobus.recordTrigger()->type(), 1);
    EXPECT_EQ(audiobus.rewindTrigger()->type(), 3);
    // Created after start(), so the list holds what the presses post and nothing from the start.
    PostedNames posted{names::Midi::studioPlayTrigger, names::Midi::studioRecordTrigger,
                       names::Midi::studioRewindTrigger};
    // Pressed in another order than the names are registered above, so the expected list proves
    // that the order of the presses is kept.
    audiobus.rewindTrigger()->press();
    audiobus.playTrigger()->press();
    audiobus.recordTrigger()->press();
    EXPECT_EQ(posted.names,
              (std::vector<std::string>{"midiSettingStudioRewindTrigger", "midiSettingStudioPlayTrigger",
                                        "midiSettingStudioRecordTrigger"}));
    // Each update touches its own trigger: recording leaves the play trigger normal, and playback
    // later does not bring the record trigger back.
    app.updateRecordTrigger(true);
    EXPECT_EQ(audiobus.recordTrigger()->state(), AudiobusTrigger::selected);
    EXPECT_EQ(audiobus.playTrigger()->state(), AudiobusTrigger::normal);
    app.updateRecordTrigger(false);
    app.updatePlaybackTrigger(true);
    EXPECT_EQ(audiobus.recordTrigger()->state(), AudiobusTrigger::normal);
    EXPECT_EQ(audiobus.playTrigger()->state(), AudiobusTrigger::selected);
    // An Audiobus address starts the network; the ports here never connect.
    EXPECT_TRUE(AppDelegate().openURL("vantor.audiobus://"));
    // Accepting the address is not the same as being connected.
    EXPECT_FALSE(app.isAudiobusConnected());
    EXPECT_FALSE(app.isInterAppAudioConnected());
}

TEST(InterAppPanel, APhoneFlapRestsWhereTheLastDragPointsAndATabletPanelStands)
{
    InterAppPanel phone(false, true);
    EXPECT_FALSE(phone.isHidden());
    EXPECT_TRUE(phone.hasDragHandle());
    EXPECT_FLOAT_EQ(phone.frame().centre().x, 39.0f);
    EXPECT_FLOAT_EQ(phone.frame().centre().y, 300.0f);
    // A top edge at 180 with the centre at 300 makes the flap 240 high.
    EXPECT_FLOAT_EQ(phone.frame().origin.y, 180.0f);

    struct Drag
    {
        InterAppPanel::GestureState state;
        float velocity;
        float centreX;
    };
    // The rows build on one another, as the flap keeps its place between them. Only "changed"
    // moves it: a velocity below zero tucks it to -20, zero or more brings it out to 39. The -500
    // of "began" and the 800 of "ended" therefore leave it where it was.
    const Drag drags[] = {{InterAppPanel::GestureState::began, -500.0f, 39.0f},
                          {InterAppPanel::GestureState::changed, -0.5f, -20.0f},
                          {InterAppPanel::GestureState::ended, 800.0f, -20.0f},
                          {InterAppPanel::GestureState::changed, 0.0f, 39.0f},
                          {InterAppPanel::GestureState::changed, -3.0f, -20.0f},
                          {InterAppPanel::GestureState::cancelled, 9.0f, -20.0f}};
    for (const Drag& drag : drags)
    {
        phone.handleFlapDrag(drag.state, drag.velocity);
        EXPECT_FLOAT_EQ(phone.frame().centre().x, drag.centreX);
        EXPECT_FLOAT_EQ(phone.frame().centre().y, 300.0f) << "the flap slides sideways only";
    }
    EXPECT_DOUBLE_EQ(phone.slideDuration(), 0.3);
    // A centre at -20 and a right edge at 19 mean a width of 78. Brought out to a centre of 39,
    // the flap starts exactly at the screen's left edge.
    EXPECT_FLOAT_EQ(phone.frame().origin.x + phone.frame().width, 19.0f) << "a tucked strip stays on screen";

    InterAppPanel tablet(true, false);
    EXPECT_TRUE(tablet.isHidden());
    EXPECT_FALSE(tablet.hasDragHandle());
    EXPECT_FLOAT_EQ(tablet.cornerRadius(), 8.0f);
    // The same gesture would tuck a phone's flap; the tablet's panel keeps its place.
    tablet.handleFlapDrag(InterAppPanel::GestureState::changed, -100.0f);
    EXPECT_FLOAT_EQ(tablet.frame().origin.x, 60.0f);
    EXPECT_FLOAT_EQ(tablet.frame().origin.y, 600.0f);
}

TEST_F(CoreTest, TheTransportPanelIsHiddenWithoutAConnectedHost)
{
    AppManager& app = start();
    // There is no panel until setupInterAppPanel() makes one; afterwards the getter returns that
    // same object.
    EXPECT_EQ(app.interAppTransportPanel(), nullptr);
    InterAppPanel& panel = app.setupInterAppPanel();
    EXPECT_TRUE(panel.isHidden());
    EXPECT_TRUE(panel.hasDragHandle()) << "a desktop counts as a phone";
    EXPECT_EQ(app.interAppTransportPanel(), &panel);
}
