#pragma once

#include <cstdint>

namespace LAF
{

// Renders a status code for diagnostics: four printable characters in single
// quotes, else the decimal value within ±199999, else "0x%x". `buffer` holds at
// least 12 bytes. Returns `buffer`.
char* formatStatus(char* buffer, int32_t status);

// The status reported for a failure our decoders and encoders give no code for.
constexpr int32_t unspecifiedStatus = -1;

} // namespace LAF
