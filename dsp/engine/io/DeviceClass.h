#pragma once

#include <string>

namespace QN::ZRB::TK
{

// The device class (0 to 32) chooses the input filter preset, the models'
// low-power mode and the defaults of "ultraLowBufferSize" and "oversampling".

// The class of a machine identifier, by exact comparison; unknown identifiers are class 0.
int deviceClassForMachine(const std::string& identifier);

// The class of the host: its machine identifier ("x86_64" is a high-performance
// class), except that an ARM host with fewer than four cores is a low-power
// class. A non-empty override identifier replaces the host's (for tests). Not cached.
int deviceClassFromMachine();
void setMachineIdentifierOverride(const std::string& identifier);

int inputFilterPresetForDeviceClass(int deviceClass);
bool isLowPowerDeviceClass(int deviceClass);
bool defaultsToHighPerformance(int deviceClass);

} // namespace QN::ZRB::TK
