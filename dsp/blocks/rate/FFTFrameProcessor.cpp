/*
 * Runs windowed frames through a forward transform, a spectrum hook and an inverse transform,
 * spreading the work over the calls that deliver the next frame. Three buffers take turns as
 * input, work area and result. The progress of both transforms is tied to `writeIndex`, so the
 * work buffer is finished just as the input buffer fills and the roles can change. `configure` has
 * to come first; until then `process` does nothing.
 */
#include "dsp/blocks/rate/FFTFrameProcessor.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::TK
{

void FFTFrameProcessor::configure(int n, int mode)
{
    size = n;
    windowMode = mode;
    for (auto& b : buffers)
        b.assign(size_t(n + 2), 0.0f);
    window.assign(size_t(n + 2), 0.0f);
    for (int i = 0; i < n; ++i)
        window[size_t(i)] = float(0.5 - 0.5 * std::cos(2.0 * 3.141592653589793 * double(i) / double(n)));
    forward.configure(n, 1);
    inverse.configure(n, -1);
    // The factor 1 / size is applied in `process` instead, where raw output can leave it out.
    inverse.setScale(false);
    reset();
}

void FFTFrameProcessor::reset()
{
    for (auto& b : buffers)
        std::fill(b.begin(), b.end(), 0.0f);
    // Also needed after `configure`, as resizing the buffers may have moved their storage. The
    // work buffer is all zeros, so the first completed frame comes from silence.
    inputFrame = buffers[0].data();
    workFrame = buffers[1].data();
    resultFrame = buffers[2].data();
    forward.start(workFrame);
    writeIndex = 0;
}

// The filled input becomes the work buffer, the finished work the result, and the old result is
// overwritten by new input.
void FFTFrameProcessor::rotate()
{
    float* filled = inputFrame;
    inputFrame = resultFrame;
    resultFrame = workFrame;
    workFrame = filled;
    forward.start(workFrame);
}

bool FFTFrameProcessor::process(const float* in, int n)
{
    if (size == 0) return false;
    const int half = size / 2;
    bool completed = false;
    while (n > 0)
    {
        const int m = std::min(size - writeIndex, n);
        for (int i = 0; i < m; ++i)
            inputFrame[writeIndex + i] = in[i] * window[size_t(writeIndex + i)];

        // Two steps of progress per sample: with size 8, 2 new samples advance the transform to 4
        // and the fourth completes it. The hook runs at that point, once per frame.
        if (writeIndex < half)
        {
            const int target = std::min(2 * (writeIndex + m), size);
            forward.advance(target);
            if (target == size)
            {
                spectrumHook->processSpectrum(workFrame);
                inverse.start(workFrame);
            }
        }
        // Not an `else`: a block that crosses the middle finishes the forward transform and starts
        // on the inverse in the same pass.
        if (writeIndex + m > half)
        {
            const int target = std::min(2 * (writeIndex + m - half), size);
            inverse.advance(target);
            if (target == size)
            {
                // Modes above 1 apply the window a second time, to the output.
                if (windowMode > 1)
                {
                    const float k = normalise ? 1.0f / float(size) : 1.0f;
                    for (int i = 0; i < size; ++i)
                        workFrame[i] *= window[size_t(i)] * k;
                }
                else if (normalise)
                {
                    const float k = 1.0f / float(size);
                    for (int i = 0; i < size; ++i)
                        workFrame[i] *= k;
                }
                completed = true;
            }
        }

        writeIndex += m;
        in += m;
        n -= m;
        if (writeIndex == size)
        {
            writeIndex = 0;
            rotate();
        }
    }
    // If one call completes several frames, only the last is still in `result`.
    return completed;
}

} // namespace QN::ZRB::TK
