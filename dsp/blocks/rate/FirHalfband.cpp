/*
 * Doubles or halves the sample rate with symmetric half-band FIR filters of two lengths. Apart
 * from the centre, every second tap is zero, so one output phase or input phase needs only a delay
 * and the other a sum over mirrored pairs. The public functions pair a coefficient table with its
 * state and share two templates. The state carries recent input between calls, and the two
 * directions lay it out differently, so each stream and direction needs its own.
 */
#include "dsp/blocks/rate/FirHalfband.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace QN::ZRB::TK
{
namespace
{

// Coefficients c_k of the taps at odd distances 2k + 1 from the centre, innermost first; the taps are
// 0.5 c_k and the centre tap is 0.5.
constexpr std::array<float, 9> taps35{0.6310421f,    -0.19594675f, 0.10172559f,   -0.058020856f, 0.032866426f,
                                      -0.017488046f, 0.008238153f, -0.003084062f, 0.00067889044f};
constexpr std::array<float, 15> taps59{0.63341254f,   -0.20275678f,    0.112129055f,  -0.07077686f,
                                       0.046559528f,  -0.030760912f,   0.01999686f,   -0.012607403f,
                                       0.0076119304f, -0.004342512f,   0.0023018948f, -0.0011069675f,
                                       0.0004640852f, -0.00015662401f, 0.00003332007f};

// Downsampling stores 2K - 1 even and K odd samples, 17 + 9 = 26 for this filter. Upsampling uses
// only the first 2K - 1 values.
static_assert(std::size(FirHalfband2xState{}.values) == 3 * taps35.size() - 1);
static_assert(std::size(FirHalfband59State{}.values) == 3 * taps59.size() - 1);

// The blocks are run in chunks through a local buffer that holds the history followed by the chunk.
constexpr int chunk = 64;

// Inserting zeros halves the level, so the taps are doubled: 0.5 c_k becomes c_k and the centre
// becomes 1, a plain copy. `out` takes 2n samples and must not overlap `in`, because each chunk
// writes twice as far as it reads.
template <size_t K>
void upsample(float* state, const std::array<float, K>& c, const float* in, float* out, int& n)
{
    constexpr int history = 2 * K - 1;
    std::array<float, history + chunk> x;
    std::copy(state, state + history, x.begin());
    for (int start = 0; start < n; start += chunk)
    {
        const int count = std::min(chunk, n - start);
        std::copy(in + start, in + start + count, x.begin() + history);
        for (int m = 0; m < count; ++m)
        {
            const float* newest = x.data() + history + m;
            float sum = 0.0f;
#pragma GCC unroll 16
            // Pairs samples at equal distance from the centre. For K = 9, i = 0 joins newest[0]
            // and newest[-17] under the outermost coefficient, and i = 8 joins newest[-8] and
            // newest[-9] under c[0].
            for (int i = 0; i < static_cast<int>(K); ++i)
                sum += c[K - 1 - static_cast<size_t>(i)] * (newest[-i] + newest[-(history - i)]);
            out[2 * (start + m)] = sum;
            out[2 * (start + m) + 1] = newest[-(static_cast<int>(K) - 1)];
        }
        // Moves the last 2K - 1 samples to the front. This also works for a chunk shorter than the
        // history, where part of the old history is kept.
        std::copy(x.begin() + count, x.begin() + count + history, x.begin());
    }
    std::copy(x.begin(), x.begin() + history, state);
    n *= 2;
}

template <size_t K>
void downsample(float* state, const std::array<float, K>& c, const float* in, float* out, int& n)
{
    constexpr int evenHistory = 2 * K - 1;
    constexpr int oddHistory = K;
    // The input count should be even: the last sample of an odd count reaches neither the output
    // nor the state.
    n >>= 1;
    std::array<float, evenHistory + chunk> even;
    std::array<float, oddHistory + chunk> odd;
    std::copy(state, state + evenHistory, even.begin());
    std::copy(state + evenHistory, state + evenHistory + oddHistory, odd.begin());
    for (int start = 0; start < n; start += chunk)
    {
        const int count = std::min(chunk, n - start);
        // The chunk is copied out before any result is written, and output advances at half the
        // pace of input, so `out` may be the same buffer as `in`.
        for (int i = 0; i < count; ++i)
        {
            even[static_cast<size_t>(evenHistory + i)] = in[2 * (start + i)];
            odd[static_cast<size_t>(oddHistory + i)] = in[2 * (start + i) + 1];
        }
        for (int i = 0; i < count; ++i)
        {
            const float* newest = even.data() + evenHistory + i;
            float sum = 0.0f;
#pragma GCC unroll 16
            for (int k = static_cast<int>(K) - 1; k >= 0; --k)
                sum += c[static_cast<size_t>(k)] *
                       (newest[-(static_cast<int>(K) - 1 - k)] + newest[-(static_cast<int>(K) + k)]);
            // odd[i] is K odd samples behind the newest one, which puts it at the centre between
            // the even pairs.
            out[start + i] = 0.5f * (odd[static_cast<size_t>(i)] + sum);
        }
        std::copy(even.begin() + count, even.begin() + count + evenHistory, even.begin());
        std::copy(odd.begin() + count, odd.begin() + count + oddHistory, odd.begin());
    }
    std::copy(even.begin(), even.begin() + evenHistory, state);
    std::copy(odd.begin(), odd.begin() + oddHistory, state + evenHistory);
}

} // namespace

// Acts as if the input had held `value` before the next block; 0 stands for silence.
void FirHalfband2xState::fill(float value)
{
    std::fill(std::begin(values), std::end(values), value);
}

void FirHalfband59State::fill(float value)
{
    std::fill(std::begin(values), std::end(values), value);
}

// `n` enters as the input count and leaves as the output count.
void firHalfbandUpsample2x(FirHalfband2xState& state, const float* in, float* out, int& n)
{
    upsample(state.values, taps35, in, out, n);
}

void firHalfbandDownsample2x(FirHalfband2xState& state, const float* in, float* out, int& n)
{
    downsample(state.values, taps35, in, out, n);
}

// The longer filter delays the signal by 29 output samples, against 17 for the shorter one.
void firHalfband59Upsample2x(FirHalfband59State& state, const float* in, float* out, int& n)
{
    upsample(state.values, taps59, in, out, n);
}

void firHalfband59Downsample2x(FirHalfband59State& state, const float* in, float* out, int& n)
{
    downsample(state.values, taps59, in, out, n);
}

} // namespace QN::ZRB::TK
