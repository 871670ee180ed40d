#pragma once

#include <array>

namespace QN::ZRB::TK
{

// One cabinet of the library: the base path of its pieces in the resource pack and whether it has a
// tweeter response.
struct CabinetRow
{
    int index;
    const char* basePath;
    bool hasTweeter;
};

// One microphone of the library: its resource name without ".wav".
struct MicrophoneRow
{
    int index;
    const char* basePath;
};

inline constexpr int cabinetRowCount = 68;
inline constexpr int microphoneRowCount = 24;

extern const std::array<CabinetRow, cabinetRowCount> cabinetRows;
extern const std::array<MicrophoneRow, microphoneRowCount> microphoneRows;

} // namespace QN::ZRB::TK
