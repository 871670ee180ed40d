#pragma once

#include "dsp/blocks/filters/CircuitModel.h"

#include <array>
#include <cmath>

namespace QN::ZRB::FX::VN3
{

// The linear part of the XJ 30 output stage's discrete step in single precision, taken block by block: the
// free state z' = Ad z + Bd (u + u prev) + (Ad Cd + Cd) i prev splits into the grid couplings and cathodes
// (states 0 to 3, Ad diagonal), the supply (4 to 6) and the transformer with the speaker (7 to 10), none
// reaching into another; each block is one four-lane sum over its own states and the currents that feed it.
// The port voltages p = D z' + E u and the output's free part then take the few states each row reads, the
// eight rows in two four-lane sums. As in a fused step, the state and the currents are carried as departures
// from a base in double (the rest), so a circuit resting at hundreds of volts keeps a small signal's
// precision. Inputs: the drive (u0) and the mains (u1) move; 332 V and 0 are fixed.
class XJTripleAC30LinearStep
{
public:
    using Model = TK::CircuitModel<11, 4, 5, 7>;
    using Lanes = float __attribute__((vector_size(16)));
    static constexpr int states = 11, ports = 7, currents = 5;

    // The weights from the model's discrete matrices, the fixed inputs (u2, u3) at `fixed`.
    void build(const Model& m, const std::array<double, 2>& fixed);
    // The model's state (z and i) as the base the departures are measured from.
    void rebase(const Model& m);
    // The model's state as departures from the base.
    void load(const Model& m);
    // The state back into the model: x = z + Cd i, the previous inputs and currents.
    void keep(Model& m) const;

    // The open port voltages of inputs (u0, u1) from the state; z' and the output's free part are held for
    // complete().
    [[gnu::always_inline]] void predict(float u0, float u1, std::array<double, ports>& p)
    {
        const float drive = u0 + previous[0];
        drives = {u0, u1};
#pragma GCC unroll 3
        for (int g = 0; g < blocks; ++g)
        {
            Lanes sum = constant[size_t(g)];
            if (g == 0) sum += driveWeight * drive;
#pragma GCC unroll 4
            for (int c = 0; c < blockSize[size_t(g)]; ++c)
                sum += stateWeight[size_t(g)][size_t(c)] * state[size_t(g)][c];
#pragma GCC unroll 5
            for (int j = 0; j < currents; ++j)
                if (feeds[size_t(g)] >> j & 1u)
                    sum += currentWeight[size_t(g)][size_t(j)] * departure[size_t(j)];
            next[size_t(g)] = sum;
        }
        std::array<Lanes, 2> sum = rowConstant;
#pragma GCC unroll 13
        for (int c = 0; c < terms; ++c)
#pragma GCC unroll 2
            for (int h = 0; h < 2; ++h)
                if (rowsReading[size_t(h)] >> c & 1u)
                    sum[size_t(h)] += rowWeight[size_t(h)][size_t(c)] * term(c);
#pragma GCC unroll 7
        for (int r = 0; r < ports; ++r)
            p[size_t(r)] = double(sum[size_t(r / 4)][r % 4]);
        free = sum[1][3];
    }

    // Ends the step with this sample's currents: the state advances; returns the output.
    [[gnu::always_inline]] float complete(const std::array<double, currents>& i)
    {
        float y = free;
#pragma GCC unroll 5
        for (int j = 0; j < currents; ++j)
        {
            departure[size_t(j)] = float(i[size_t(j)]) - baseCurrent[size_t(j)];
            y += currentOutput[size_t(j)] * departure[size_t(j)];
        }
        state = next;
        previous = drives;
        return y;
    }

    // Whether the state and the output are numbers.
    bool finite(float y) const
    {
        const Lanes sum = state[0] + state[1] + state[2];
        return std::isfinite(y + sum[0] + sum[1] + sum[2] + sum[3]);
    }
    float current(int j) const
    {
        return baseCurrent[size_t(j)] + departure[size_t(j)];
    }
    // The port matrix of v = p + K i (ports rows of currents).
    const std::array<double, ports * currents>& portMatrix() const
    {
        return k;
    }

private:
    static constexpr int blocks = 3, rows = ports + 1, rowTerms = 4;
    static constexpr int driveTerm = states, mainsTerm = states + 1, terms = states + 2;
    static constexpr std::array<int, blocks> firstState{0, 4, 7};
    static constexpr std::array<int, blocks> blockSize{4, 3, 4};
    // The currents each block's states take: the grids and plates, the supply diode and the plates, the
    // plates.
    static constexpr std::array<unsigned, blocks> feeds{0b11110u, 0b11001u, 0b11000u};
    // The terms each port row and the output read: states by index, then the drive and the mains.
    static constexpr std::array<std::array<int, rowTerms>, rows> reads{{{4, mainsTerm, -1, -1},
                                                                        {0, 2, driveTerm, -1},
                                                                        {1, 3, driveTerm, -1},
                                                                        {6, 2, 7, 8},
                                                                        {6, 2, -1, -1},
                                                                        {6, 3, 7, 8},
                                                                        {6, 3, -1, -1},
                                                                        {7, 8, -1, -1}}};

    // The terms read by rows 0 to 3 and by rows 4 to 7, the halves the rows are summed in.
    static constexpr std::array<unsigned, 2> rowsReading = []
    {
        std::array<unsigned, 2> mask{};
        for (int r = 0; r < rows; ++r)
            for (int c : reads[size_t(r)])
                if (c >= 0) mask[size_t(r / 4)] |= 1u << c;
        return mask;
    }();

    static constexpr int blockOf(int s)
    {
        return s < 4 ? 0 : (s < 7 ? 1 : 2);
    }
    [[gnu::always_inline]] float term(int c) const
    {
        if (c == driveTerm) return drives[0];
        if (c == mainsTerm) return drives[1];
        return next[size_t(blockOf(c))][c - firstState[size_t(blockOf(c))]];
    }
    void findConstants();

    // The weights in float by block and row.
    std::array<Lanes, blocks> constant{};
    Lanes driveWeight{};
    std::array<std::array<Lanes, 4>, blocks> stateWeight{};
    std::array<std::array<Lanes, currents>, blocks> currentWeight{};
    std::array<Lanes, 2> rowConstant{};
    std::array<std::array<Lanes, terms>, 2> rowWeight{}; // by half and term, a row a lane
    std::array<float, currents> currentOutput{};

    // The running state: z and the previous currents as departures, the previous moving inputs.
    std::array<Lanes, blocks> state{}, next{};
    std::array<float, currents> departure{};
    std::array<float, 2> previous{}, drives{};
    float free = 0.0f;

    // In double: the z' rows over (z, i prev) and their constant, the port rows' and the output's
    // constants, the output over the currents, Cd and K; the bases.
    std::array<std::array<double, states>, states> ad{};
    std::array<std::array<double, currents>, states> g{};
    std::array<double, states> fixedState{};
    std::array<std::array<double, states>, rows> over{};
    std::array<double, rows> fixedRow{};
    std::array<double, currents> currentOutputWide{};
    std::array<double, states * currents> cd{};
    std::array<double, ports * currents> k{};
    std::array<double, states> base{};
    std::array<float, currents> baseCurrent{};
};

} // namespace QN::ZRB::FX::VN3
