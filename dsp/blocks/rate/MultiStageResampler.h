#pragma once

#include "dsp/blocks/rate/FirHalfband.h"

#include <array>
#include <vector>

namespace QN::ZRB::TK
{

// Converts a whole buffer (an impulse response) from one rate to another through up to four 59-tap
// half-band stages and one fractional windowed-sinc stage (Blackman window, cutoff at 0.9 of the input
// Nyquist frequency, 16 input samples each side), producing 64 output samples per block. The fractional
// stage always converts by L/M in [1, 2); the half-band stages run before it when raising the rate and
// after it when lowering it. Supported ratios: 1/16 <= rateOut/rateIn <= 16.
class MultiStageResampler
{
public:
    static constexpr int blockSize = 64;
    static constexpr int maxRatio = 16;
    static constexpr int maxStages = 4; // log2(maxRatio)

    // Allocates the stage buffers and the input scratch for converting rateA -> rateB (or any pair with
    // the same ratio bound); later conversions must not lower the output-to-input ratio below it.
    void prepare(float rateA, float rateB);
    void release();
    bool isPrepared() const { return prepared; }

    // Configures for rateIn -> rateOut (truncated to integers), writes exactly outCount samples and
    // returns the remaining latency in output samples. With compensateLatency the whole-sample part of
    // the latency is skipped and its fraction returned; missing input is read as zeros; with scaleGain
    // the output is multiplied by rateIn / rateOut. A ratio outside the supported range is refused: the
    // output is silent and the result is -1.
    float convert(const float* in, int inCount, float* out, int outCount, bool compensateLatency,
                  bool scaleGain, float rateIn, float rateOut);

private:
    // False, and nothing configured, for a ratio outside the supported range.
    bool configure(float rateIn, float rateOut);
    float latency() const;
    int rawInputsFor(int outputs);
    void runBlock(const float* src, int rawCount, float* out, int outputs);
    void gather(const float* stageInput, int available);
    void runFractional(const float* gathered, float* out, int outputs);
    void produce(const float* in, int inCount, int& readPos, float* out, int outCount);

    bool prepared = false;

    int l = 1;
    int m = 1;
    int phase = 0;
    float inverseL = 1.0f;
    std::array<float, 32> history{};
    std::array<FirHalfband59State, maxStages> stageStates{};
    std::array<std::vector<float>, maxStages> stageBuffers;
    int fractionalInputs = 0;
    // Half-band outputs the fractional stage has not taken yet: at most 2·(2^stages − 1) when raising the
    // rate.
    std::array<float, 2 * maxRatio> ring{};
    int ringRead = 0;
    int ringWrite = 0;
    int ringCount = 0;
    std::vector<float> gathered;
    int stageCount = 0;
    int mode = 0;
    int upFactor = 1;
    int downFactor = 1;
    int carry = 0;

    std::vector<float> scratch;
};

} // namespace QN::ZRB::TK
