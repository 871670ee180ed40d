/*
 * Opens the feedback killer page in the acoustic edition, starts a measurement from it and closes
 * it with its back button.
 */
#include "tests/ui/main/root/MainScreenFixture.h"
#include "ui/stomps/feedkill/FeedKillManager.h"
#include "ui/stomps/feedkill/FeedKillStompScreens.h"

#include <gtest/gtest.h>

// The acoustic edition's page drives the feedback killer the core made; its back button closes the page.
TEST_F(MainScreenTest, TheFeedbackKillerPageDrivesTheCoresManagerAndItsBackButtonClosesIt)
{
    AppManager::Environment env = offlineEnvironment();
    env.stompScreens = std::make_unique<FeedKillStompScreens>();
    auto& screen = open(DeviceClass::tablet, "vantoracousticfull", std::move(env), false);
    FeedKillViewController& page = *screen.feedKillViewController();
    // Checked first, because two null pointers would also compare equal below.
    ASSERT_NE(core->feedKillManager(), nullptr);
    EXPECT_EQ(page.feedKillManager(), core->feedKillManager());
    click(screen.feedKillButton());
    settle();
    EXPECT_TRUE(inScreen(page, screen));
    click(page.stomp.learnButton);
    // The button on the page must start the measurement in the core's own manager.
    EXPECT_TRUE(core->feedKillManager()->isMeasuring());
    click(page.backButton);
    settle();
    EXPECT_FALSE(inScreen(page, screen));
}
