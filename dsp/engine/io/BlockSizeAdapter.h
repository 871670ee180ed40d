#pragma once

#include <cstdint>
#include <vector>

namespace QN::ZRB::TK
{

// Turns render callbacks of any frame count into processing calls whose frame
// count is a whole multiple of a fixed block B. Input that does not fill a
// block waits in a remainder; processed frames the callback cannot take yet
// wait in an output FIFO. After every callback pending input + pending output
// is B - 1, so every callback is served in full and the signal is delayed by
// exactly B - 1 frames.
//
// Life cycle (main thread, no callback running): channel counts, `prepare`,
// `setMaxFrames`, `reset`. `process` runs on the audio thread and neither
// allocates nor locks.
class BlockSizeAdapter
{
public:
    BlockSizeAdapter() = default;
    ~BlockSizeAdapter();
    BlockSizeAdapter(const BlockSizeAdapter&) = delete;
    BlockSizeAdapter& operator=(const BlockSizeAdapter&) = delete;

    void setInputChannelCount(int n) { inputCount = n; }
    void setOutputChannelCount(int n) { outputCount = n; }

    void prepare(int blockFrames);
    void setMaxFrames(int frames);
    void reset();
    // Re-prepares with a new block; the caller follows it with `setMaxFrames` and `reset`.
    void setBlockSize(int blockFrames);
    void release();

    bool isPrepared() const { return prepared; }
    int blockSize() const { return block; }
    int maxFrames() const { return capacity; }
    int pendingInputFrames() const { return pendingInput; }
    int pendingOutputFrames() const { return pendingOutput; }

    // One render callback: `frames` (at most the `setMaxFrames` value) new input
    // frames in, `frames` output frames out. `step` is called on `owner` with the
    // adapter's input and output pointers and a frame count that is a multiple of B.
    template <class Owner>
    void process(Owner* owner, void (Owner::*step)(float* const*, float* const*, int),
                 const float* const* inputs, float* const* outputs, int frames)
    {
        if (owner == nullptr || !prepared || processBuffers.empty() || processBuffers[0].empty())
        {
            silence(outputs, frames);
            return;
        }
        const int n = pushInput(inputs, frames);
        if (n >= 1) (owner->*step)(inputPointers.data(), outputPointers.data(), n);
        pullOutput(outputs, frames, n);
    }

    // The two halves of `process`. `pushInput` turns flush-to-zero on until
    // `pullOutput` restores the floating-point control word, so the processing
    // call between them runs without denormals.
    int pushInput(const float* const* inputs, int frames);
    void pullOutput(float* const* outputs, int frames, int n);

private:
    void silence(float* const* outputs, int frames) const;

    bool prepared = false;
    int block = 0;
    int capacity = 0;
    int inputCount = 2;
    int outputCount = 2;
    int pendingInput = 0;
    int pendingOutput = 0;
    std::vector<std::vector<float>> inputFifos;
    std::vector<std::vector<float>> remainders;
    std::vector<std::vector<float>> processBuffers;
    std::vector<std::vector<float>> outputFifos;
    std::vector<float*> inputPointers;
    std::vector<float*> outputPointers;
    uint64_t savedControlWord = 0;
};

} // namespace QN::ZRB::TK
