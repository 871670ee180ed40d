/*
 * Converts a buffer between sample rates in blocks of up to 64 outputs, with half-band stages
 * around a table-driven fractional stage. convert configures the stages, reads the latency,
 * optionally discards that many outputs, then produces the wanted ones. For each block
 * rawInputsFor works out how much input is needed, and runBlock must then run exactly once,
 * because both rely on the same phase, carry and ring. prepare has to come first, as it sizes the
 * buffers that the blocks write to.
 */
#include "dsp/blocks/rate/MultiStageResampler.h"

#include "dsp/blocks/rate/GreatestCommonDivisor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace QN::ZRB::TK
{
namespace
{

constexpr int pointsPerInput = 128;
constexpr int sideTaps = 16;
constexpr int tableLength = pointsPerInput * sideTaps + 1;
constexpr int halfbandDelay = 29;

// One side of the fractional stage's kernel, T[i] = 0.9 sinc(0.9 i / 128) w(i / 2048) with a Blackman
// window w, so T[2048] = 0. One more zero follows, so that interpolating at the last point (at a
// fraction of 0) reads inside the table.
const std::array<float, tableLength + 1>& kernelTable()
{
    static const std::array<float, tableLength + 1> table = []
    {
        std::array<float, tableLength + 1> t{};
        for (int i = 0; i < tableLength; ++i)
        {
            const double x = 0.9 * i / pointsPerInput;
            const double sinc = i == 0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
            const double w = static_cast<double>(i) / (tableLength - 1);
            const double window =
                0.42 + 0.5 * std::cos(std::numbers::pi * w) + 0.08 * std::cos(2.0 * std::numbers::pi * w);
            t[static_cast<size_t>(i)] = static_cast<float>(0.9 * sinc * window);
        }
        // The cosines leave a rounding residue at w = 1, so the end point is set to exactly 0.
        t[tableLength - 1] = 0.0f;
        return t;
    }();
    return table;
}

float kernelAt(const std::array<float, tableLength + 1>& t, int index, float fraction)
{
    const float a = t[static_cast<size_t>(index)];
    return a + fraction * (t[static_cast<size_t>(index) + 1] - a);
}

} // namespace

void MultiStageResampler::prepare(float rateA, float rateB)
{
    // Builds the shared table here, so that the first conversion does not have to.
    kernelTable();
    configure(1.0f, 1.0f);
    // Buffer s holds a block at 2^(s + 1) times the block's rate: 128, 256, 512 and 1024 samples.
    for (size_t s = 0; s < stageBuffers.size(); ++s)
        stageBuffers[s].assign(static_cast<size_t>(blockSize) << (s + 1), 0.0f);
    // Lowering the rate, the fractional stage takes up to maxRatio inputs per output.
    gathered.assign(maxRatio * blockSize + 16, 0.0f);
    // One block needs at most ceil(64 rateA / rateB) + 1 raw inputs; one more covers rounding.
    const auto perBlock = static_cast<size_t>(std::ceil(blockSize * static_cast<double>(rateA) / rateB));
    scratch.assign(std::max<size_t>(blockSize, perBlock) + 2, 0.0f);
    prepared = true;
}

void MultiStageResampler::release()
{
    // Swapping with an empty temporary gives the memory back, whereas clear would keep the
    // capacity.
    for (auto& buffer : stageBuffers)
        std::vector<float>().swap(buffer);
    std::vector<float>().swap(gathered);
    std::vector<float>().swap(scratch);
    prepared = false;
}

bool MultiStageResampler::configure(float rateIn, float rateOut)
{
    auto a = static_cast<uint32_t>(rateOut);
    auto b = static_cast<uint32_t>(rateIn);
    if (a == 0 || b == 0) a = b = 1; // no meaningful ratio: copy
    // The products may exceed 32 bits, so they are formed in 64. The test comes before any member
    // is written, so a refusal leaves the previous configuration intact.
    if (uint64_t(a) > uint64_t(b) * maxRatio || uint64_t(b) > uint64_t(a) * maxRatio) return false;
    const uint32_t g = greatestCommonDivisor(a, b);
    a /= g;
    b /= g;
    int up = 0;
    int down = 0;
    stageCount = 0;
    mode = 0;
    if (b < a)
    {
        // Doubles as often as the output rate allows: 44100 to 96000 reduces to a = 320, b = 147,
        // and 294 still fits while 588 does not. That gives up = 1, l = 320 and m = 294.
        while ((static_cast<uint64_t>(b) << (up + 1)) <= a)
            ++up;
        if (up >= 1)
        {
            stageCount = up;
            mode = 1;
        }
    }
    else if (a < b)
    {
        // Takes the fewest halvings that let the fractional stage raise the rate or keep it. 96000
        // to 44100 has a = 147 and b = 320; 294 is too small and 588 is enough, so down = 2, l =
        // 588 and m = 320.
        down = 1;
        while ((static_cast<uint64_t>(a) << down) < b)
            ++down;
        stageCount = down;
        mode = 2;
    }
    upFactor = 1 << up;
    downFactor = 1 << down;
    l = static_cast<int>(a) * downFactor;
    m = static_cast<int>(b) * upFactor;
    inverseL = 1.0f / static_cast<float>(l);

    phase = 0;
    history.fill(0.0f);
    for (auto& state : stageStates)
        state.fill(0.0f);
    // The ring starts with this many zeros. When raising the rate they cover a block whose input
    // count was rounded down, which can leave it up to upFactor - 1 samples short. When lowering
    // it they act as a fixed delay.
    ringCount = mode == 1 ? upFactor - 1 : mode == 2 ? downFactor / 2 - 1 : 0;
    ring.fill(0.0f);
    ringRead = 0;
    ringWrite = ringCount;
    carry = 0;
    return true;
}

// Follows the delay through the chain, rescaling it at each change of rate. For 44100 to 96000 it
// is 29, plus 1 in the ring, then (30 + 17) * 320 / 294 = 51.16 output samples. It has to be read
// straight after configure, since ringCount changes while blocks run.
float MultiStageResampler::latency() const
{
    float s = 0.0f;
    if (mode == 1)
        for (int i = 0; i < stageCount; ++i)
            s = 2.0f * s + halfbandDelay;
    s += static_cast<float>(ringCount);
    if (l != m) s = (s + sideTaps + 1) * static_cast<float>(l) / static_cast<float>(m);
    if (mode == 2)
        for (int i = 0; i < stageCount; ++i)
            s = (s + halfbandDelay) * 0.5f;
    return s;
}

int MultiStageResampler::rawInputsFor(int outputs)
{
    // Counts the inputs the fractional stage will take from the current phase, so it must run
    // before runFractional moves that phase. For 44100 to 96000, 64 outputs from phase 0 give 64 *
    // 294 / 320 = 58.
    const int64_t e = (static_cast<int64_t>(outputs) * downFactor * m + phase) / l;
    // Rounds up when earlier blocks left a deficit and down otherwise, which keeps carry within
    // upFactor - 1 either side of 0 and the ring within its size. With upFactor 2, needs of 58, 59
    // and 59 give 29, 29 and 30 raw inputs, and carry goes 0, -1, 0.
    const int64_t h = carry < 0 ? (e + upFactor - 1) / upFactor : e / upFactor;
    carry += static_cast<int>(h * upFactor - e);
    fractionalInputs = static_cast<int>(e);
    return static_cast<int>(h);
}

void MultiStageResampler::gather(const float* stageInput, int available)
{
    // The ring holds the older samples, so it is emptied before new input is taken; what the block
    // does not need goes back into it in order.
    int count = 0;
    for (; count < fractionalInputs && ringCount > 0; ++count, --ringCount)
    {
        gathered[static_cast<size_t>(count)] = ring[static_cast<size_t>(ringRead)];
        ringRead = (ringRead + 1) % static_cast<int>(ring.size());
    }
    int used = 0;
    for (; count < fractionalInputs; ++count, ++used)
        gathered[static_cast<size_t>(count)] = stageInput[used];
    for (; used < available; ++used, ++ringCount)
    {
        ring[static_cast<size_t>(ringWrite)] = stageInput[used];
        ringWrite = (ringWrite + 1) % static_cast<int>(ring.size());
    }
}

void MultiStageResampler::runFractional(const float* input, float* out, int outputs)
{
    const auto& t = kernelTable();
    int consumed = 0;
    for (int i = 0; i < outputs; ++i)
    {
        // The output lies this fraction of the way from history[15] to history[16]. The older half
        // is therefore weighted from frac upwards and the newer half from 1 - frac, one input
        // being 128 table points.
        const float frac = static_cast<float>(phase) * inverseL;
        const float older = pointsPerInput * frac;
        const float newer = pointsPerInput * (1.0f - frac);
        const int olderBase = static_cast<int>(older);
        const int newerBase = static_cast<int>(newer);
        const float olderFraction = older - static_cast<float>(olderBase);
        const float newerFraction = newer - static_cast<float>(newerBase);
        float sum = 0.0f;
        for (int j = sideTaps - 1; j >= 0; --j)
            sum += history[static_cast<size_t>(sideTaps - 1 - j)] *
                   kernelAt(t, olderBase + pointsPerInput * j, olderFraction);
        for (int j = 0; j < sideTaps; ++j)
            sum += history[static_cast<size_t>(sideTaps + j)] *
                   kernelAt(t, newerBase + pointsPerInput * j, newerFraction);
        out[i] = sum;
        phase += m;
        // As m is at most l, a single subtraction brings phase back below l, and an output
        // consumes at most one input.
        if (phase >= l)
        {
            std::copy(history.begin() + 1, history.end(), history.begin());
            history.back() = input[consumed++];
            phase -= l;
        }
    }
}

void MultiStageResampler::runBlock(const float* src, int rawCount, float* out, int outputs)
{
    const float* stageInput = src;
    int count = rawCount;
    if (mode == 1)
        for (int s = 0; s < stageCount; ++s)
        {
            firHalfband59Upsample2x(stageStates[static_cast<size_t>(s)], stageInput,
                                    stageBuffers[static_cast<size_t>(s)].data(), count);
            stageInput = stageBuffers[static_cast<size_t>(s)].data();
        }
    gather(stageInput, count);

    // When lowering the rate, the fractional output goes to the buffer of the last stage, which
    // runs first. For 64 outputs with two stages, 256 samples go into buffer 1, 128 into buffer 0
    // and 64 into out.
    float* fractionalOut = mode == 2 ? stageBuffers[static_cast<size_t>(stageCount - 1)].data() : out;
    const int fractionalCount = outputs * downFactor;
    if (l != m)
        runFractional(gathered.data(), fractionalOut, fractionalCount);
    else
        std::copy(gathered.begin(), gathered.begin() + fractionalCount, fractionalOut);

    if (mode == 2)
        for (int s = stageCount - 1; s >= 0; --s)
        {
            int n = outputs << (s + 1);
            float* target = s == 0 ? out : stageBuffers[static_cast<size_t>(s - 1)].data();
            firHalfband59Downsample2x(stageStates[static_cast<size_t>(s)],
                                      stageBuffers[static_cast<size_t>(s)].data(), target, n);
        }
}

void MultiStageResampler::produce(const float* in, int inCount, int& readPos, float* out, int outCount)
{
    for (int done = 0; done < outCount;)
    {
        const int outputs = std::min(blockSize, outCount - done);
        const int needed = rawInputsFor(outputs);
        const float* src = scratch.data();
        // Input is read in place while the block fits; only a block that runs past the end is
        // copied and padded with zeros.
        if (readPos + needed <= inCount)
            src = in + readPos;
        else
        {
            const int available = std::max(0, inCount - readPos);
            if (available > 0) std::copy(in + readPos, in + inCount, scratch.begin());
            std::fill(scratch.begin() + available, scratch.begin() + needed, 0.0f);
        }
        // May move past inCount, after which blocks are all zeros. The caller keeps the position,
        // so output that follows the discarded part carries on from the right input.
        readPos += needed;
        runBlock(src, needed, out + done, outputs);
        done += outputs;
    }
}

float MultiStageResampler::convert(const float* in, int inCount, float* out, int outCount,
                                   bool compensateLatency, bool scaleGain, float rateIn, float rateOut)
{
    if (!configure(rateIn, rateOut))
    {
        std::fill_n(out, std::max(outCount, 0), 0.0f);
        return -1.0f;
    }
    const float d = latency();
    int readPos = 0;
    if (compensateLatency)
    {
        std::array<float, blockSize> discard;
        // Only whole samples can be skipped: a latency of 51.16 discards 51 and leaves 0.16 to be
        // returned.
        for (int skip = static_cast<int>(d); skip > 0; skip -= blockSize)
            produce(in, inCount, readPos, discard.data(), std::min(skip, blockSize));
    }
    produce(in, inCount, readPos, out, outCount);
    if (scaleGain)
    {
        // Keeps the sum of an impulse response about the same: going from 48000 to 96000 doubles
        // the number of samples, and the gain is 0.5.
        const float gain = rateIn / rateOut;
        for (int i = 0; i < outCount; ++i)
            out[i] *= gain;
    }
    return compensateLatency ? d - std::floor(d) : d;
}

} // namespace QN::ZRB::TK
