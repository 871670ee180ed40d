/*
 * Checks the classification of screens and machine names and the facts read from the running
 * machine. The first two tests mostly feed fixed values and so give the same result anywhere. The
 * later ones query real hardware and therefore assert only limits, lengths and agreement between
 * calls.
 */
#include "app/storage/DeviceInfo.h"

#include "tests/platform/TestFolder.h"

TEST(DeviceInfo, ScreenClassesAreExactPortraitSizes)
{
    using Info = QNUEDeviceInfo;
    // The size tests expect portrait, so 568 by 320 is first turned into 320 by 568; exactly one
    // class may then match.
    const Info::Size landscape5 = Info::portraitSizeOf({568, 320});
    EXPECT_TRUE(Info::isiPhone5ScreenSize(landscape5));
    EXPECT_FALSE(Info::isiPhone4ScreenSize(landscape5));
    EXPECT_FALSE(Info::isiPhone6ScreenSize(landscape5));
    EXPECT_FALSE(Info::isiPhone6PlusScreenSize(landscape5));
    EXPECT_FALSE(Info::isiPhoneXScreenSize(landscape5));
    const Info::Size tablet{768, 1024};
    EXPECT_FALSE(Info::isiPhone4ScreenSize(tablet) || Info::isiPhone5ScreenSize(tablet) ||
                 Info::isiPhone6ScreenSize(tablet) || Info::isiPhone6PlusScreenSize(tablet) ||
                 Info::isiPhoneXScreenSize(tablet));
    EXPECT_TRUE(Info::isiPhoneXScreenSize({375, 812}));
    EXPECT_FALSE(Info::isiPhone5ScreenSize()); // this machine has no phone screen
}

TEST(DeviceInfo, ArchitecturesFromTheMachineName)
{
    using Info = QNUEDeviceInfo;
    EXPECT_EQ(Info::architectureText(Info::architectureOfMachine("aarch64")), "armv64");
    EXPECT_EQ(Info::architectureText(Info::architectureOfMachine("armv7l")), "armv7");
    EXPECT_EQ(Info::architectureText(Info::architectureOfMachine("x86_64")), "Unknown");
    // A number that names no known architecture gives the same text as an unknown machine.
    EXPECT_EQ(Info::architectureText(7), "Unknown");
    EXPECT_EQ(Info::deviceArchitectureString(), Info::architectureText(Info::deviceArchitecture()));
}

TEST(DeviceInfo, HardwareFactsOfThisMachine)
{
    EXPECT_FALSE(DeviceHardware::getPlatform().empty());
    // The model is the part before the comma; a name without one is returned whole.
    EXPECT_EQ(DeviceHardware::modelOf("iPhone10,3"), "iPhone10");
    EXPECT_EQ(DeviceHardware::modelOf("x86_64"), "x86_64");
    EXPECT_EQ(DeviceHardware::getSysInfoByName("kern.nothing"), "");
    EXPECT_GT(DeviceHardware::getTotalMemory(), 0u);
    EXPECT_EQ(DeviceHardware::getSysInfo(99), 0u);
    ASSERT_TRUE(DeviceHardware::getTotalDiskSpace().has_value());
    // Free space can equal the total but not exceed it. The total is checked for a value first,
    // since reading an empty optional is undefined.
    EXPECT_LE(*DeviceHardware::getFreeDiskSpace(), *DeviceHardware::getTotalDiskSpace());
    EXPECT_FALSE(DeviceHardware::getMacAddress("no-such-interface0").has_value());
    // Not every machine has an interface called lo, so it is checked only where found. Six pairs
    // of hex digits and five separators make 17 characters.
    if (const auto loopback = DeviceHardware::getMacAddress("lo"))
    {
        EXPECT_EQ(loopback->size(), 17u);
    }
}

using UserIdentifier = TestFolder;

TEST_F(UserIdentifier, BeginsWithAnUnderscoreAndStaysTheSame)
{
    const std::string identifier = DeviceHardware::getUserIdentifier();
    // One underscore and 36 more characters, the length of a UUID in text form. The ASSERT also
    // protects the access to the first character below.
    ASSERT_EQ(identifier.size(), 37u);
    EXPECT_EQ(identifier[0], '_');
    EXPECT_EQ(DeviceHardware::getUserIdentifier(), identifier);
}
