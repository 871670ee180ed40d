#pragma once

#include <cstdint>

// Names an audio unit as published to other apps: type ('aurx' remote effect, 'aurg' remote generator),
// subtype, manufacturer, flags and flags mask, each a four-character code.
struct AudioComponentDescription
{
    uint32_t componentType = 0;
    uint32_t componentSubType = 0;
    uint32_t componentManufacturer = 0;
    uint32_t componentFlags = 0;
    uint32_t componentFlagsMask = 0;
};

constexpr uint32_t fourCharCode(const char (&code)[5])
{
    return uint32_t(uint8_t(code[0])) << 24 | uint32_t(uint8_t(code[1])) << 16 |
           uint32_t(uint8_t(code[2])) << 8 | uint32_t(uint8_t(code[3]));
}
