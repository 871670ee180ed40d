// libFuzzer target: WAV data as the impulse-response factories read it.
#include "tests/fuzz/WavProbe.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    probeWav(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
