#pragma once

#include "dsp/amps/framework/NonlinearPortStage.h"
#include "dsp/blocks/convolution/SimdKernel.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace QN::ZRB::FX::VN3
{

// A NonlinearPortStage run over a block with the sample's open port voltage formed straight from the
// free state z = x - Bid i and the previous port current, so that the chain from one sample's table read
// to the next is a single multiply-add: with b = Ad Bid + Bid,
//   z' = Ad z + b i + Bud (u + u prev),   open' = (Cp Ad)·z + (Cp·b) i + (Cp·Bud)(u + u prev) + Du u,
// and z' and the output row's terms are summed beside it. Input 0 moves; any further inputs hold at the
// values the stage last took (a bias, a cathode voltage), so that their terms fold into constants. The
// weights are the stage's discrete matrices folded in double precision; the table is the stage's own,
// read as its lookup reads it. The result equals the stage's step to single rounding (its sums are taken
// in another order).
template <int N, int K = 1> class FusedPortRun
{
public:
    using Stage = NonlinearPortStage<N, K>;
    using Circuit = TK::SinglePortStateSpaceFilter<N, K>;
    static constexpr int stride = Circuit::rowStride;
    static constexpr int inputStride = Circuit::inputStride;

    explicit FusedPortRun(const Stage& stage) : held(stage.stepper())
    {
        const auto& c = held.port.circuit;
        std::array<double, N> b{};
        for (int r = 0; r < N; ++r)
        {
            double sum = c.Bid[r];
            for (int j = 0; j < N; ++j)
                sum += double(c.Ad[r * stride + j]) * c.Bid[j];
            b[size_t(r)] = sum;
        }
        double self = 0.0, input = 0.0, rowCurrent = held.output.current;
        double openHeld = 0.0, outputHeld = 0.0;
        for (int k = 1; k < K; ++k)
        {
            openHeld += double(c.Du[k]) * c.uPrev[k];
            outputHeld += double(held.output.input[size_t(k)]) * c.uPrev[k];
        }
        for (int r = 0; r < N; ++r)
        {
            double toOpen = 0.0;
            for (int k = 0; k < N; ++k)
                toOpen += double(c.Cp[k]) * c.Ad[k * stride + r];
            openFromState[size_t(r)] = float(toOpen);
            self += double(c.Cp[r]) * b[size_t(r)];
            input += double(c.Cp[r]) * c.Bud[r * inputStride];
            double drive = 0.0;
            for (int k = 1; k < K; ++k)
                drive += 2.0 * double(c.Bud[r * inputStride + k]) * c.uPrev[k];
            heldToState[size_t(r)] = float(drive);
            openHeld += double(c.Cp[r]) * drive;
            rowCurrent += double(held.output.state[size_t(r)]) * c.Bid[r];
            for (int j = 0; j < N; ++j)
                transition[size_t(j)][size_t(r)] = c.Ad[r * stride + j];
            currentToState[size_t(r)] = float(b[size_t(r)]);
            inputToState[size_t(r)] = c.Bud[r * inputStride];
            z[size_t(r)] = c.x[r] - c.Bid[r] * c.p[0];
        }
        openFromCurrent = float(self);
        openFromInputs = float(input);
        openFromInput = c.Du[0];
        openFromHeld = float(openHeld);
        outputFromCurrent = float(rowCurrent);
        outputFromInput = held.output.input[0];
        outputFromHeld = float(outputHeld);
        i = c.p[0];
        previous = c.uPrev[0];
        lastOpen = c.v[0] - c.R[0] * c.p[0];
        cell = held.port.table->cellOf(held.port.table->walkStart(held.port.cell));
        flatBelow = held.port.table->slopeBelow == 0.0f;
    }

    // One sample with input u; returns what the stage's step returns.
    [[gnu::always_inline]] float step(float u)
    {
        const float sum = u + previous;
        previous = u;
        float open = TK::multiplyAdd(openFromInputs, sum, withHeld(openFromInput * u, openFromHeld));
        std::array<float, N> next;
#pragma GCC unroll 4
        for (int r = 0; r < N; ++r)
        {
            open = TK::multiplyAdd(openFromState[size_t(r)], z[size_t(r)], open);
            next[size_t(r)] =
                TK::multiplyAdd(inputToState[size_t(r)], sum,
                                withHeld(currentToState[size_t(r)] * i, heldToState[size_t(r)]));
        }
#pragma GCC unroll 4
        for (int j = 0; j < N; ++j)
#pragma GCC unroll 4
            for (int r = 0; r < N; ++r)
                next[size_t(r)] = TK::multiplyAdd(transition[size_t(j)][size_t(r)], z[size_t(j)], next[size_t(r)]);
        lastOpen = TK::multiplyAdd(openFromCurrent, i, open);
        i = read(open, lastOpen);
        z = next;
        float y = TK::multiplyAdd(outputFromCurrent, i, withHeld(outputFromInput * u, outputFromHeld));
#pragma GCC unroll 4
        for (int r = 0; r < N; ++r)
            y = TK::multiplyAdd(held.output.state[size_t(r)], z[size_t(r)], y);
        return y;
    }

    // The block form of step for a one-state stage, split so that only the chain from one sample's
    // current to the next stays serial: beginRun forms the inputs' terms of the run's open port voltages
    // and states, advance takes the chain one sample on, finishRun forms the outputs from the run's
    // currents and states. The two outer passes carry no recursion, so they run eight samples at a time.
    // The result equals step's to single rounding: the outer passes' sums are not fused, and the state's
    // input term takes the held inputs' share before the current's.
    static constexpr int runLength = 64;
    struct RunTerms
    {
        alignas(32) std::array<float, runLength> open, state, current, next;
        std::array<float, runLength + 1> input; // the previous input, then the run's
    };

    // The input terms of u[0..n), n <= runLength.
    [[gnu::always_inline]] void beginRun(const float* u, RunTerms& run, int n) requires(N == 1)
    {
        using TK::Simd::Float8;
        run.input[0] = previous;
        std::copy(u, u + n, run.input.begin() + 1);
        const float* x = run.input.data();
        // The open port voltage's and the state's input terms of an input and the one before it, on eight
        // samples or on one.
        const auto open = [this](auto now, auto before)
        { return openFromInputs * (now + before) + (openFromInput * now + openFromHeld); };
        const auto state = [this](auto now, auto before)
        { return inputToState[0] * (now + before) + heldToState[0]; };
        int k = 0;
        for (; k + 8 <= n; k += 8)
        {
            const Float8 now = TK::Simd::load(x + k + 1), before = TK::Simd::load(x + k);
            TK::Simd::store(&run.open[size_t(k)], open(now, before));
            TK::Simd::store(&run.state[size_t(k)], state(now, before));
        }
        for (; k < n; ++k)
        {
            run.open[size_t(k)] = open(x[k + 1], x[k]);
            run.state[size_t(k)] = state(x[k + 1], x[k]);
        }
        previous = x[n];
    }

    // Sample k of the run: its current and next state.
    [[gnu::always_inline]] void advance(RunTerms& run, int k) requires(N == 1)
    {
        const float open = TK::multiplyAdd(openFromState[0], z[0], run.open[size_t(k)]);
        const float next = TK::multiplyAdd(transition[0][0], z[0],
                                           TK::multiplyAdd(currentToState[0], i, run.state[size_t(k)]));
        lastOpen = TK::multiplyAdd(openFromCurrent, i, open);
        i = read(open, lastOpen);
        z[0] = next;
        run.current[size_t(k)] = i;
        run.next[size_t(k)] = next;
    }

    // The outputs y[0..n) of the run's inputs; y may be the inputs' array.
    [[gnu::always_inline]] void finishRun(float* y, const RunTerms& run, int n) const requires(N == 1)
    {
        const float* x = run.input.data() + 1;
        const float toState = held.output.state[0];
        // The output of a sample's next state, current and input, on eight samples or on one.
        const auto output = [&](auto next, auto current, auto input) {
            return toState * next +
                   (outputFromCurrent * current + (outputFromInput * input + outputFromHeld));
        };
        int k = 0;
        for (; k + 8 <= n; k += 8)
            TK::Simd::store(y + k, output(TK::Simd::load(&run.next[size_t(k)]),
                                          TK::Simd::load(&run.current[size_t(k)]), TK::Simd::load(x + k)));
        for (; k < n; ++k)
            y[k] = output(run.next[size_t(k)], run.current[size_t(k)], x[k]);
    }

    // The block form over samples[0..count), in place.
    [[gnu::always_inline]] void process(float* samples, int count) requires(N == 1)
    {
        RunTerms run;
        for (int at = 0; at < count; at += runLength)
        {
            const int n = std::min(runLength, count - at);
            beginRun(samples + at, run, n);
            for (int k = 0; k < n; ++k)
                advance(run, k);
            finishRun(samples + at, run, n);
        }
    }

    // Stores the state back into the stage.
    void keepInto(Stage& stage)
    {
        auto& c = held.port.circuit;
        for (int r = 0; r < N; ++r)
            c.x[r] = TK::multiplyAdd(c.Bid[r], i, z[size_t(r)]);
        c.uPrev[0] = previous;
        c.p[0] = i;
        c.v[0] = TK::multiplyAdd(c.R[0], i, lastOpen);
        held.port.cell = cell;
        stage.keep(held);
    }

private:
    // a plus the held inputs' share b; a alone for a one-input stage.
    [[gnu::always_inline]] static float withHeld(float a, float b)
    {
        if constexpr (K == 1)
            return a;
        else
            return a + b;
    }

    // The table's value at h = open + k i (k = openFromCurrent, i the last current), as the table's lookup
    // gives it. The walk to h's cell starts where the last two reads' cells point, one step on: a voltage
    // that moves smoothly lands there or a cell away. Inside a cell the value is taken as
    // y + (open - x) s + (k s) i, so that from one current to the next there is one multiply-add while
    // the cell, found by predicted branches, stays off that chain.
    [[gnu::always_inline]] float read(float open, float h)
    {
        const TK::BreakpointTable& t = *held.port.table;
        const TK::BreakpointTable::Entry* e = t.entries.get();
        // A flat continuation below the start (a grid junction's) is its first value: taken by a
        // predicted branch, it keeps the read off the chain from sample to sample. A grid sits there most
        // of the time, so the branch is laid out to fall through.
        if (flatBelow && !(h > e[0].x)) [[likely]]
        {
            pace = 0;
            return e[0].y;
        }
        if (!(h > e[0].x) || h >= e[t.lastIndex].x)
        {
            pace = 0;
            return t.lookup(h);
        }
        const TK::BreakpointTable::Entry* at = e + std::clamp(cell + pace, int32_t(0), t.lastIndex - 1);
        while (at->x > h)
            --at;
        while (at[1].x <= h)
            ++at;
        const auto found = int32_t(at - e);
        pace = found - cell;
        cell = found;
        return TK::multiplyAdd(openFromCurrent * at->slope, i,
                               TK::multiplyAdd(open - at->x, at->slope, at->y));
    }

    typename Stage::Stepper held;
    std::array<std::array<float, N>, N> transition{}; // by column: Ad's column j
    std::array<float, N> openFromState{}, currentToState{}, inputToState{}, heldToState{}, z{};
    float openFromCurrent, openFromInputs, openFromInput, openFromHeld, outputFromCurrent, outputFromInput,
        outputFromHeld;
    float i, previous, lastOpen;
    int32_t cell, pace = 0; // the last read's cell and how far it lay from the one before
    bool flatBelow;
};

} // namespace QN::ZRB::FX::VN3
