/*
 * Regroups callback frames into whole blocks. pushInput joins the kept remainder with new input
 * and returns how many frames to process, the caller's step fills the process buffers, and
 * pullOutput serves older output first and stores what is left over. The two halves must be called
 * in pairs, since the first saves the control word that the second restores.
 */
#include "dsp/engine/io/BlockSizeAdapter.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

namespace QN::ZRB::TK
{
namespace
{
uint64_t readControlWord()
{
#if defined(__x86_64__) || defined(__i386__)
    return _mm_getcsr();
#elif defined(__aarch64__)
    uint64_t fpcr = 0;
    asm volatile("mrs %0, fpcr" : "=r"(fpcr));
    return fpcr;
#else
    return 0;
#endif
}

void writeControlWord([[maybe_unused]] uint64_t word)
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_setcsr(static_cast<unsigned>(word));
#elif defined(__aarch64__)
    asm volatile("msr fpcr, %0" : : "r"(word));
#endif
}

// Flush-to-zero on, the denormal-operand exception masked.
uint64_t withFlushToZero(uint64_t word)
{
#if defined(__x86_64__) || defined(__i386__)
    return word | _MM_FLUSH_ZERO_ON | _MM_MASK_DENORM;
#elif defined(__aarch64__)
    return word | (uint64_t(1) << 24);
#else
    return word;
#endif
}

void copy(float* dst, const float* src, int frames)
{
    // memmove is needed because pullOutput shifts a FIFO down within itself, where source and
    // target overlap.
    if (dst != src && frames > 0) std::memmove(dst, src, size_t(frames) * sizeof(float));
}

void resizeAll(std::vector<std::vector<float>>& buffers, int count, int frames)
{
    buffers.assign(size_t(count), std::vector<float>(size_t(std::max(frames, 0)), 0.0f));
}
} // namespace

BlockSizeAdapter::~BlockSizeAdapter()
{
    if (prepared) release();
}

void BlockSizeAdapter::prepare(int blockFrames)
{
    block = blockFrames;
    // Starting with B - 1 frames of silence as pending input creates the fixed delay: 3 frames for
    // B = 4.
    pendingInput = block - 1;
    pendingOutput = 0;
    resizeAll(remainders, inputCount, block - 1);
    inputFifos.assign(size_t(inputCount), {});
    processBuffers.assign(size_t(outputCount), {});
    outputFifos.assign(size_t(outputCount), {});
    inputPointers.assign(size_t(inputCount), nullptr);
    outputPointers.assign(size_t(outputCount), nullptr);
    prepared = true;
}

void BlockSizeAdapter::setMaxFrames(int frames)
{
    // Rounds up to whole blocks, so B = 4 and 1023 frames give 1024. That is also the most one
    // callback can release with B - 1 frames pending. The block must be set before, as it is the
    // divisor.
    capacity = block * int((unsigned(frames) + unsigned(block) - 1) / unsigned(block));
    resizeAll(inputFifos, inputCount, block + frames);
    resizeAll(processBuffers, outputCount, capacity);
    resizeAll(outputFifos, outputCount, capacity);
    for (int c = 0; c < inputCount; ++c)
        inputPointers[size_t(c)] = inputFifos[size_t(c)].data();
    for (int c = 0; c < outputCount; ++c)
        outputPointers[size_t(c)] = processBuffers[size_t(c)].data();
    // Pending input is not touched here, so reset must follow to bring the sum back to B - 1.
    pendingOutput = 0;
}

void BlockSizeAdapter::reset()
{
    pendingInput = std::max(block - 1, 0);
    for (auto& r : remainders)
        std::fill(r.begin(), r.end(), 0.0f);
    pendingOutput = 0;
}

void BlockSizeAdapter::setBlockSize(int blockFrames)
{
    if (prepared) release();
    prepare(blockFrames);
}

void BlockSizeAdapter::release()
{
    inputFifos.clear();
    remainders.clear();
    processBuffers.clear();
    outputFifos.clear();
    inputPointers.clear();
    outputPointers.clear();
    block = 0;
    capacity = 0;
    pendingInput = 0;
    pendingOutput = 0;
    prepared = false;
}

void BlockSizeAdapter::silence(float* const* outputs, int frames) const
{
    for (int c = 0; c < outputCount; ++c)
        std::fill(outputs[c], outputs[c] + frames, 0.0f);
}

int BlockSizeAdapter::pushInput(const float* const* inputs, int frames)
{
    savedControlWord = readControlWord();
    writeControlWord(withFlushToZero(savedControlWord));

    // With B = 4, 3 pending and 5 new frames, the total is 8 and n is 8; nothing remains, and 3
    // processed frames wait afterwards. A next callback of 2 frames gives n = 0 and is served from
    // those 3.
    const int total = pendingInput + frames;
    const int n = block * (total / block);
    if (n == 0)
    {
        for (int c = 0; c < inputCount; ++c)
            copy(remainders[size_t(c)].data() + pendingInput, inputs[c], frames);
        pendingInput = total;
        return 0;
    }
    const int taken = n - pendingInput;
    const int left = frames - taken;
    for (int c = 0; c < inputCount; ++c)
    {
        float* fifo = inputFifos[size_t(c)].data();
        // The old remainder has to be copied out before the new leftover overwrites it two lines
        // below.
        copy(fifo, remainders[size_t(c)].data(), pendingInput);
        copy(fifo + pendingInput, inputs[c], taken);
        copy(remainders[size_t(c)].data(), inputs[c] + taken, left);
    }
    pendingInput = left;
    return n;
}

void BlockSizeAdapter::pullOutput(float* const* outputs, int frames, int n)
{
    const int m = std::min(pendingOutput, frames);
    for (int c = 0; c < outputCount; ++c)
        copy(outputs[c], outputFifos[size_t(c)].data(), m);
    // In this case n is 0: pending input plus new frames stays below B when more than a callback's
    // worth of output waits. No processed frames are dropped by skipping the process buffers.
    if (pendingOutput > frames)
    {
        pendingOutput -= m;
        for (int c = 0; c < outputCount; ++c)
            copy(outputFifos[size_t(c)].data(), outputFifos[size_t(c)].data() + m, pendingOutput);
    }
    else
    {
        const int k = std::min(frames - m, n);
        for (int c = 0; c < outputCount; ++c)
        {
            copy(outputs[c] + m, processBuffers[size_t(c)].data(), k);
            copy(outputFifos[size_t(c)].data(), processBuffers[size_t(c)].data() + k, n - k);
        }
        pendingOutput = n - k;
    }
    writeControlWord(savedControlWord);
}

} // namespace QN::ZRB::TK
