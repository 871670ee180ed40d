#pragma once

#include "dsp/blocks/impulse/IrWavReader.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

// Opens bytes as WAV data and reads a few channels whole (at most 65536 frames), as the factories do.
inline void probeWav(const std::string& bytes)
{
    std::istringstream stream(bytes);
    QN::ZRB::TK::IrWavReader reader;
    if (!reader.open(stream)) return;
    const int32_t frames = std::min(reader.frameCount(), 65536);
    std::vector<float> samples(std::size_t(frames) + 4);
    for (int channel = 0; channel < std::min(reader.channelCount(), 4); ++channel)
    {
        reader.seekFrame(0);
        const int32_t read = reader.readChannel(channel, samples.data(), frames + 4);
        if (read > frames) __builtin_trap();
    }
}
