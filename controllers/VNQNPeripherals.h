#pragma once

#include <string>
#include <vector>

// The external accessories connected to the device, as far as the studio's routing cares: some of the
// maker's own audio accessories (microphones and interfaces) route their input themselves, which rules
// out multi-input recording while one is connected. This machine has no external accessory framework, so
// the connected names are set by whoever knows them (the program, a test); none are connected at start.
class VNQNPeripherals
{
public:
    // NO while a connected accessory bears the name of one of the single-route accessories.
    static bool peripheralIsEligibleForMultiRoute();
    static void setConnectedAccessoryNames(std::vector<std::string> names);
    // The names of the maker's audio accessories that exclude multi-input recording.
    static void setSingleRouteAccessoryNames(std::vector<std::string> names);
};
