#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace QN::ZRB::TK
{

enum class IrWavFormat
{
    pcm16,
    pcm24,
    pcm32,
    float32,
    float32Extensible, // 40-byte format chunk, float sub-format
};

// Encodes equally long channels as a RIFF/WAVE file in memory. Integer formats round and clip to full scale.
std::string encodeIrWav(const std::vector<std::vector<float>>& channels, uint32_t sampleRate,
                        IrWavFormat format);

} // namespace QN::ZRB::TK
