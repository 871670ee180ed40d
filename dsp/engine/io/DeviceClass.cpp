/*
 * Turns a machine identifier into a small integer class and derives default settings from that
 * class. An override, when set, replaces the detected host; the result then feeds the three
 * functions at the end, which depend on nothing but the number.
 */
#include "dsp/engine/io/DeviceClass.h"

#include "platform/services/HostMachine.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace QN::ZRB::TK
{
namespace
{
struct MachineClass
{
    const char* identifier;
    int deviceClass;
};

// The size must match the number of entries: a larger one would add null identifiers, which cannot
// be compared with a std::string.
constexpr std::array<MachineClass, 57> machineClasses{{
    {"iPhone", 1},     {"iPhone1,1", 2},        {"iPhone1,2", 2},  {"iPhone2,1", 3},  {"i386", 3},
    {"x86_64", 3},     {"iPhone Simulator", 3}, {"iPhone3,1", 4},  {"iPhone3,3", 4},  {"iPhone4,1", 5},
    {"iPhone5,1", 6},  {"iPhone5,2", 6},        {"iPhone6,1", 7},  {"iPhone6,2", 7},  {"iPhone5,3", 8},
    {"iPhone5,4", 8},  {"iPhone7,2", 9},        {"iPhone7,1", 10}, {"iPhone8,1", 11}, {"iPhone8,2", 12},
    {"iPhone9,1", 13}, {"iPhone9,3", 13},       {"iPhone9,2", 14}, {"iPhone9,4", 14}, {"iPhone8,4", 17},
    {"iPod1,1", 18},   {"iPod2,1", 19},         {"iPod3,1", 20},   {"iPod4,1", 21},   {"iPod5,1", 22},
    {"iPad1,1", 23},   {"iPad2,1", 24},         {"iPad2,2", 24},   {"iPad2,3", 24},   {"iPad2,4", 24},
    {"iPad3,1", 25},   {"iPad3,2", 25},         {"iPad3,3", 25},   {"iPad3,4", 26},   {"iPad3,5", 26},
    {"iPad3,6", 26},   {"iPad4,1", 27},         {"iPad4,2", 27},   {"iPad4,3", 27},   {"iPad5,3", 28},
    {"iPad5,4", 28},   {"iPad2,5", 29},         {"iPad2,6", 29},   {"iPad2,7", 29},   {"iPad4,4", 30},
    {"iPad4,5", 30},   {"iPad4,6", 30},         {"iPad4,7", 31},   {"iPad4,8", 31},   {"iPad4,9", 31},
    {"iPad6,7", 32},   {"iPad6,8", 32},
}};

// A small ARM board: the same class as the slowest phones the table knows.
constexpr int lowPowerHostClass = 5;

std::mutex overrideMutex;
std::string overrideIdentifier;

bool isArm(const std::string& identifier)
{
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    return identifier.rfind("arm", 0) == 0 || identifier.rfind("aarch64", 0) == 0;
}

bool inList(int deviceClass, std::initializer_list<int> classes)
{
    return std::find(classes.begin(), classes.end(), deviceClass) != classes.end();
}
} // namespace

int deviceClassForMachine(const std::string& identifier)
{
    for (const auto& m : machineClasses)
        if (identifier == m.identifier) return m.deviceClass;
    // Class 0 stands for an unknown machine: no input filter preset, not low power, yet high
    // performance by default.
    return 0;
}

void setMachineIdentifierOverride(const std::string& identifier)
{
    std::lock_guard<std::mutex> lock(overrideMutex);
    overrideIdentifier = identifier;
}

int deviceClassFromMachine()
{
    {
        std::lock_guard<std::mutex> lock(overrideMutex);
        // An override absent from the table gives 0 and does not fall back to the host.
        if (!overrideIdentifier.empty()) return deviceClassForMachine(overrideIdentifier);
    }
    const auto host = Platform::currentHostMachine();
    // ARM hosts with four or more cores go on to the table, which has no such names, and get 0.
    if (isArm(host.identifier) && host.cores < 4) return lowPowerHostClass;
    return deviceClassForMachine(host.identifier);
}

int inputFilterPresetForDeviceClass(int deviceClass)
{
    // Class 11 gets preset 6, while 5 and 17 get 0.
    const bool filtered = (deviceClass >= 6 && deviceClass <= 14) || deviceClass == 22 ||
                          (deviceClass >= 26 && deviceClass <= 32);
    return filtered ? 6 : 0;
}

bool isLowPowerDeviceClass(int deviceClass)
{
    return inList(deviceClass, {5, 22, 24, 25, 29});
}

bool defaultsToHighPerformance(int deviceClass)
{
    // Excludes the low-power classes plus 6, 8 and 26, so those three are neither low power nor
    // high performance by default.
    return !inList(deviceClass, {5, 6, 8, 22, 24, 25, 26, 29});
}

} // namespace QN::ZRB::TK
