#pragma once

#include "dsp/amps/framework/NonlinearPortStage.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace QN::ZRB::FX::VN3
{

// A one-input NonlinearPortStage run over a block with the sample's open port voltage formed straight
// from the free state z = x - Bid i and the previous port current, so that the chain from one sample's
// table read to the next is a single multiply-add: with b = Ad Bid + Bid,
//   z' = Ad z + b i + Bud (u + u prev),   open' = (Cp Ad)·z + (Cp·b) i + (Cp·Bud)(u + u prev) + Du u,
// and z' and the output row's terms are summed beside it. The weights are the stage's discrete matrices
// folded in double precision; the table is the stage's own, read as its lookup reads it. The result
// equals the stage's step to single rounding (its sums are taken in another order).
template <int N> class FusedPortRun
{
public:
    using Stage = NonlinearPortStage<N>;
    static constexpr int stride = TK::SinglePortStateSpaceFilter<N>::rowStride;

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
        for (int r = 0; r < N; ++r)
        {
            double toOpen = 0.0;
            for (int k = 0; k < N; ++k)
                toOpen += double(c.Cp[k]) * c.Ad[k * stride + r];
            openFromState[size_t(r)] = float(toOpen);
            self += double(c.Cp[r]) * b[size_t(r)];
            input += double(c.Cp[r]) * c.Bud[r];
            rowCurrent += double(held.output.state[size_t(r)]) * c.Bid[r];
            for (int j = 0; j < N; ++j)
                transition[size_t(j)][size_t(r)] = c.Ad[r * stride + j];
            currentToState[size_t(r)] = float(b[size_t(r)]);
            inputToState[size_t(r)] = c.Bud[r];
            z[size_t(r)] = c.x[r] - c.Bid[r] * c.p[0];
        }
        openFromCurrent = float(self);
        openFromInputs = float(input);
        openFromInput = c.Du[0];
        outputFromCurrent = float(rowCurrent);
        outputFromInput = held.output.input[0];
        i = c.p[0];
        previous = c.uPrev[0];
        lastOpen = c.v[0] - c.R[0] * c.p[0];
        cell = held.port.table->cellOf(held.port.table->walkStart(held.port.cell));
    }

    // One sample with input u; returns what the stage's step returns.
    [[gnu::always_inline]] float step(float u)
    {
        const float sum = u + previous;
        previous = u;
        float open = TK::multiplyAdd(openFromInputs, sum, openFromInput * u);
        std::array<float, N> next;
#pragma GCC unroll 4
        for (int r = 0; r < N; ++r)
        {
            open = TK::multiplyAdd(openFromState[size_t(r)], z[size_t(r)], open);
            next[size_t(r)] = TK::multiplyAdd(inputToState[size_t(r)], sum, currentToState[size_t(r)] * i);
        }
#pragma GCC unroll 4
        for (int j = 0; j < N; ++j)
#pragma GCC unroll 4
            for (int r = 0; r < N; ++r)
                next[size_t(r)] = TK::multiplyAdd(transition[size_t(j)][size_t(r)], z[size_t(j)], next[size_t(r)]);
        lastOpen = TK::multiplyAdd(openFromCurrent, i, open);
        i = read(lastOpen);
        z = next;
        float y = TK::multiplyAdd(outputFromCurrent, i, outputFromInput * u);
#pragma GCC unroll 4
        for (int r = 0; r < N; ++r)
            y = TK::multiplyAdd(held.output.state[size_t(r)], z[size_t(r)], y);
        return y;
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
    // The table's value at h, as the table's lookup gives it. The walk to h's cell starts where the last
    // two reads' cells point, one step on: a voltage that moves smoothly lands there or a cell away.
    [[gnu::always_inline]] float read(float h)
    {
        const TK::BreakpointTable& t = *held.port.table;
        const TK::BreakpointTable::Entry* e = t.entries.get();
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
        return at->y + (h - at->x) * at->slope;
    }

    typename Stage::Stepper held;
    std::array<std::array<float, N>, N> transition{}; // by column: Ad's column j
    std::array<float, N> openFromState{}, currentToState{}, inputToState{}, z{};
    float openFromCurrent, openFromInputs, openFromInput, outputFromCurrent, outputFromInput;
    float i, previous, lastOpen;
    int32_t cell, pace = 0; // the last read's cell and how far it lay from the one before
};

} // namespace QN::ZRB::FX::VN3
