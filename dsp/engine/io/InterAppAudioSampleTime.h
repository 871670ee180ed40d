#pragma once

#include <cstdint>
#include <string>

// A transport position as text: "mm:ss", or " h:mm:ss" from one hour on, with ".mmm" when asked.
std::string formatSampleTime(uint64_t samples, bool withMilliseconds, double sampleRate);
