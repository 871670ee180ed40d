#pragma once

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/CircuitModel.h"

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace QN::ZRB::FX::VN3
{

// The linear step of a circuit model (TK::CircuitModel) whose inputs but one (Moving) hold still, in double
// precision, as one matrix over the terms [z; u; u prev; i prev; 1] giving at once the open port voltages
// p, the next free state z' and the output's part that does not wait for this sample's currents:
//   z' = Ad z + Bd (u + u prev) + (Ad Cd + Cd) i prev,   p = D z' + E u,   y = Co z' + Do u + (Co Cd + Fo) i.
// The rows lie in lanes of four, the ports first. A run carries the last step's rows in registers and
// splits each sample in two: its free rows (the constant, the inputs and the state), which do not wait
// for the last sample's currents and so are worked out while that sample is solved, then the currents'
// columns, the only part on the chain from one sample to the next.
template <int N, int Inputs, int Currents, int Ports, int Moving> class CarriedCircuitStep
{
    static_assert(Moving >= 0 && Moving < Inputs);

public:
    using Lanes = double __attribute__((vector_size(32)));
    using Model = TK::CircuitModel<N, Inputs, Currents, Ports>;
    static constexpr int width = 4;
    static constexpr int rows = Ports + N + 1; // p, z', the output's free part (in that order of lanes)
    static constexpr int vectors = (rows + width - 1) / width;
    using Rows = std::array<Lanes, vectors>;
    // The currents: in the lanes of one vector when there are four of them.
    using CurrentValues = std::conditional_t<Currents == width, Lanes, std::array<double, Currents>>;

    // What a run carries: the last step's rows (of which the free state is read), the currents and the
    // moving input's last value.
    struct Carry
    {
        Rows rows;
        CurrentValues i;
        double uPrev;
    };

    // After every discretisation of the model: its weights, the inputs other than Moving at `fixed`.
    void build(const Model& m, const std::array<double, Inputs>& fixed)
    {
        std::array<std::array<double, rows>, columns> w{};
        for (int r = 0; r < N; ++r)
        {
            const int row = Ports + r;
            for (int c = 0; c < N; ++c)
                w[size_t(c)][size_t(row)] = m.Ad[r * N + c];
            w[size_t(N)][size_t(row)] = m.Bd[r * Inputs + Moving];
            w[size_t(N + 1)][size_t(row)] = m.Bd[r * Inputs + Moving];
            for (int j = 0; j < Currents; ++j)
            {
                double sum = m.Cd[r * Currents + j];
                for (int c = 0; c < N; ++c)
                    sum += m.Ad[r * N + c] * m.Cd[c * Currents + j];
                w[size_t(firstCurrent + j)][size_t(row)] = sum;
            }
            for (int in = 0; in < Inputs; ++in)
                if (in != Moving)
                    w[columns - 1][size_t(row)] += m.Bd[r * Inputs + in] * 2.0 * fixed[size_t(in)];
        }
        // A port or the output: its row over z' times the z' rows, plus its direct terms on the inputs.
        const auto throughState = [&](int row, const double* over, const double* direct)
        {
            for (int c = 0; c < columns; ++c)
                for (int r = 0; r < N; ++r)
                    w[size_t(c)][size_t(row)] += over[r] * w[size_t(c)][size_t(Ports + r)];
            w[size_t(N)][size_t(row)] += direct[Moving];
            for (int in = 0; in < Inputs; ++in)
                if (in != Moving) w[columns - 1][size_t(row)] += direct[in] * fixed[size_t(in)];
        };
        for (int q = 0; q < Ports; ++q)
            throughState(q, m.D + q * N, m.E + q * Inputs);
        throughState(rows - 1, m.Co, m.Do);
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r)
                weights[size_t(c)][size_t(r / width)][r % width] = w[size_t(c)][size_t(r)];
        for (int j = 0; j < Currents; ++j)
            currentOutput[size_t(j)] = TK::currentOutputWeight(m, N, Currents, j);
    }

    // The model's state as a carry (the free state z = x - Cd i), and back (x = z + Cd i).
    Carry carry(const Model& m) const
    {
        Carry c{};
        for (int r = 0; r < N; ++r)
            c.rows[size_t((Ports + r) / width)][(Ports + r) % width] = m.freeState(r);
        for (int j = 0; j < Currents; ++j)
            c.i[j] = m.i[j];
        c.uPrev = m.uPrev[Moving];
        return c;
    }
    void keep(const Carry& c, Model& m) const
    {
        for (int r = 0; r < N; ++r)
        {
            double sum = c.rows[size_t((Ports + r) / width)][(Ports + r) % width];
            for (int j = 0; j < Currents; ++j)
                sum = TK::multiplyAdd(m.Cd[r * Currents + j], c.i[j], sum);
            m.x[r] = sum;
        }
        for (int j = 0; j < Currents; ++j)
            m.i[j] = c.i[j];
        m.uPrev[Moving] = c.uPrev;
    }

    // The free rows of a sample at input u after uPrev, from the last step's rows; two partial sums, the
    // columns taken in turn.
    [[gnu::always_inline]] Rows freeRows(const Rows& last, double u, double uPrev) const
    {
        Rows even = weights[columns - 1], odd{};
        accumulate(even, N, u);
        accumulate(odd, N + 1, uPrev);
        stateColumns(even, odd, last, std::make_index_sequence<N>{});
        return sum(even, odd);
    }

    // The step's rows from its free rows and the last sample's currents.
    [[gnu::always_inline]] Rows take(const Rows& free, const CurrentValues& i) const
    {
        Rows even = free, odd{};
#pragma GCC unroll 8
        for (int j = 0; j < Currents; ++j)
            accumulate(j % 2 == 0 ? even : odd, firstCurrent + j, i[j]);
        return sum(even, odd);
    }

    [[gnu::always_inline]] static std::array<double, Ports> ports(const Rows& r)
    {
        std::array<double, Ports> p;
#pragma GCC unroll 8
        for (int q = 0; q < Ports; ++q)
            p[size_t(q)] = r[size_t(q / width)][q % width];
        return p;
    }

    // Current j's column of the port voltages, when they fill one vector.
    Lanes portColumn(int j) const requires(Ports == width)
    {
        return weights[size_t(firstCurrent + j)][0];
    }

    // The output of a step from its rows and this sample's currents.
    [[gnu::always_inline]] double output(const Rows& r, const CurrentValues& i) const
    {
        double y = r[size_t((rows - 1) / width)][(rows - 1) % width];
#pragma GCC unroll 8
        for (int j = 0; j < Currents; ++j)
            y += currentOutput[size_t(j)] * i[j];
        return y;
    }

private:
    static constexpr int firstCurrent = N + 2; // the columns: z, u, u prev, i, 1
    static constexpr int columns = firstCurrent + Currents + 1;

    [[gnu::always_inline]] static Rows sum(const Rows& a, const Rows& b)
    {
        Rows s;
#pragma GCC unroll 8
        for (int v = 0; v < vectors; ++v)
            s[size_t(v)] = a[size_t(v)] + b[size_t(v)];
        return s;
    }

    // sum += column c times t.
    [[gnu::always_inline]] void accumulate(Rows& s, int c, double t) const
    {
#pragma GCC unroll 8
        for (int v = 0; v < vectors; ++v)
            s[size_t(v)] += weights[size_t(c)][size_t(v)] * t;
    }

    // The state's columns, column r into the even or the odd sum, each state broadcast from its lane.
    template <size_t... r>
    [[gnu::always_inline]] void stateColumns(Rows& even, Rows& odd, const Rows& last,
                                             std::index_sequence<r...>) const
    {
        (stateColumn<int(r)>(r % 2 == 0 ? even : odd, last), ...);
    }
    template <int r> [[gnu::always_inline]] void stateColumn(Rows& s, const Rows& last) const
    {
        constexpr int l = (Ports + r) % width;
        const Lanes& v = last[size_t((Ports + r) / width)];
        const Lanes broadcast = __builtin_shufflevector(v, v, l, l, l, l);
#pragma GCC unroll 8
        for (int k = 0; k < vectors; ++k)
            s[size_t(k)] += weights[size_t(r)][size_t(k)] * broadcast;
    }

    std::array<Rows, columns> weights{};
    CurrentValues currentOutput{};
};

} // namespace QN::ZRB::FX::VN3
