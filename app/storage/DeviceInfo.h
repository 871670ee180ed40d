#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the screens ask of the device to choose a layout. A desktop has none of the five phone screens:
// its portrait size answers no to every one of them.
class QNUEDeviceInfo
{
public:
    struct Size
    {
        double width = 0.0, height = 0.0;
    };

    // The size in points, independent of the orientation (the shorter side is the width); the screen
    // this program draws on, when there is one, else none.
    static Size portraitScreenSize();
    static Size portraitSizeOf(Size screen);

    static bool isiPhone4ScreenSize(Size portrait = portraitScreenSize());
    static bool isiPhone5ScreenSize(Size portrait = portraitScreenSize());
    static bool isiPhone6ScreenSize(Size portrait = portraitScreenSize());
    static bool isiPhone6PlusScreenSize(Size portrait = portraitScreenSize());
    static bool isiPhoneXScreenSize(Size portrait = portraitScreenSize());

    // 0 "Unknown", 1 "armv7", 2 "armv7s", 3 "armv64", from the kernel's machine name.
    static int deviceArchitecture();
    static int architectureOfMachine(const std::string& machine);
    static std::string deviceArchitectureString();
    static std::string architectureText(int architecture);
};

// Hardware facts read from the kernel, and the identifiers sent to the maker's servers.
namespace DeviceHardware
{
// "hw.machine" (the kernel's machine name) and "hw.model" (the board or product name); empty for others.
std::string getSysInfoByName(const std::string& name);
std::string getPlatform();
std::string getModel(); // getPlatform up to its first ","
std::string modelOf(const std::string& platform);
std::string getHWModel();
// Hardware items: 1 largest socket buffer, 5 physical memory, 6 memory not wired by the kernel, 14 bus
// frequency, 15 processor frequency (Hz); values above 32 bits saturate, unknown items give 0.
uint32_t getSysInfo(int item);
uint32_t getCpuFrequency();
uint32_t getBusFrequency();
uint32_t getTotalMemory();
uint32_t getUserMemory();
uint32_t getMaxSocketBufferSize();
// Of the volume holding the home folder, in bytes; none when it cannot be queried.
std::optional<uint64_t> getTotalDiskSpace();
std::optional<uint64_t> getFreeDiskSpace();
// "_" and this installation's identifier (a random UUID made once and kept in the user defaults).
std::string getUserIdentifier();
// The link-layer address of the interface as "%02X:..:%02X"; none when it or the list is absent.
std::optional<std::string> getMacAddress(const std::string& interfaceName = "en0");
} // namespace DeviceHardware
