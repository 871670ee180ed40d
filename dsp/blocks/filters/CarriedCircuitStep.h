#pragma once

#include "dsp/blocks/filters/CircuitModel.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <utility>

namespace QN::ZRB::TK
{

// The Empty bits (below) of a carried step of `vectors` vectors for the given columns in vector v.
constexpr uint64_t emptyTerms(int vectors, int v, std::initializer_list<int> columns)
{
    uint64_t bits = 0;
    for (const int c : columns)
        bits |= uint64_t(1) << (c * vectors + v);
    return bits;
}

// The linear part of a CircuitModel's step (N states, Inputs inputs, Currents element currents, Ports
// port voltages) as one matrix over the terms of a sample, in double precision, its rows carried from
// one sample to the next in vector registers: the open port voltages p, the next free state z' and the
// output's part that does not wait for this sample's currents,
//   z' = Ad z + Bd (u + u prev) + (Ad Cd + Cd) i prev,  p = D z' + E u,  y = Co z' + Do u + (Co Cd + Fo) i,
// with z the last row's z'. The inputs flagged in Fixed (bit m for input m) hold the values given to
// build() and are folded into one constant per row. A sample splits in two: its free rows (the constant,
// the inputs and the state), which do not wait for the last sample's currents and so can be worked out
// while that sample is solved, then the currents' columns, one multiply-add each, the only part on the
// chain from one sample's currents to the next one's port voltages. The weights are the designer's; the
// run's state is a Carry, the caller's. With DiagonalState the blocks given to build() step each state
// from itself alone (Ad diagonal, as in a system's modes), and the vectors that hold only states take
// their state columns as one product each in place of a multiply-add per state (and, in pairs, reach the
// other vectors through in-lane terms); blocks whose Ad is not diagonal are stepped through all their
// state columns. Bit c * vectors + v of Empty marks column c's weights in vector v as zero by the
// circuit's structure (a current or an input that does not reach those rows but by rounding): build()
// sets them to 0, and the step leaves their terms out.
template <int N, int Inputs, int Currents, int Ports, unsigned Fixed, bool DiagonalState = false,
          uint64_t Empty = 0>
class CarriedCircuitStep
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
    // The currents: in the lanes of one vector when there are four of them.
    using CurrentValues = std::conditional_t<Currents == width, Lanes, std::array<double, Currents>>;

    // What a run carries: the last step's rows (of which the free state is read), the currents and the
    // moving inputs' last values.
    struct Carry
    {
        Rows rows;
        CurrentValues i;
        MovingInputs uPrev;
    };

    // The weights from the model's discrete blocks (of a Model, or of any blocks under the same names),
    // the fixed inputs at their entries of `fixedInputs`.
    template <typename Blocks = Model>
    void build(const Blocks& m, const std::array<double, Inputs>& fixedInputs)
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
        clearEmpty();
        for (int j = 0; j < Currents; ++j)
            currentOutput[j] = currentOutputWeight(m, N, Currents, j);
        for (int lane = Ports; lane < Ports + N; ++lane)
            diagonal[size_t(lane / width)][lane % width] =
                weights[size_t(lane - Ports)][size_t(lane / width)][lane % width];
        buildCrossWeights();
        diagonalState = DiagonalState;
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c)
                if (r != c && m.Ad[r * N + c] != 0.0) diagonalState = false;
    }

    // The port rows taken through a linear map after build(): row q becomes the map's row q over the port
    // voltages, for an owner that reads them in other coordinates.
    void mapPorts(const std::array<std::array<double, Ports>, Ports>& map)
    {
        const auto mapped = [&map](Rows& r)
        {
            const std::array<double, Ports> p = ports(r);
            for (int q = 0; q < Ports; ++q)
            {
                double sum = 0.0;
                for (int s = 0; s < Ports; ++s)
                    sum += map[size_t(q)][size_t(s)] * p[size_t(s)];
                r[size_t(q / width)][q % width] = sum;
            }
        };
        for (Rows& w : weights)
            mapped(w);
        mapped(constant);
        clearEmpty();
        buildCrossWeights();
    }

    // Whether the state steps from itself alone: DiagonalState, and the last blocks built had a diagonal Ad.
    bool stepsStatesApart() const { return diagonalState; }

    // The model's state as a carry: z = x - Cd i in their lanes of z', the currents and the previous
    // moving inputs; and back, x = z + Cd i. The port voltages are the owner's. The model may have other
    // ports than the lanes (an owner that reads them otherwise).
    template <typename Circuit = Model> Carry carry(const Circuit& m) const
    {
        Carry c{};
        for (int r = 0; r < N; ++r)
            c.rows[size_t((Ports + r) / width)][(Ports + r) % width] = m.freeState(r);
        for (int j = 0; j < Currents; ++j)
            c.i[j] = m.i[j];
        for (int a = 0; a < moving; ++a)
            c.uPrev[size_t(a)] = m.uPrev[movingInput(a)];
        return c;
    }
    template <typename Circuit = Model> void keep(const Carry& c, Circuit& m) const
    {
        for (int r = 0; r < N; ++r)
        {
            double sum = c.rows[size_t((Ports + r) / width)][(Ports + r) % width];
            for (int j = 0; j < Currents; ++j)
                sum = multiplyAdd(m.Cd[r * Currents + j], c.i[j], sum);
            m.x[r] = sum;
        }
        for (int j = 0; j < Currents; ++j)
            m.i[j] = c.i[j];
        for (int a = 0; a < moving; ++a)
            m.uPrev[movingInput(a)] = c.uPrev[size_t(a)];
    }

    // The free rows of a sample at moving inputs u after uPrev, from the last step's rows.
    [[gnu::always_inline]] Rows freeRows(const Rows& last, const MovingInputs& u,
                                         const MovingInputs& uPrev) const
    {
        if constexpr (DiagonalState)
            if (diagonalState) return freeRowsIn<true>(last, u, uPrev);
        return freeRowsIn<false>(last, u, uPrev);
    }
    // The same with apart as stepsStatesApart(), for a caller that picks its loop by it.
    template <bool apart>
    [[gnu::always_inline]] Rows freeRowsIn(const Rows& last, const MovingInputs& u,
                                           const MovingInputs& uPrev) const requires(DiagonalState || !apart)
    {
        Rows even = constant, odd{};
        for (int a = 0; a < moving; ++a)
        {
            accumulate(a % 2 == 0 ? even : odd, N + a, u[size_t(a)]);
            accumulate(a % 2 == 0 ? odd : even, N + moving + a, uPrev[size_t(a)]);
        }
        stateColumns<apart>(even, odd, last, std::make_index_sequence<N>{});
        return sum(even, odd);
    }

    // The step's rows from its free rows and the last sample's currents.
    [[gnu::always_inline]] Rows take(const Rows& free, const CurrentValues& i) const
    {
        return takeFrom(free, i, 0);
    }

    // The same for all but the vectors that hold port voltages alone, which keep their free values: for
    // a caller that forms this sample's port voltages otherwise, or needs them only in some samples.
    [[gnu::always_inline]] Rows takeBeyondPorts(const Rows& free, const CurrentValues& i) const
    {
        return takeFrom(free, i, Ports / width);
    }

    // A whole sample's rows at moving inputs u into the carry, which then holds u as its previous
    // inputs; returns the open port voltages.
    [[gnu::always_inline]] std::array<double, Ports> advance(Carry& c, const MovingInputs& u) const
    {
        return advance(c, u, c.i);
    }
    // The same with the last sample's currents read from where the caller's solve left them, for a
    // caller that puts them in the carry only when its run ends.
    [[gnu::always_inline]] std::array<double, Ports> advance(Carry& c, const MovingInputs& u,
                                                             const CurrentValues& i) const
    {
        c.rows = take(freeRows(c.rows, u, c.uPrev), i);
        c.uPrev = u;
        return ports(c.rows);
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
            y += currentOutput[j] * i[j];
        return y;
    }
    // The same with the currents' products formed in their lanes and summed in pairs, when they fill one
    // vector: the currents stay in their register.
    [[gnu::always_inline]] double outputInLanes(const Rows& r, const Lanes& i) const
        requires(Currents == width)
    {
        const Lanes products = currentOutput * i;
        return r[size_t((rows - 1) / width)][(rows - 1) % width] +
               ((products[0] + products[1]) + (products[2] + products[3]));
    }

private:
    static constexpr int firstCurrent = N + 2 * moving;
    static constexpr int columns = firstCurrent + Currents; // z, u, u prev, i prev

    // Whether vector k's lanes are all states'.
    static constexpr bool onlyStates(int k)
    {
        return k * width >= Ports && (k + 1) * width <= Ports + N;
    }

    // Apart, the states of each pair of vectors that hold states alone reach the other vectors through four
    // in-lane terms a vector in place of a broadcast a state (most broadcasts cross the vector's halves, a
    // permute that costs several cycles): the vector, the halves' crossing (its upper half, then its pair's
    // lower half; one permute of two vectors) and each of the two with neighbouring lanes swapped. Every
    // lane of a pair's eight terms holds another of its eight states, each taking that state's weight.
    static constexpr int firstStates = (Ports + width - 1) / width;
    static constexpr bool crossed(int k)
    {
        const int pairs = ((Ports + N) / width - firstStates) / 2;
        return onlyStates(k) && k - firstStates < 2 * pairs;
    }
    static constexpr int crossTerms = []
    {
        int count = 0;
        for (int k = 0; k < vectors; ++k)
            count += crossed(k) ? 4 : 0;
        return count;
    }();
    // The row whose value lane q of cross term t holds.
    static constexpr int crossSource(int t, int q)
    {
        const int g = t / 4, lane = t % 2 == 1 ? q ^ 1 : q;
        if (t % 4 < 2) return (firstStates + g) * width + lane;
        return lane < 2 ? (firstStates + g) * width + lane + 2 : (firstStates + (g ^ 1)) * width + lane - 2;
    }
    // Whether Empty marks column c's weights in vector v (a step of more than 64 terms marks none).
    static constexpr bool empty(int c, int v)
    {
        const int bit = c * vectors + v;
        return bit < 64 && (Empty >> bit & 1u) != 0;
    }
    static_assert(Empty == 0 || columns * vectors <= 64, "Empty marks the terms of at most 64");
    void clearEmpty()
    {
        for (int c = 0; c < columns; ++c)
            for (int v = 0; v < vectors; ++v)
                if (empty(c, v)) weights[size_t(c)][size_t(v)] = Lanes{};
    }
    void buildCrossWeights()
    {
        for (int t = 0; t < crossTerms; ++t)
            for (int k = 0; k < vectors; ++k)
                for (int q = 0; q < width; ++q)
                    crossWeights[size_t(t)][size_t(k)][q] =
                        onlyStates(k) ? 0.0 : weights[size_t(crossSource(t, q) - Ports)][size_t(k)][q];
    }
    [[gnu::always_inline]] void crossColumns(Rows& even, Rows& odd, const Rows& last) const
    {
#pragma GCC unroll 8
        for (int g = 0; g < crossTerms / 4; ++g)
        {
            const Lanes& v = last[size_t(firstStates + g)];
            const Lanes crossing =
                __builtin_shufflevector(v, last[size_t(firstStates + (g ^ 1))], 2, 3, 4, 5);
            const Lanes terms[4] = {v, __builtin_shufflevector(v, v, 1, 0, 3, 2), crossing,
                                    __builtin_shufflevector(crossing, crossing, 1, 0, 3, 2)};
#pragma GCC unroll 8
            for (int k = 0; k < vectors; ++k)
                if (!onlyStates(k))
                {
#pragma GCC unroll 4
                    for (int j = 0; j < 4; ++j)
                        (j % 2 == 0 ? even : odd)[size_t(k)] +=
                            crossWeights[size_t(4 * g + j)][size_t(k)] * terms[j];
                }
        }
    }

    static constexpr int movingInput(int a)
    {
        for (int m = 0, at = 0; m < Inputs; ++m)
            if ((Fixed >> m & 1u) == 0 && at++ == a) return m;
        return -1;
    }

    [[gnu::always_inline]] static Rows sum(const Rows& a, const Rows& b)
    {
        Rows s;
#pragma GCC unroll 8
        for (int v = 0; v < vectors; ++v)
            s[size_t(v)] = a[size_t(v)] + b[size_t(v)];
        return s;
    }

    // The free rows plus the currents' columns, from vector `from` on.
    [[gnu::always_inline]] Rows takeFrom(const Rows& free, const CurrentValues& i, int from) const
    {
        Rows even = free, odd{};
#pragma GCC unroll 8
        for (int j = 0; j < Currents; ++j)
            accumulate(j % 2 == 0 ? even : odd, firstCurrent + j, i[j], from);
        return sum(even, odd);
    }

    // sum += column c times t, from vector `from` on.
    [[gnu::always_inline]] void accumulate(Rows& s, int c, double t, int from = 0) const
    {
#pragma GCC unroll 8
        for (int v = from; v < vectors; ++v)
            if (!empty(c, v)) s[size_t(v)] += weights[size_t(c)][size_t(v)] * t;
    }

    // The state's columns, column r into the even or the odd sum, each state broadcast from its lane of
    // the last step's rows; apart, the vectors of states take their diagonal's product alone.
    template <bool apart, size_t... r>
    [[gnu::always_inline]] void stateColumns(Rows& even, Rows& odd, const Rows& last,
                                             std::index_sequence<r...>) const
    {
        (stateColumn<apart, int(r)>(r % 2 == 0 ? even : odd, last), ...);
        if constexpr (apart)
        {
#pragma GCC unroll 8
            for (int k = 0; k < vectors; ++k)
                if (onlyStates(k)) odd[size_t(k)] += diagonal[size_t(k)] * last[size_t(k)];
            crossColumns(even, odd, last);
        }
    }
    template <bool apart, int r> [[gnu::always_inline]] void stateColumn(Rows& s, const Rows& last) const
    {
        constexpr int at = (Ports + r) / width, l = (Ports + r) % width;
        if constexpr (!(apart && crossed(at)))
        {
            const Lanes broadcast = __builtin_shufflevector(last[size_t(at)], last[size_t(at)], l, l, l, l);
#pragma GCC unroll 8
            for (int k = 0; k < vectors; ++k)
                if (!(apart && onlyStates(k)) && !empty(r, k))
                    s[size_t(k)] += weights[size_t(r)][size_t(k)] * broadcast;
        }
    }

    std::array<Rows, columns> weights{};
    Rows constant{};
    CurrentValues currentOutput{};
    Rows diagonal{}; // each state's weight on itself, in its lane
    std::array<Rows, crossTerms> crossWeights{}; // apart, each cross term's weights in the other vectors
    bool diagonalState = DiagonalState;
};

} // namespace QN::ZRB::TK
