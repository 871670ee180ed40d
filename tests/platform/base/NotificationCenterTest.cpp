/*
 * Checks notifications from compile time to delivery. The concepts and static assertions prove
 * which keys, values and names the compiler accepts, and the tests then post by name and read
 * typed values back from the user info. An observer stays registered until the token from
 * addObserver is passed to removeObserver, which may happen during its own call.
 */
#include "platform/base/NotificationCenter.h"

#include <gtest/gtest.h>

#include <concepts>
#include <string>
#include <vector>

using Platform::Notification;
using Platform::NotificationCenter;
using Platform::NotificationInfo;
using Platform::NotificationKey;
using Platform::NotificationName;

namespace
{
constexpr NotificationName a{"a"}, b{"b"}, c{"c"};
constexpr NotificationKey<int64_t> section{"sectionIndex"};

// A requires expression turns a call that would not compile into false, so a refusal can be
// asserted without breaking the build. Postable and Observable below work the same way.
template <typename Key, typename Value>
concept Settable = requires(NotificationInfo info, Key key, Value value)
{
    info.set(key, value);
};
template <typename Name>
concept Postable = requires(NotificationCenter centre, Name name)
{
    centre.post(name);
};
template <typename Name>
concept Observable = requires(NotificationCenter centre, Name name)
{
    centre.addObserver(name, [](const Notification&) {});
};
template <typename T>
concept KeyType = requires
{
    typename NotificationKey<T>;
};

// A value goes only under a key of its own type; text may come as a literal.
static_assert(Settable<NotificationKey<int64_t>, int64_t>);
static_assert(Settable<NotificationKey<std::string>, const char*>);
static_assert(!Settable<NotificationKey<int64_t>, bool>);
// An int would normally widen to int64_t without a word, but the key demands the exact type. This
// is why the tests write int64_t(3) and not 3.
static_assert(!Settable<NotificationKey<int64_t>, int>);
static_assert(!Settable<NotificationKey<int64_t>, double>);
static_assert(!Settable<NotificationKey<int64_t>, std::string>);
static_assert(!Settable<NotificationKey<bool>, int64_t>);
// Lossless widening from float to double is refused too.
static_assert(!Settable<NotificationKey<double>, float>);
static_assert(!Settable<NotificationKey<std::string>, double>);
static_assert(!Settable<NotificationKey<std::string>, char>);
// The user info holds only its four types.
static_assert(!KeyType<int> && !KeyType<float> && !KeyType<const char*>);
// Names and keys come from literals only, never from text made at run time.
static_assert(Postable<NotificationName> && Observable<NotificationName>);
// The array reference is the type of the literal "a" itself, so even a literal has to be made into
// a NotificationName before it can be posted.
static_assert(!Postable<const char*> && !Postable<std::string> && !Postable<const char (&)[2]>);
static_assert(!Observable<const char*> && !Observable<std::string>);
static_assert(!std::constructible_from<NotificationName, const char*>);
static_assert(!std::constructible_from<NotificationName, std::string>);
static_assert(!std::constructible_from<NotificationKey<bool>, const char*>);
} // namespace

TEST(NotificationCenter, DeliversToObserversOfTheNameUntilRemoved)
{
    NotificationCenter centre;
    std::vector<std::string> seen;
    // The fallback -1 would show up as "a-1" if the section were lost on the way; with section 3
    // the entry reads "a3".
    const int token = centre.addObserver(
        a, [&](const Notification& n)
        { seen.push_back(std::string(n.name.text()) + std::to_string(n.userInfo.get(section, -1))); });
    centre.addObserver(b, [&](const Notification& n) { seen.emplace_back(n.name.text()); });
    centre.post(a, NotificationInfo().set(section, int64_t(3)));
    centre.post(b);
    // Nobody observes c, so this post must add nothing to seen.
    centre.post(c);
    centre.removeObserver(token);
    // The token was removed just before, so an "a4" in the list would mean the observer is still
    // registered.
    centre.post(a, NotificationInfo().set(section, int64_t(4)));
    EXPECT_EQ(seen, (std::vector<std::string>{"a3", "b"}));
}

TEST(NotificationCenter, AnObserverMayRemoveItselfWhileBeingNotified)
{
    NotificationCenter centre;
    int calls = 0;
    int token = 0;
    // The observer captures token by reference because its value is known only once addObserver
    // has returned. A copy would hold 0 and remove the wrong observer.
    token = centre.addObserver(a,
                               [&](const Notification&)
                               {
                                   ++calls;
                                   centre.removeObserver(token);
                               });
    centre.post(a);
    centre.post(a);
    EXPECT_EQ(calls, 1);
}

// Names are equal by their text, whichever constant holds it.
TEST(NotificationCenter, AnObserverHearsEveryConstantOfItsName)
{
    // A named array is a different object from the literal behind the constant a, so comparing
    // addresses instead of characters would miss this observer.
    static constexpr char sameText[] = "a";
    NotificationCenter centre;
    int calls = 0;
    centre.addObserver(NotificationName(sameText), [&](const Notification&) { ++calls; });
    centre.post(a);
    EXPECT_EQ(calls, 1);
}

TEST(NotificationInfo, TypedValuesRoundTripAndAMissingKeyGivesNone)
{
    constexpr NotificationKey<bool> on{"on"};
    constexpr NotificationKey<double> level{"level"};
    constexpr NotificationKey<std::string> path{"path"};
    NotificationInfo info;
    // Each set returns the info, so calls can be chained.
    info.set(on, true).set(section, int64_t(-7)).set(level, 0.25).set(path, "/a b");
    EXPECT_EQ(info.get(on), true);
    EXPECT_EQ(info.get(section), -7);
    EXPECT_EQ(info.get(level), 0.25);
    EXPECT_EQ(info.get(path), "/a b");

    info.set(section, int64_t(9));
    EXPECT_EQ(info.get(section), 9) << "a second value replaces the first";

    const NotificationInfo empty;
    EXPECT_EQ(empty.get(on), std::nullopt);
    EXPECT_EQ(empty.get(section), std::nullopt);
    EXPECT_EQ(empty.get(path), std::nullopt);
    // Without a second argument get returns an optional; with one it returns that fallback, but
    // just for a missing key, as the stored path below shows.
    EXPECT_EQ(empty.get(section, 5), 5);
    EXPECT_EQ(empty.get(path, "none"), "none");
    EXPECT_EQ(info.get(path, "none"), "/a b");
}
