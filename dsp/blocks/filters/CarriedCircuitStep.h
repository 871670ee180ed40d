#pragma once

#include "dsp/blocks/filters/CircuitModel.h"

#include <array>
#include <utility>

namespace QN::ZRB::TK
{

// The linear part of a CircuitModel's step (N states, Inputs inputs, Currents element currents, Ports
// port voltages) as one matrix over the terms of a sample, in double precision, its rows carried from
// one sample to the next in vector registers: the open port voltages p, the next free state z' and the
// output's part that does not wait for this sample's currents,
//   z' = Ad z + Bd (u + u prev) + (Ad Cd + Cd) i prev,  p = D z' + E u,  y = Co z' + Do u + (Co Cd + Fo) i,
// with z the last row's z'. The inputs flagged in Fixed (bit m for input m) hold the values given to
// build() and are folded into one constant per row. A sample's rows are summed in two parts: the free
// rows (the state, the inputs and the constant), which do not wait for the last sample's currents and
// so are worked out while that sample is solved, and then the currents' columns, one multiply-add each,
// so that the chain from one sample's currents to the next one's port voltages is short.
template <int N, int Inputs, int Currents, int Ports, unsigned Fixed> class CarriedCircuitStep
{
public:
    using Model = CircuitModel<N, Inputs, Currents, Ports>;
    using Lanes = double __attribute__((vector_size(32)));
    static constexpr int width = 4;
    static constexpr int rows = Ports + N + 1; // lanes: p, z', the output's free part
    static constexpr int vectors = (rows + width - 1) / width;
    using Rows = std::array<Lanes, vectors>;
    static constexpr int moving = []
    {
        int count = 0;
        for (int m = 0; m < Inputs; ++m)
            count += (Fixed >> m & 1u) == 0 ? 1 : 0;
        return count;
    }();
    static_assert(moving >= 1, "at least one input moves");
    using MovingInputs = std::array<double, moving>;

    // The weights from the model's discrete blocks, the fixed inputs at their entries of `fixedInputs`.
    void build(const Model& m, const std::array<double, Inputs>& fixedInputs)
    {
        std::array<std::array<double, N>, columns> free{}; // z' by column
        std::array<double, N> freeConstant{};
        for (int r = 0; r < N; ++r)
        {
            for (int c = 0; c < N; ++c)
                free[size_t(c)][size_t(r)] = m.Ad[r * N + c];
            for (int a = 0; a < moving; ++a)
            {
                free[size_t(N + a)][size_t(r)] = m.Bd[r * Inputs + movingInput(a)];
                free[size_t(N + moving + a)][size_t(r)] = m.Bd[r * Inputs + movingInput(a)];
            }
            for (int j = 0; j < Currents; ++j)
            {
                double sum = m.Cd[r * Currents + j];
                for (int c = 0; c < N; ++c)
                    sum += m.Ad[r * N + c] * m.Cd[c * Currents + j];
                free[size_t(firstCurrent + j)][size_t(r)] = sum;
            }
            for (int k = 0; k < Inputs; ++k)
                if ((Fixed >> k & 1u) != 0)
                    freeConstant[size_t(r)] += 2.0 * m.Bd[r * Inputs + k] * fixedInputs[size_t(k)];
        }
        weights = {};
        constant = Rows{};
        // A row over z' (D's or Co's) and its direct terms on the inputs.
        const auto fill = [&](int lane, const double* over, const double* direct)
        {
            for (int c = 0; c < columns; ++c)
            {
                double sum = 0.0;
                for (int r = 0; r < N; ++r)
                    sum += over[r] * free[size_t(c)][size_t(r)];
                weights[size_t(c)][size_t(lane / width)][lane % width] = sum;
            }
            double fixedSum = 0.0;
            for (int r = 0; r < N; ++r)
                fixedSum += over[r] * freeConstant[size_t(r)];
            for (int k = 0; k < Inputs; ++k)
                if ((Fixed >> k & 1u) != 0) fixedSum += direct[k] * fixedInputs[size_t(k)];
            for (int a = 0; a < moving; ++a)
                weights[size_t(N + a)][size_t(lane / width)][lane % width] += direct[movingInput(a)];
            constant[size_t(lane / width)][lane % width] = fixedSum;
        };
        for (int q = 0; q < Ports; ++q)
            fill(q, m.D + q * N, m.E + q * Inputs);
        for (int r = 0; r < N; ++r)
        {
            for (int c = 0; c < columns; ++c)
                weights[size_t(c)][size_t((Ports + r) / width)][(Ports + r) % width] =
                    free[size_t(c)][size_t(r)];
            constant[size_t((Ports + r) / width)][(Ports + r) % width] = freeConstant[size_t(r)];
        }
        fill(rows - 1, m.Co, m.Do);
        for (int j = 0; j < Currents; ++j)
            currentOutput[size_t(j)] = currentOutputWeight(m, N, Currents, j);
        for (int k = 0; k < N * Currents; ++k)
            cd[size_t(k)] = m.Cd[k];
    }

    // The model's state as the carried rows: z = x - Cd i in their lanes of z', the previous moving
    // inputs and the currents.
    void load(const Model& m)
    {
        last = Rows{};
        for (int r = 0; r < N; ++r)
            last[size_t((Ports + r) / width)][(Ports + r) % width] = m.freeState(r);
        for (int a = 0; a < moving; ++a)
            previous[size_t(a)] = m.uPrev[movingInput(a)];
        for (int j = 0; j < Currents; ++j)
            i[size_t(j)] = m.i[j];
        stepped = false;
    }

    // The state back into the model: x = z + Cd i, the previous inputs, the currents; a run of no steps
    // leaves the model as it was. The port voltages are the owner's.
    void keep(Model& m) const
    {
        if (!stepped) return;
        for (int r = 0; r < N; ++r)
        {
            double sum = last[size_t((Ports + r) / width)][(Ports + r) % width];
            for (int j = 0; j < Currents; ++j)
                sum = multiplyAdd(cd[size_t(r * Currents + j)], i[size_t(j)], sum);
            m.x[r] = sum;
        }
        for (int a = 0; a < moving; ++a)
            m.uPrev[movingInput(a)] = previous[size_t(a)];
        for (int j = 0; j < Currents; ++j)
            m.i[j] = i[size_t(j)];
    }

    // The open port voltages of the moving inputs u; this sample's rows are held for complete().
    [[gnu::always_inline]] void predict(const MovingInputs& u, std::array<double, Ports>& p)
    {
        Rows even = constant, odd{};
        for (int a = 0; a < moving; ++a)
        {
            accumulate(a % 2 == 0 ? even : odd, N + a, u[size_t(a)]);
            accumulate(a % 2 == 0 ? odd : even, N + moving + a, previous[size_t(a)]);
        }
        stateColumns(even, odd, std::make_index_sequence<N>{});
#pragma GCC unroll 8
        for (int j = 0; j < Currents; ++j)
            accumulate(j % 2 == 0 ? even : odd, firstCurrent + j, i[size_t(j)]);
#pragma GCC unroll 4
        for (int v = 0; v < vectors; ++v)
            last[size_t(v)] = even[size_t(v)] + odd[size_t(v)];
#pragma GCC unroll 8
        for (int q = 0; q < Ports; ++q)
            p[size_t(q)] = last[size_t(q / width)][q % width];
        previous = u;
    }

    // Ends the sample with its currents; returns the output.
    [[gnu::always_inline]] double complete(const std::array<double, Currents>& currents)
    {
        stepped = true;
        i = currents;
        std::array<double, Currents> products;
#pragma GCC unroll 8
        for (int j = 0; j < Currents; ++j)
            products[size_t(j)] = currentOutput[size_t(j)] * currents[size_t(j)];
        double sum = last[size_t((rows - 1) / width)][(rows - 1) % width];
#pragma GCC unroll 8
        for (int j = 0; j < Currents; ++j)
            sum += products[size_t(j)];
        return sum;
    }

private:
    static constexpr int firstCurrent = N + 2 * moving;
    static constexpr int columns = firstCurrent + Currents; // z, u, u prev, i prev

    static constexpr int movingInput(int a)
    {
        for (int m = 0, at = 0; m < Inputs; ++m)
            if ((Fixed >> m & 1u) == 0 && at++ == a) return m;
        return -1;
    }

    // The state's columns, column r into the partial sum r % 2, each the last row's lane of z'_r.
    template <size_t... r>
    [[gnu::always_inline]] void stateColumns(Rows& even, Rows& odd, std::index_sequence<r...>) const
    {
        (stateColumn<int(r)>(r % 2 == 0 ? even : odd), ...);
    }
    template <int r> [[gnu::always_inline]] void stateColumn(Rows& sum) const
    {
        constexpr int l = (Ports + r) % width;
        const Lanes& v = last[size_t((Ports + r) / width)];
        const Lanes broadcast = __builtin_shufflevector(v, v, l, l, l, l);
#pragma GCC unroll 4
        for (int k = 0; k < vectors; ++k)
            sum[size_t(k)] += weights[size_t(r)][size_t(k)] * broadcast;
    }

    [[gnu::always_inline]] void accumulate(Rows& sum, int c, double t) const
    {
#pragma GCC unroll 4
        for (int k = 0; k < vectors; ++k)
            sum[size_t(k)] += weights[size_t(c)][size_t(k)] * t;
    }

    std::array<Rows, columns> weights{};
    Rows constant{};
    std::array<double, Currents> currentOutput{};
    std::array<double, N * Currents> cd{};
    Rows last{}; // the last sample's rows
    MovingInputs previous{};
    std::array<double, Currents> i{};
    bool stepped = false;
};

} // namespace QN::ZRB::TK
