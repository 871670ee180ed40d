#include "tools/tuners/TunerManager.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"

#include <gtest/gtest.h>

#include <vector>

namespace names = Platform::Notifications;

using namespace QN::ZRB::TK;

TEST(TunerManager, InvertingSwitchesTheUnitAndAnnouncesEveryChange)
{
    TunerUnit unit;
    TunerManager manager(unit);
    std::vector<bool> announced; // the unit's state each announcement saw
    auto& centre = Platform::NotificationCenter::shared();
    const int token = centre.addObserver(names::Tuner::activation, [&](const Platform::Notification&)
                                         { announced.push_back(unit.isActive()); });
    manager.invertState();
    EXPECT_TRUE(unit.isActive());
    manager.invertState();
    EXPECT_FALSE(manager.isActive());
    manager.setActive(false);
    centre.removeObserver(token);
    EXPECT_EQ(announced, (std::vector<bool>{true, false, false}));
}
