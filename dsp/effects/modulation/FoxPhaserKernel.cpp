#include "dsp/effects/modulation/FoxPhaserKernel.h"

#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionCopies.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

using namespace QN::ZRB::TK;

namespace
{
constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float stageCapacitance = 1e-8f; // 10 nF
constexpr int oversampling = 4;

// Control voltage to the transistor's resistance in ohms.
constexpr int fetPointCount = 22;
constexpr float fetPoints[2 * fetPointCount] = {
    4.516f, 71900,  4.531f, 60800,  4.542f, 52800,  4.553f, 46200,  4.562f, 40700,  4.571f,
    34700,  4.58f,  30100,  4.588f, 26100,  4.595f, 22600,  4.604f, 19600,  4.613f, 17100,
    4.62f,  14600,  4.632f, 12600,  4.64f,  10500,  4.657f, 8540,   4.671f, 7030,   4.687f,
    5820,   4.703f, 4760,   4.728f, 3800,   4.746f, 3310,   4.76f,  2930,   4.776f, 2740,
};

// Per LFO mode 1 to 4: the depth at pedal 0, the log rates at pedal 0 and 1, the depth at pedal 1.
struct LfoRange
{
    float depthDown, logRateDown, logRateUp, depthUp;
};
constexpr LfoRange lfoRanges[] = {
    {0.7f, -1.3862944f, -0.2876821f, 0.5f},
    {1.5f, -0.2876821f, 1.0986123f, 0.765f},
    {1.19f, 0.4054651f, 1.609438f, 0.675f},
    {0.85f, 0.91629076f, 2.0794415f, 0.6f},
};
} // namespace

void FoxPhaserKernel::prepare()
{
    fetTable.setPoints(fetPoints, fetPointCount, 0.0f, 0.0f);
    markPrepared();
    reset();
}

void FoxPhaserKernel::release()
{
    fetTable.release();
    oversampledBuffer.init();
    markReleased();
}

void FoxPhaserKernel::reset()
{
    lfoAngle = 0.0f;
    stageStates.fill(0.0f);
    for (FirstOrderSection* filter : {&inputHighpass, &outputHighpass, &outputLowpass})
        filter->clearState();
    halfbandStateInit(upsamplerState);
    halfbandStateInit(downsamplerState);
    lastOutput = 0.0f;
    fetCell = 0;
}

void FoxPhaserKernel::setSampleRate(float fs)
{
    sampleRate = fs;
    internalRate = float(oversampling) * fs;
    internalPeriod = 1.0f / internalRate;
    designOnePoleHighpass(inputHighpass.b, inputHighpass.a, 1.0f, 15.915494f, internalRate);
    designOnePoleHighpass(outputHighpass.b, outputHighpass.a, 1.0f, 15.915494f, internalRate);
    designOnePoleLowpass(outputLowpass.b, outputLowpass.a, 1.0f, 8841.941f, internalRate);
    updateControl();
}

void FoxPhaserKernel::setMaxBlockSize(int32_t frames)
{
    maxBlockSize = frames;
    allocateSampleBuffer(oversampledBuffer, oversampling * frames);
}

void FoxPhaserKernel::setFeedback(float x)
{
    feedback = x;
    feedbackResistance = 210000.0f + 800000.0f * (1.0f - x);
}

void FoxPhaserKernel::setMode(float m)
{
    mode = int32_t(m);
    updateControl();
}

void FoxPhaserKernel::setPedal(float x)
{
    pedal = x;
    updateControl();
}

void FoxPhaserKernel::updateControl()
{
    if (mode == 0)
    {
        const float f = 15000.0f + 68000.0f * (1.0f - pedal);
        controlOffset = 4.28f + 0.14705883f * (4.28f - 5.83f * f / (f + 100000.0f));
        lfoAngle = 0.0f;
        lfoAngleStep = 0.0f;
        return;
    }
    if (mode < 1 || mode > 4 || internalRate <= 0.0f) return;
    const LfoRange& range = lfoRanges[mode - 1];
    const float hz = std::exp((1.0f - pedal) * range.logRateDown + pedal * range.logRateUp);
    lfoAngleStep = twoPi * hz / internalRate;
    controlOffset = 4.6368117f;
    controlDepth = -0.14492753f * ((1.0f - pedal) * range.depthDown + pedal * range.depthUp);
}

float FoxPhaserKernel::stageCoefficient(float v, int32_t& cell) const
{
    const float rc = 2.0f * fetTable.lookupNear(v, cell) * stageCapacitance;
    return (rc - internalPeriod) / (rc + internalPeriod);
}

namespace
{
// One internal sample through the circuit at stage coefficient k: the input node with the returned
// output, the input high-pass, the six all-passes, the sum with the node and the output filters.
[[gnu::always_inline]] inline float circuitStep(float x, float k, float returned, std::array<float, 6>& states,
                                                FirstOrderSection& highpassIn, FirstOrderSection& highpassOut,
                                                FirstOrderSection& lowpass, float& last)
{
    const float node = x / 3.0f + returned * last;
    float a = highpassIn.tick(node);
    for (float& state : states)
    {
        const float y = k * a + state;
        state = k * y - a;
        a = y;
    }
    last = lowpass.tick(highpassOut.tick(node + a));
    return last;
}
} // namespace

// The circuit is linear: at a fixed k one internal sample maps the ten words of its state (the six
// stages, the three sections' words, the last output) and the input to the next state, a matrix found
// by stepping the circuit from each unit state and from a unit input. Four internal samples (one
// input sample's worth) then make one step: the state after them from the state before and their four
// inputs, and their four outputs likewise.
void FoxPhaserKernel::designStillStep(float k, float returned)
{
    constexpr int words = stillStateCount;
    using Column = std::array<double, words>;
    std::array<Column, words + 1> step{}; // the one-sample matrix's columns, then the input's
    for (int column = 0; column <= words; ++column)
    {
        std::array<float, words> unit{};
        if (column < words) unit[size_t(column)] = 1.0f;
        std::array<float, 6> states;
        std::copy_n(unit.begin(), 6, states.begin());
        FirstOrderSection highpassIn = inputHighpass, highpassOut = outputHighpass, lowpass = outputLowpass;
        highpassIn.s[0] = unit[6];
        highpassOut.s[0] = unit[7];
        lowpass.s[0] = unit[8];
        float last = unit[9];
        circuitStep(column == words ? 1.0f : 0.0f, k, returned, states, highpassIn, highpassOut, lowpass,
                    last);
        const float next[words] = {states[0],        states[1],         states[2],      states[3], states[4],
                                   states[5],        highpassIn.s[0],   highpassOut.s[0], lowpass.s[0], last};
        std::copy_n(next, words, step[size_t(column)].begin());
    }
    const auto apply = [&](const Column& v)
    {
        Column r{};
        for (int j = 0; j < words; ++j)
            for (int i = 0; i < words; ++i)
                r[size_t(i)] += step[size_t(j)][size_t(i)] * v[size_t(j)];
        return r;
    };
    for (auto& column : stillBlock)
        column.fill(0.0f);
    for (auto& column : stillOutputs)
        column.fill(0.0f);
    // From each unit state word: the state after m + 1 samples gives output m; after four, the state.
    for (int j = 0; j < words; ++j)
    {
        Column v{};
        v[size_t(j)] = 1.0;
        for (int m = 0; m < oversampling; ++m)
        {
            v = apply(v);
            stillOutputs[size_t(j)][size_t(m)] = float(v[9]);
        }
        for (int i = 0; i < words; ++i)
            stillBlock[size_t(j)][size_t(i)] = float(v[size_t(i)]);
    }
    // From a unit input at sample l: no output before it, its own step's input column at it.
    for (int l = 0; l < oversampling; ++l)
    {
        Column v = step[words];
        for (int m = l; m < oversampling; ++m)
        {
            if (m > l) v = apply(v);
            stillOutputs[size_t(words + l)][size_t(m)] = float(v[9]);
        }
        for (int i = 0; i < words; ++i)
            stillBlock[size_t(words + l)][size_t(i)] = float(v[size_t(i)]);
    }
    stillK = k;
    stillReturned = returned;
}

// While the LFO stands still, four internal samples at a time through the matrices of designStillStep:
// their products are independent of each other, so an input sample's work is not one long chain as in
// the circuit's own order. count is a multiple of four.
void FoxPhaserKernel::runStill(float* x, int count, float k, float returned)
{
    if (k != stillK || returned != stillReturned || stillRate != internalRate)
    {
        designStillStep(k, returned);
        stillRate = internalRate;
    }
    std::array<float, stillRows> words{};
    std::copy_n(stageStates.begin(), 6, words.begin());
    words[6] = inputHighpass.s[0];
    words[7] = outputHighpass.s[0];
    words[8] = outputLowpass.s[0];
    words[9] = lastOutput;
    // Twelve lanes in three vectors, four outputs in one; the columns are read from memory, the state
    // stays in registers.
    using Vector = float __attribute__((vector_size(16)));
    constexpr int vectors = stillRows / 4;
    constexpr int inputs = stillStateCount + oversampling;
    Vector block[inputs][vectors], outputs[inputs];
    static_assert(sizeof(block) == sizeof(stillBlock) && sizeof(outputs) == sizeof(stillOutputs));
    std::memcpy(block, stillBlock.data(), sizeof(block));
    std::memcpy(outputs, stillOutputs.data(), sizeof(outputs));
    Vector state[vectors];
    std::memcpy(state, words.data(), sizeof(state));
    for (int i = 0; i + oversampling <= count; i += oversampling)
    {
        float word[inputs];
#pragma GCC unroll 10
        for (int column = 0; column < stillStateCount; ++column)
            word[column] = state[column / 4][column % 4];
#pragma GCC unroll 4
        for (int l = 0; l < oversampling; ++l)
            word[stillStateCount + l] = x[i + l];
        // The products are summed as balanced trees, so that no chain of additions is long.
        const auto sum = [&](const auto& term)
        {
            return (((term(0) + term(1)) + (term(2) + term(3))) + ((term(4) + term(5)) + (term(6) + term(7)))) +
                   (((term(8) + term(9)) + (term(10) + term(11))) + (term(12) + term(13)));
        };
        const Vector y = sum([&](int column) { return outputs[column] * word[column]; });
        std::memcpy(x + i, &y, sizeof(y));
#pragma GCC unroll 4
        for (int v = 0; v < vectors; ++v)
            state[v] = sum([&](int column) { return block[column][v] * word[column]; });
    }
    std::memcpy(words.data(), state, sizeof(state));
    std::copy_n(words.begin(), 6, stageStates.begin());
    inputHighpass.s[0] = words[6];
    outputHighpass.s[0] = words[7];
    outputLowpass.s[0] = words[8];
    lastOutput = words[9];
}

// On local copies of the filters and the state, so that the recursion stays in registers.
void FoxPhaserKernel::runInternal(float* x, int count)
{
    const float returned = 100000.0f / feedbackResistance;
    int32_t cell = fetCell;
    if (lfoAngleStep == 0.0f && !stepByCircuit)
    {
        runStill(x, count, stageCoefficient(controlOffset + controlDepth * std::sin(lfoAngle), cell), returned);
        fetCell = cell;
        return;
    }
    const bool still = lfoAngleStep == 0.0f;
    std::array<float, 6> states = stageStates;
    float last = lastOutput, angle = lfoAngle;
    float k = stageCoefficient(controlOffset + controlDepth * std::sin(angle), cell);
    onSectionCopies(
        [&](FirstOrderSection& highpassIn, FirstOrderSection& highpassOut, FirstOrderSection& lowpass)
        {
            for (int i = 0; i < count; ++i)
            {
                if (!still)
                {
                    k = stageCoefficient(controlOffset + controlDepth * std::sin(angle), cell);
                    angle += lfoAngleStep;
                    while (angle > twoPi)
                        angle -= twoPi;
                }
                x[i] = circuitStep(x[i], k, returned, states, highpassIn, highpassOut, lowpass, last);
            }
        },
        inputHighpass, outputHighpass, outputLowpass);
    stageStates = states;
    lastOutput = last;
    lfoAngle = angle;
    fetCell = cell;
}

void FoxPhaserKernel::process(const float* in, float* out, int n)
{
    if (n <= 0) return;
    if (in != out) std::copy_n(in, n, out);
    float* internal = oversampledBuffer.data.get();
    int count = n;
    halfbandUpsample4x(upsamplerState, out, internal, count);
    runInternal(internal, count);
    halfbandDownsample4x(downsamplerState, internal, out, count);
    for (int i = 0; i < n; ++i)
        out[i] *= outputGain;
}
