#pragma once

#include "dsp/blocks/impulse/IrWavWriter.h"

#include <fstream>
#include <string>
#include <vector>

// Writes a stereo float WAV at 44.1 kHz for the song player's tests.
inline void writeSong(const std::string& path, const std::vector<float>& left, const std::vector<float>& right)
{
    std::ofstream(path, std::ios::binary)
        << QN::ZRB::TK::encodeIrWav({left, right}, 44100, QN::ZRB::TK::IrWavFormat::float32);
}
