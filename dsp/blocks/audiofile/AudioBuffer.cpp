/*
 * Allocates and frees the two channel arrays, keeping the public pointers, the capacity and the
 * allocated flag in step with them.
 */
#include "dsp/blocks/audiofile/AudioBuffer.h"

namespace LAF
{

void AudioBuffer::prepare(int frames)
{
    // With a capacity of 512, a request for 256 keeps both the pointers and the samples.
    if (allocated && capacityFrames >= frames) return;
    release();
    leftStorage = std::make_unique_for_overwrite<float[]>(size_t(frames));
    rightStorage = std::make_unique_for_overwrite<float[]>(size_t(frames));
    left = leftStorage.get();
    right = rightStorage.get();
    capacityFrames = frames;
    allocated = true;
}

void AudioBuffer::release()
{
    leftStorage.reset();
    rightStorage.reset();
    left = right = nullptr;
    capacityFrames = -1;
    allocated = false;
}

} // namespace LAF
