#pragma once

namespace LAF
{

// Two float pointers, left then right, each to at least the count of a read or write.
struct StereoBufferPair
{
    float* left = nullptr;
    float* right = nullptr;
};

} // namespace LAF
