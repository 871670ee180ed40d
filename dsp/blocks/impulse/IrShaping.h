#pragma once

#include <cstdint>
#include <vector>

namespace QN::ZRB::TK::SharedTables
{

// Brings a response at `fromRate` to `toRate` into `length` samples (zeros past the converted ones).
std::vector<float> convertIrRate(const std::vector<float>& samples, float fromRate, float toRate,
                                 int32_t length);

// Fades out the `count` samples of `samples` that start at `first` with the falling half of a raised cosine.
void fadeOutIr(std::vector<float>& samples, int32_t first, int32_t count);

} // namespace QN::ZRB::TK::SharedTables
