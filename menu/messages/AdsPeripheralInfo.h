#pragma once

#include <string>

// An audio input accessory the device has used; every field is "-" until known.
struct AdsPeripheralInfo
{
    std::string manufacturer = "-";
    std::string name = "-";
    std::string modelNumber = "-";
    std::string serialNumber = "-";
    std::string firmwareRevision = "-";
    std::string hardwareRevision = "-";

    bool operator==(const AdsPeripheralInfo&) const = default;
};
