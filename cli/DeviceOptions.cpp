/*
 * Recognises the two shared audio-device options and stores their values.
 */
#include "cli/DeviceOptions.h"

namespace cli
{

bool isDeviceOption(const std::string& option)
{
    return option == "--backend" || option == "--device";
}

bool parseDeviceOption(const std::string& option, const std::string& value,
                       Platform::JuceAudioDevice::Options& device)
{
    // A backend other than the two lower-case names falls through to false with the options
    // unchanged; a device name is taken unchecked.
    if (option == "--backend" && (value == "alsa" || value == "jack"))
        device.backend = value == "alsa" ? "ALSA" : "JACK";
    else if (option == "--device")
        device.device = value;
    else
        return false;
    return true;
}

} // namespace cli
