#pragma once

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/CircuitModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace QN::ZRB::FX::VN3
{

// The linear part of the tube power amp's discrete step in single precision, eight rows to a vector: from
// the terms t = [z; i prev; u0; u2; u0 prev; u2 prev; 1] (z = x - Cd i the free state, i the five port
// currents, u0 the drive and u2 the mains, the bias u1 and the supply load u3 held) it gives the next free
// state, the open port voltages and the output's part that does not depend on this sample's currents:
//   z' = Ad z + Bd (u + u prev) + (Ad Cd + Cd) i prev,   p = D z' + E u,   y = Co z' + Do u + (Co Cd + Fo) i.
// The weights come from that step evaluated in double on unit terms. The inputs' part does not depend on
// the previous sample, so only the state's and the currents' columns lie on the chain from one sample to
// the next, summed in three independent partial sums. The state and the currents are carried as their
// departures from a base kept in double (a rest state), so that a circuit resting at hundreds of volts
// keeps a small signal's precision and the result does not depend on where runs of samples start. The
// port rows can be given as affine combinations of the port voltages (the points at which the solver reads
// its tables), which then come out of the same product.
template <typename Model> class TubePowerAmpStep
{
public:
    static constexpr int N = Model::order;
    static constexpr int ports = Model::ports;
    static constexpr int currents = Model::currents;
    static constexpr int rows = N + ports + 1; // z', p, the output's free part
    static constexpr int width = 8;
    static constexpr int vectors = (rows + width - 1) / width;
    static constexpr int firstInput = N + currents;
    static constexpr int columns = firstInput + 5; // the state, the currents, u0, u2, their previous, 1
    using Lanes = float __attribute__((vector_size(32)));
    using Row = std::array<double, rows>;
    static constexpr int chunk = 64; // the samples staged at once

    // The weights from the model's discrete matrices, the held inputs u1 and u3 at `fixed`, port row q as
    // map.weight[q] v + map.offset[q] of the port voltages v.
    template <typename PortMap>
    void build(const Model& m, const std::array<double, 2>& fixed, const PortMap& map)
    {
        held = fixed;
        portWeight = map.weight;
        portOffset = map.offset;
        std::array<double, columns> only{};
        only[columns - 1] = 1.0;
        const Row origin = evaluate(m, only);
        for (int c = 0; c < columns - 1; ++c)
        {
            std::array<double, columns> unit = only;
            unit[size_t(c)] = 1.0;
            const Row at = evaluate(m, unit);
            Row column;
            for (int r = 0; r < rows; ++r)
                column[size_t(r)] = at[size_t(r)] - origin[size_t(r)];
            weights[size_t(c)] = toLanes(column);
        }
        for (int j = 0; j < currents; ++j)
        {
            const double sum = TK::currentOutputWeight(m, N, currents, j);
            currentOutput[size_t(j)] = sum;
            currentWeight[size_t(j)] = float(sum);
        }
        for (int r = 0; r < ports * currents; ++r)
            k[size_t(r)] = m.K[r];
        for (int r = 0; r < N * currents; ++r)
            cd[size_t(r)] = m.Cd[r];
        rebaseConstant(m);
    }

    // The model's state (z and i) as the base the departures are measured from.
    void rebase(const Model& m)
    {
        for (int r = 0; r < N; ++r)
            base[size_t(r)] = freeState(m, r);
        for (int j = 0; j < currents; ++j)
            baseCurrent[size_t(j)] = float(m.i[j]);
        rebaseConstant(m);
    }

    // The model's state as the step's terms.
    void load(const Model& m)
    {
        for (int r = 0; r < N; ++r)
            terms[size_t(r)] = float(freeState(m, r) - base[size_t(r)]);
        for (int j = 0; j < currents; ++j)
            terms[size_t(N + j)] = float(m.i[j] - double(baseCurrent[size_t(j)]));
        plate = {float(m.i[currents - 2]), float(m.i[currents - 1])};
        previousDrive = float(m.uPrev[0]);
        previousMains = float(m.uPrev[2]);
    }

    // The state back into the model: x = z + Cd i, the previous moving inputs and the currents.
    void keep(Model& m) const
    {
        for (int r = 0; r < N; ++r)
        {
            double sum = base[size_t(r)] + double(terms[size_t(r)]);
            for (int j = 0; j < currents; ++j)
                sum += cd[size_t(r * currents + j)] * wideCurrent(j);
            m.x[r] = sum;
        }
        m.uPrev[0] = previousDrive;
        m.uPrev[2] = previousMains;
        for (int j = 0; j < currents; ++j)
            m.i[j] = wideCurrent(j);
    }

    // The drives u0 and mains values u2 of the next m <= chunk samples, which predict reads with those of
    // the sample before each.
    void stage(const float* u0, const float* u2, int m)
    {
        drive[0] = previousDrive;
        mains[0] = previousMains;
        std::copy(u0, u0 + m, drive.begin() + 1);
        std::copy(u2, u2 + m, mains.begin() + 1);
        previousDrive = u0[m - 1];
        previousMains = u2[m - 1];
    }

    // What a run of samples carries from one to the next, kept in registers: the last step's rows (the
    // free state in the first N lanes) and the currents' departures.
    struct Carry
    {
        std::array<Lanes, vectors> rows;
        std::array<float, currents> di;
        std::array<float, 2> plate; // the plate currents as solved
    };
    Carry carry() const
    {
        Carry c{};
        for (int r = 0; r < N; ++r)
            c.rows[size_t(r / width)][r % width] = terms[size_t(r)];
        for (int j = 0; j < currents; ++j)
            c.di[size_t(j)] = terms[size_t(N + j)];
        c.plate = plate;
        return c;
    }
    void store(const Carry& c)
    {
        for (int r = 0; r < N; ++r)
            terms[size_t(r)] = c.rows[size_t(r / width)][r % width];
        for (int j = 0; j < currents; ++j)
            terms[size_t(N + j)] = c.di[size_t(j)];
        plate = c.plate;
    }

    // The open port rows p (through the port map) of staged sample t from the carried state, whose rows
    // become this step's (z', p and the output's free part): its free rows, then the plate currents.
    template <unsigned conducting>
    [[gnu::always_inline]] void predict(Carry& c, int t, std::array<float, ports>& p) const
    {
        take(c, freeRows<conducting>(c, t), p);
    }

    // The rows of staged sample t but for the plate currents' terms, from the carried state. The inputs'
    // part does not depend on the chain from sample to sample, so it is worked out here, where it fills the
    // time the chain leaves free. Only the diodes in `conducting` (a mask over the first three currents)
    // can carry current; the others' currents are 0 and left out.
    template <unsigned conducting>
    [[gnu::always_inline]] std::array<Lanes, vectors> freeRows(const Carry& c, int t) const
    {
        std::array<Lanes, vectors> in = constant;
        const float inputs[4] = {drive[size_t(t + 1)], mains[size_t(t + 1)], drive[size_t(t)],
                                 mains[size_t(t)]};
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            accumulate(in, firstInput + k, inputs[k]);
        std::array<Lanes, vectors> s0{};
        stateProducts(in, s0, c, std::make_index_sequence<N / 2>{});
#pragma GCC unroll 3
        for (int j = 0; j < currents - 2; ++j)
            if ((conducting >> j & 1u) != 0) accumulate(in, N + j, c.di[size_t(j)]);
        std::array<Lanes, vectors> rows;
#pragma GCC unroll 4
        for (int v = 0; v < vectors; ++v)
            rows[size_t(v)] = in[size_t(v)] + s0[size_t(v)];
        return rows;
    }

    // The step's rows from its free rows and the carried plate currents, which the last step has just
    // solved: they come in last, by two fused multiply-adds, so that they wait for one another least.
    [[gnu::always_inline]] void take(Carry& c, const std::array<Lanes, vectors>& free,
                                     std::array<float, ports>& p) const
    {
        c.rows = free;
        accumulate(c.rows, N + currents - 2, c.di[size_t(currents - 2)]);
        accumulate(c.rows, N + currents - 1, c.di[size_t(currents - 1)]);
        p = openPorts(c);
    }

    // The open port rows of the carried step.
    [[gnu::always_inline]] static std::array<float, ports> openPorts(const Carry& c)
    {
        std::array<float, ports> p;
#pragma GCC unroll 8
        for (int q = 0; q < ports; ++q)
            p[size_t(q)] = c.rows[size_t((N + q) / width)][(N + q) % width];
        return p;
    }

    // Ends the step with this sample's currents; returns the output.
    [[gnu::always_inline]] float complete(Carry& c, const std::array<float, currents>& i) const
    {
        float y = c.rows[size_t((rows - 1) / width)][(rows - 1) % width];
#pragma GCC unroll 5
        for (int j = 0; j < currents; ++j)
        {
            c.di[size_t(j)] = i[size_t(j)] - baseCurrent[size_t(j)];
            y += currentWeight[size_t(j)] * c.di[size_t(j)];
        }
        c.plate = {i[size_t(currents - 2)], i[size_t(currents - 1)]};
        return y;
    }

    // Whether the rows of the last step and the output y are numbers.
    static bool finite(const Carry& c, float y)
    {
        Lanes all = c.rows[0];
        for (int v = 1; v < vectors; ++v)
            all += c.rows[size_t(v)];
        // A lane that is not finite gives NaN times 0, the one value that is unordered with itself.
        const Lanes zeroed = all * 0.0f;
        return std::isfinite(y) && !TK::Simd::anyLane(zeroed != zeroed);
    }

    // The current in double (the base and the departure summed without rounding).
    double wideCurrent(int j) const
    {
        return double(baseCurrent[size_t(j)]) + double(terms[size_t(N + j)]);
    }
    // The port matrix of v = p + K i (ports rows of the currents).
    const std::array<double, ports * currents>& portMatrix() const
    {
        return k;
    }

private:
    static double freeState(const Model& m, int r)
    {
        double sum = m.x[r];
        for (int j = 0; j < currents; ++j)
            sum -= m.Cd[r * currents + j] * m.i[j];
        return sum;
    }

    // The step in double at terms t (the last term scales the held inputs).
    Row evaluate(const Model& m, const std::array<double, columns>& t) const
    {
        const double u[4] = {t[firstInput], t[columns - 1] * held[0], t[firstInput + 1],
                             t[columns - 1] * held[1]};
        const double previous[4] = {t[firstInput + 2], u[1], t[firstInput + 3], u[3]};
        Row out{};
        std::array<double, N> mixed{}; // Cd i prev, which Ad carries on with the state
        for (int r = 0; r < N; ++r)
            for (int j = 0; j < currents; ++j)
                mixed[size_t(r)] += m.Cd[r * currents + j] * t[size_t(N + j)];
        for (int r = 0; r < N; ++r)
        {
            double sum = mixed[size_t(r)];
            for (int c = 0; c < N; ++c)
                sum += m.Ad[r * N + c] * (t[size_t(c)] + mixed[size_t(c)]);
            for (int k = 0; k < 4; ++k)
                sum += m.Bd[r * 4 + k] * (u[k] + previous[k]);
            out[size_t(r)] = sum;
        }
        const auto overState = [&](const double* row, const double* direct)
        {
            double sum = 0.0;
            for (int r = 0; r < N; ++r)
                sum += row[r] * out[size_t(r)];
            for (int k = 0; k < 4; ++k)
                sum += direct[k] * u[k];
            return sum;
        };
        std::array<double, ports> v;
        for (int q = 0; q < ports; ++q)
            v[size_t(q)] = overState(m.D + q * N, m.E + q * 4);
        for (int q = 0; q < ports; ++q)
        {
            double sum = portOffset[size_t(q)] * t[columns - 1];
            for (int k = 0; k < ports; ++k)
                sum += portWeight[size_t(q)][size_t(k)] * v[size_t(k)];
            out[size_t(N + q)] = sum;
        }
        out[rows - 1] = overState(m.Co, m.Do);
        return out;
    }

    // Each row's constant: the step at the bases with no moving input, less the base for the free state,
    // with the currents' direct part for the output.
    void rebaseConstant(const Model& m)
    {
        std::array<double, columns> at{};
        for (int r = 0; r < N; ++r)
            at[size_t(r)] = base[size_t(r)];
        for (int j = 0; j < currents; ++j)
            at[size_t(N + j)] = double(baseCurrent[size_t(j)]);
        at[columns - 1] = 1.0;
        Row c = evaluate(m, at);
        for (int r = 0; r < N; ++r)
            c[size_t(r)] -= base[size_t(r)];
        for (int j = 0; j < currents; ++j)
            c[rows - 1] += currentOutput[size_t(j)] * double(baseCurrent[size_t(j)]);
        constant = toLanes(c);
    }

    static std::array<Lanes, vectors> toLanes(const Row& values)
    {
        std::array<Lanes, vectors> lanes{};
        for (int r = 0; r < rows; ++r)
            lanes[size_t(r / width)][r % width] = float(values[size_t(r)]);
        return lanes;
    }

    // The state's columns in three partial sums, column 3 g + k into sum k.
    template <size_t... g>
    [[gnu::always_inline]] void stateProducts(std::array<Lanes, vectors>& s0, std::array<Lanes, vectors>& s1,
                                              const Carry& c, std::index_sequence<g...>) const
    {
        ((stateColumn<2 * g>(s0, c), stateColumn<2 * g + 1>(s1, c)), ...);
    }

    // sum += state column r times the state's lane r, broadcast within the registers.
    template <int r>
    [[gnu::always_inline]] void stateColumn(std::array<Lanes, vectors>& sum, const Carry& c) const
    {
        constexpr int l = r % width;
        const Lanes& v = c.rows[size_t(r / width)];
        accumulate(sum, r, __builtin_shufflevector(v, v, l, l, l, l, l, l, l, l));
    }

    // sum += column c times t (a number, or one in every lane).
    template <typename Term>
    [[gnu::always_inline]] void accumulate(std::array<Lanes, vectors>& sum, int c, Term t) const
    {
#pragma GCC unroll 4
        for (int v = 0; v < vectors; ++v)
            sum[size_t(v)] += weights[size_t(c)][size_t(v)] * t;
    }

    std::array<std::array<Lanes, vectors>, columns - 1> weights{};
    std::array<Lanes, vectors> constant{};
    std::array<float, chunk + 1> drive{}, mains{}; // the staged samples' inputs after the previous ones
    std::array<float, N + currents> terms{};       // the state's and the currents' departures
    std::array<float, 2> plate{};                  // the plate currents as solved
    float previousDrive = 0.0f, previousMains = 0.0f;
    std::array<float, currents> baseCurrent{};
    std::array<float, currents> currentWeight{};
    std::array<double, currents> currentOutput{};
    std::array<double, N * currents> cd{};
    std::array<double, ports * currents> k{};
    std::array<double, N> base{};
    std::array<double, 2> held{};
    std::array<std::array<double, ports>, ports> portWeight{};
    std::array<double, ports> portOffset{};
};

} // namespace QN::ZRB::FX::VN3
