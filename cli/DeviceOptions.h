#pragma once

#include "platform/juce/JuceAudioDevice.h"

#include <string>

namespace cli
{

// The audio-device options the commands that play share: `--backend alsa|jack` and `--device NAME`.
bool isDeviceOption(const std::string& option);
// Takes the option's value into `device`; false for a backend other than alsa or jack, or another option.
bool parseDeviceOption(const std::string& option, const std::string& value,
                       Platform::JuceAudioDevice::Options& device);

} // namespace cli
