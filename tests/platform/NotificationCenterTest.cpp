/*
 * Checks that a notification reaches the observers registered under its name, with its user data,
 * until they are removed. It also checks that the list of observers may change while a
 * notification is being delivered.
 */
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

using Platform::Notification;
using Platform::NotificationCenter;

TEST(NotificationCenter, DeliversToObserversOfTheNameUntilRemoved)
{
    NotificationCenter centre;
    std::vector<std::string> seen;
    const int a = centre.addObserver(
        "a", [&](const Notification& n)
        { seen.push_back(n.name + std::to_string(std::get<int64_t>(n.userInfo.at("sectionIndex")))); });
    centre.addObserver("b", [&](const Notification& n) { seen.push_back(n.name); });
    // The value must be an int64_t, since std::get throws for another type. The first observer
    // records "a3".
    centre.post("a", {{"sectionIndex", int64_t(3)}});
    centre.post("b");
    centre.post("c");
    centre.removeObserver(a);
    centre.post("a", {{"sectionIndex", int64_t(4)}});
    EXPECT_EQ(seen, (std::vector<std::string>{"a3", "b"}));
}

TEST(NotificationCenter, AnObserverMayRemoveItselfWhileBeingNotified)
{
    NotificationCenter centre;
    int calls = 0;
    // Captured by reference, because the token is known only after addObserver has returned.
    int token = 0;
    token = centre.addObserver("x",
                               [&](const Notification&)
                               {
                                   ++calls;
                                   centre.removeObserver(token);
                               });
    centre.post("x");
    centre.post("x");
    EXPECT_EQ(calls, 1);
}
