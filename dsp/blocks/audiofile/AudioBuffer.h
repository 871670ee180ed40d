#pragma once

#include <memory>

namespace LAF
{

// Two channels of float samples with a published stereo buffer pair.
class AudioBuffer
{
public:
    AudioBuffer() = default;
    virtual ~AudioBuffer() = default;
    AudioBuffer(const AudioBuffer&) = delete;
    AudioBuffer& operator=(const AudioBuffer&) = delete;

    // Grows both channels to at least `frames` (contents undefined); never shrinks.
    void prepare(int frames);
    void release();

    int capacity() const { return capacityFrames; }
    bool isAllocated() const { return allocated; }

    float* left = nullptr;
    float* right = nullptr;

private:
    std::unique_ptr<float[]> leftStorage, rightStorage;
    int capacityFrames = -1;
    bool allocated = false;
};

} // namespace LAF
