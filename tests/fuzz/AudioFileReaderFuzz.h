#pragma once

#include "dsp/blocks/audiofile/AudioFileReader.h"

#include <algorithm>
#include <vector>

// Opens the input with `reader` and reads blocks at the start, in the middle, across the end and after a
// backward seek: every path a player or a conversion takes.
inline void readAround(LAF::AudioFileReader& reader, const std::string& path)
{
    constexpr int block = 512;
    reader.prepare(block);
    if (!reader.open(path))
        return;
    std::vector<float> left(block), right(block);
    const int64_t length = reader.length();
    for (int64_t at : {int64_t(0), length / 2, std::max<int64_t>(0, length - block / 2), int64_t(block)})
        reader.read({left.data(), right.data()}, at, block);
    reader.close();
}
