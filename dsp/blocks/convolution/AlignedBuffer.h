#pragma once

#include <cstddef>
#include <utility>

namespace QN::ZRB::TK
{

/** An owned, zero-initialised float array aligned to a cache line, so that FFT plans made on one buffer
    run on any other. Move-only. */
class AlignedBuffer
{
public:
    static constexpr std::size_t alignment = 64;

    AlignedBuffer() = default;
    explicit AlignedBuffer(int size) { allocate(size); }
    ~AlignedBuffer() { free(); }

    AlignedBuffer(const AlignedBuffer&) = delete;
    AlignedBuffer& operator=(const AlignedBuffer&) = delete;
    AlignedBuffer(AlignedBuffer&& other) noexcept
        : samples(std::exchange(other.samples, nullptr)), count(std::exchange(other.count, 0))
    {
    }
    AlignedBuffer& operator=(AlignedBuffer&& other) noexcept
    {
        std::swap(samples, other.samples);
        std::swap(count, other.count);
        return *this;
    }

    /** Replaces the contents with `size` zeros. */
    void allocate(int size);
    void free();
    /** Zeroes every sample. */
    void clear();

    float* data() { return samples; }
    const float* data() const { return samples; }
    int size() const { return count; }
    float& operator[](int i) { return samples[i]; }
    float operator[](int i) const { return samples[i]; }

private:
    float* samples = nullptr;
    int count = 0;
};

/** Floats between consecutive spectra of an n-point transform (n + 2 floats, padded to a cache line). */
constexpr int spectrumStride(int fftSize)
{
    constexpr int floatsPerLine = static_cast<int>(AlignedBuffer::alignment / sizeof(float));
    return (fftSize + 2 + floatsPerLine - 1) / floatsPerLine * floatsPerLine;
}

} // namespace QN::ZRB::TK
