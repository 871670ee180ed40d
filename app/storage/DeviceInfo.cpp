/*
 * Collects facts about the machine from the Linux kernel, its file systems and its network
 * interfaces, and classes screen sizes and processor names. Small readers turn an absent file into
 * an empty string or 0, and a failed volume query into no value, so the getters built on them pass
 * absence on in the same form. The numbered items all go through getSysInfo, which the named
 * getters call with fixed numbers. Only the user identifier changes lasting state: the first
 * request creates it and saves it in the user defaults.
 */
#include "app/storage/DeviceInfo.h"

#include "platform/services/UserDefaults.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

namespace
{
// Compares exactly, which works for sizes in whole points. The size must already be upright: 480
// by 320 does not match 320 by 480, which is what portraitSizeOf is for. A size of 0 by 0 matches
// none of the classes.
bool hasSize(QNUEDeviceInfo::Size portrait, double width, double height)
{
    return portrait.width == width && portrait.height == height;
}

std::string firstLineOf(const char* file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    // Device tree strings end in a zero byte that getline keeps; cutting there stops it from
    // becoming part of the text. A file that cannot be opened gives an empty line.
    line.erase(std::find(line.begin(), line.end(), '\0'), line.end());
    return line;
}

uint32_t saturated(uint64_t value)
{
    // A plain cast would wrap: 8 GiB is 8589934592, which would turn into 0, while this gives
    // 4294967295.
    return uint32_t(std::min<uint64_t>(value, UINT32_MAX));
}

uint64_t numberIn(const char* file)
{
    // An empty or unreadable file has no digits and gives 0.
    return std::strtoull(firstLineOf(file).c_str(), nullptr, 10);
}

std::optional<struct statvfs> homeVolume()
{
    const char* home = std::getenv("HOME");
    struct statvfs volume = {};
    // An unset or empty HOME falls back to the root volume.
    if (::statvfs(home != nullptr && *home ? home : "/", &volume) != 0) return std::nullopt;
    return volume;
}
} // namespace

QNUEDeviceInfo::Size QNUEDeviceInfo::portraitScreenSize()
{
    return {}; // no phone screen: the window system's screens are not layout classes
}

QNUEDeviceInfo::Size QNUEDeviceInfo::portraitSizeOf(Size screen)
{
    return {std::min(screen.width, screen.height), std::max(screen.width, screen.height)};
}

bool QNUEDeviceInfo::isiPhone4ScreenSize(Size portrait) { return hasSize(portrait, 320, 480); }
bool QNUEDeviceInfo::isiPhone5ScreenSize(Size portrait) { return hasSize(portrait, 320, 568); }
bool QNUEDeviceInfo::isiPhone6ScreenSize(Size portrait) { return hasSize(portrait, 375, 667); }
bool QNUEDeviceInfo::isiPhone6PlusScreenSize(Size portrait) { return hasSize(portrait, 414, 736); }
bool QNUEDeviceInfo::isiPhoneXScreenSize(Size portrait) { return hasSize(portrait, 375, 812); }

int QNUEDeviceInfo::architectureOfMachine(const std::string& machine)
{
    // The numbers are the positions in the table of architectureText, so both must change
    // together. Names not listed, such as "x86_64", give 0.
    if (machine == "aarch64" || machine == "arm64") return 3;
    if (machine == "armv7s") return 2;
    if (machine == "armv7l" || machine == "armv7") return 1;
    return 0;
}

int QNUEDeviceInfo::deviceArchitecture()
{
    return architectureOfMachine(DeviceHardware::getPlatform());
}

std::string QNUEDeviceInfo::architectureText(int architecture)
{
    static constexpr const char* texts[] = {"Unknown", "armv7", "armv7s", "armv64"};
    // Numbers outside the table are turned into 0 before the lookup.
    return texts[architecture >= 0 && architecture <= 3 ? architecture : 0];
}

std::string QNUEDeviceInfo::deviceArchitectureString()
{
    return architectureText(deviceArchitecture());
}

namespace DeviceHardware
{

std::string getSysInfoByName(const std::string& name)
{
    if (name == "hw.machine")
    {
        utsname system{};
        return ::uname(&system) == 0 ? std::string(system.machine) : std::string();
    }
    if (name == "hw.model")
    {
        const std::string board = firstLineOf("/sys/firmware/devicetree/base/model");
        // Boards described by a device tree have the first file; on others the firmware's product
        // name is used.
        return board.empty() ? firstLineOf("/sys/class/dmi/id/product_name") : board;
    }
    return {};
}

std::string getPlatform() { return getSysInfoByName("hw.machine"); }
std::string getHWModel() { return getSysInfoByName("hw.model"); }

std::string modelOf(const std::string& platform)
{
    // Without a comma find gives npos and substr returns the whole name, so "x86_64" stays as it
    // is and "a1,2" becomes "a1".
    return platform.substr(0, platform.find(','));
}

std::string getModel() { return modelOf(getPlatform()); }

uint32_t getSysInfo(int item)
{
    struct sysinfo memory = {};
    // The result is needed only by the two memory items, which give 0 if the call failed.
    const bool haveMemory = ::sysinfo(&memory) == 0;
    switch (item)
    {
    case 1: return saturated(numberIn("/proc/sys/net/core/wmem_max"));
    // totalram counts units of mem_unit bytes; widening it before the multiplication keeps the
    // product in 64 bits until it is saturated.
    case 5: return haveMemory ? saturated(uint64_t(memory.totalram) * memory.mem_unit) : 0;
    case 6: return haveMemory ? saturated(uint64_t(memory.totalram - memory.bufferram) * memory.mem_unit) : 0;
    // The kernel gives this file in kHz, so 3600000 becomes 3600000000 Hz. From about 4.29 GHz on
    // the value saturates, and without the file it is 0.
    case 15: return saturated(numberIn("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq") * 1000);
    default: return 0; // the bus frequency and other items are not published here
    }
}

uint32_t getCpuFrequency() { return getSysInfo(15); }
// Item 14 has no case of its own in getSysInfo, so this gives 0.
uint32_t getBusFrequency() { return getSysInfo(14); }
uint32_t getTotalMemory() { return getSysInfo(5); }
uint32_t getUserMemory() { return getSysInfo(6); }
uint32_t getMaxSocketBufferSize() { return getSysInfo(1); }

std::optional<uint64_t> getTotalDiskSpace()
{
    const auto volume = homeVolume();
    if (!volume) return std::nullopt;
    // statvfs counts blocks in units of f_frsize, not of f_bsize.
    return uint64_t(volume->f_blocks) * volume->f_frsize;
}

std::optional<uint64_t> getFreeDiskSpace()
{
    const auto volume = homeVolume();
    if (!volume) return std::nullopt;
    // f_bfree includes blocks reserved for the superuser, so an ordinary user may be able to write
    // less.
    return uint64_t(volume->f_bfree) * volume->f_frsize;
}

std::string getUserIdentifier()
{
    constexpr const char* key = "deviceIdentifierForVendor";
    auto& defaults = Platform::UserDefaults::standard();
    std::string identifier = defaults.stringForKey(key);
    if (identifier.empty())
    {
        // Made only when nothing is stored, and synchronised at once so that later runs find the
        // same one. The stored value lacks the "_", which is added on return.
        identifier = juce::Uuid().toDashedString().toUpperCase().toStdString();
        defaults.set(key, identifier);
        defaults.synchronize();
    }
    return "_" + identifier;
}

std::optional<std::string> getMacAddress(const std::string& interfaceName)
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return std::nullopt;
    std::optional<std::string> address;
    for (const ifaddrs* entry = list; entry != nullptr && !address; entry = entry->ifa_next)
    {
        // The list has a separate entry for each address of an interface, and an entry may have no
        // address at all. Only the AF_PACKET entry carries the hardware address.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET || interfaceName != entry->ifa_name)
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        // The format below takes exactly six bytes; link addresses of another length are passed
        // over.
        if (link->sll_halen != 6) continue;
        // Six pairs of digits, five colons and the closing zero byte make 18.
        char text[18];
        std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", link->sll_addr[0], link->sll_addr[1],
                      link->sll_addr[2], link->sll_addr[3], link->sll_addr[4], link->sll_addr[5]);
        // Copies the characters into the string, so the result does not depend on the list, and
        // ends the loop through its condition.
        address = text;
    }
    ::freeifaddrs(list);
    return address;
}

} // namespace DeviceHardware
