// libFuzzer target: a pack's header and entry table, then every entry it accepts read as WAV data.
#include "dsp/blocks/pack/PakManager.h"
#include "tests/fuzz/WavProbe.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream stream(bytes);
    QN::VNK::Pak::PakDirectory entries;
    int rejected = 0;
    if (!QN::VNK::Pak::readPakDirectory(stream, entries, rejected)) return 0;
    // Every accepted entry must lie inside the input; the sanitizer catches a read past it.
    for (const auto& [name, entry] : entries)
        probeWav(std::string(reinterpret_cast<const char*>(data) + entry.offset, std::size_t(entry.size)));
    return 0;
}
