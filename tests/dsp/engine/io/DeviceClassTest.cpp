/*
 * Pins down the mapping from machine identifier to device class number, and from that number to
 * the input filter preset, the low-power flag and the high-performance default.
 */
#include "dsp/engine/io/DeviceClass.h"

#include <gtest/gtest.h>

using namespace QN::ZRB::TK;

TEST(DeviceClass, MachineIdentifiersMapByExactComparison)
{
    // The trailing space in "iPhone8,1 " makes it an unknown identifier, and unknown identifiers
    // map to 0.
    const std::pair<const char*, int> cases[] = {
        {"iPhone", 1},    {"iPhone1,2", 2}, {"x86_64", 3},     {"i386", 3},     {"iPhone Simulator", 3},
        {"iPhone4,1", 5}, {"iPhone6,2", 7}, {"iPhone8,4", 17}, {"iPod5,1", 22}, {"iPad2,4", 24},
        {"iPad2,5", 29},  {"iPad3,6", 26},  {"iPad4,9", 31},   {"iPad6,8", 32}, {"iPhone8,1 ", 0},
        {"aarch64", 0},   {"", 0},
    };
    for (const auto& [id, expected] : cases)
        EXPECT_EQ(deviceClassForMachine(id), expected) << id;
}

TEST(DeviceClass, PresetLowPowerAndHighPerformanceFollowTheClass)
{
    // The range runs past both ends of the classes in use, so numbers outside the table must give
    // preset 0 as well.
    for (int c = -1; c <= 34; ++c)
    {
        const bool filtered = (c >= 6 && c <= 14) || c == 22 || (c >= 26 && c <= 32);
        EXPECT_EQ(inputFilterPresetForDeviceClass(c), filtered ? 6 : 0) << c;
    }
    for (int c : {5, 22, 24, 25, 29})
        EXPECT_TRUE(isLowPowerDeviceClass(c)) << c;
    for (int c : {0, 3, 6, 17, 30})
        EXPECT_FALSE(isLowPowerDeviceClass(c)) << c;
    for (int c : {5, 6, 8, 22, 24, 25, 26, 29})
        EXPECT_FALSE(defaultsToHighPerformance(c)) << c;
    for (int c : {0, 3, 7, 17, 30, 32, 40})
        EXPECT_TRUE(defaultsToHighPerformance(c)) << c;
    // "iPhone8,4" is class 17 and has no input filter.
    EXPECT_EQ(inputFilterPresetForDeviceClass(deviceClassForMachine("iPhone8,4")), 0);
}

TEST(DeviceClass, HostIsHighPerformanceUnlessOverridden)
{
    // The override is set through a free function and outlasts the test, so the last call puts
    // back the value the test began with. In between, "iPhone5,1" yields class 6, one of those
    // without the high-performance default.
    setMachineIdentifierOverride("");
    EXPECT_TRUE(defaultsToHighPerformance(deviceClassFromMachine()));
    setMachineIdentifierOverride("iPhone5,1");
    EXPECT_EQ(deviceClassFromMachine(), 6);
    setMachineIdentifierOverride("");
}
