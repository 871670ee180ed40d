#pragma once

#include "dsp/blocks/filters/CircuitModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

namespace QN::ZRB::FX::VN3
{

// The linear part of a circuit model's discrete step (TK::CircuitModel, four inputs of which the first two
// move and the last two hold, Currents element currents; with Moving 1 only the first moves and the
// second is taken as 0) as one matrix over the terms
// t = [z; u0; u1; u0 prev; u1 prev; i prev; 1], giving the next free state z', the open port voltages p
// and the output's part that does not depend on this sample's currents, all at once:
//   z' = Ad z + Bd (u + u prev) + (Ad Cd + Cd) i prev,   p = D z' + E u,   y = Co z' + Do u + (Co Cd + Fo) i.
// The matrix is stored by columns in groups of rows (SIMD lanes: two in double, four or eight in single
// precision). In double, columns that are zero at every row are left out, and a term that is zero (a
// diode not conducting) is skipped, so a step costs the terms it has. The weights are always built in
// double; a step in single precision takes every column in a fixed unrolled order, the inputs first, so
// that the chain from one sample's state to the next runs through the state's and the currents' columns
// only and no branch depends on the signal. In single precision the free state and the currents are
// carried as their departures from a base that stays in double (the state rebase() found, a rest state):
// a circuit resting at hundreds of volts keeps a small signal's precision, and the result does not
// depend on where runs of samples start.
// The lanes are 16 bytes wide, or 32 (four doubles, eight floats) for a caller compiled for the wider
// vector units too. A Run holds the terms itself, so that the caller's loop keeps them in registers, and
// takes every column at the compiled size: the step's sums in the step's order, in double with the
// columns it leaves out adding a zero.
template <typename Real, int Bytes> struct FusedStepLanes;
template <> struct FusedStepLanes<double, 16>
{
    using type = double __attribute__((vector_size(16)));
};
template <> struct FusedStepLanes<float, 16>
{
    using type = float __attribute__((vector_size(16)));
};
template <> struct FusedStepLanes<float, 32>
{
    using type = float __attribute__((vector_size(32)));
};
template <> struct FusedStepLanes<double, 32>
{
    using type = double __attribute__((vector_size(32)));
};

template <int N, int Ports, int Currents, typename Real = double, int Moving = 2, int LaneBytes = 16>
class FusedCircuitStep
{
    static_assert(Moving == 1 || Moving == 2);

public:
    using Lanes = typename FusedStepLanes<Real, LaneBytes>::type;
    static constexpr int width = int(LaneBytes / sizeof(Real));
    static constexpr int rows = N + Ports + 1; // z', p, the output's free part
    static constexpr int pairs = (rows + width - 1) / width;
    static constexpr int moving = Moving; // the inputs that move: u0, or u0 and u1
    static constexpr int columns = N + 2 * moving + Currents + 1;

    // The weights from the model's discrete matrices, the fixed inputs (u2, u3) at `fixed`; the output is
    // measured from `outputReference`.
    template <typename Model>
    void build(const Model& m, const std::array<double, 2>& fixed, double outputReference = 0.0)
    {
        std::array<std::array<double, rows>, columns> w{};
        // z' by column: Ad, Bd (on u and on u prev), Ad Cd + Cd, and the fixed inputs' 2 Bd u.
        for (int r = 0; r < N; ++r)
        {
            for (int c = 0; c < N; ++c)
                w[size_t(c)][size_t(r)] = m.Ad[r * N + c];
            for (int k = 0; k < moving; ++k)
            {
                w[size_t(N + k)][size_t(r)] = m.Bd[r * 4 + k];
                w[size_t(N + moving + k)][size_t(r)] = m.Bd[r * 4 + k];
            }
            for (int j = 0; j < Currents; ++j)
            {
                double sum = m.Cd[r * Currents + j];
                for (int c = 0; c < N; ++c)
                    sum += m.Ad[r * N + c] * m.Cd[c * Currents + j];
                w[size_t(N + 2 * moving + j)][size_t(r)] = sum;
            }
            w[columns - 1][size_t(r)] = 2.0 * (m.Bd[r * 4 + 2] * fixed[0] + m.Bd[r * 4 + 3] * fixed[1]);
        }
        // p and y: a row over z' (D or Co) times the z' columns, plus their direct terms on u.
        const auto throughState = [&](int row, const double* over, const double* direct, double fixedDirect)
        {
            for (int c = 0; c < columns; ++c)
            {
                double sum = 0.0;
                for (int r = 0; r < N; ++r)
                    sum += over[r] * w[size_t(c)][size_t(r)];
                w[size_t(c)][size_t(row)] = sum;
            }
            for (int k = 0; k < moving; ++k)
                w[size_t(N + k)][size_t(row)] += direct[k];
            w[columns - 1][size_t(row)] += fixedDirect;
        };
        for (int q = 0; q < Ports; ++q)
        {
            const double* e = m.E + q * 4;
            throughState(N + q, m.D + q * N, e, e[2] * fixed[0] + e[3] * fixed[1]);
        }
        throughState(rows - 1, m.Co, m.Do, m.Do[2] * fixed[0] + m.Do[3] * fixed[1]);
        w[columns - 1][rows - 1] -= outputReference;

        const auto lanes = [&w](int c) { return toLanes(w[size_t(c)]); };
        wide = w;
        constant = lanes(columns - 1);
        active = 0;
        constexpr std::array<int, columns - 1> order = columnOrder();
        for (int a = 0; a < columns - 1; ++a)
        {
            const int c = order[size_t(a)];
            weights[size_t(a)] = lanes(c);
            bool used = false;
            for (int r = 0; r < rows; ++r)
                used = used || w[size_t(c)][size_t(r)] != 0.0;
            if (!used && inDouble) continue;
            columnOf[size_t(active++)] = c;
            if (c < firstCurrent) dense = active;
        }
        for (int j = 0; j < Currents; ++j)
        {
            const double sum = TK::currentOutputWeight(m, N, Currents, j);
            currentOutput[size_t(j)] = Real(sum);
            currentOutputWide[size_t(j)] = sum;
        }
        for (int r = 0; r < N * Currents; ++r)
            cd[size_t(r)] = m.Cd[r];
        for (int r = 0; r < Ports * Currents; ++r)
            k[size_t(r)] = m.K[r];
        if constexpr (!inDouble) constant = toLanes(departureConstant());
    }

    // Single precision: the model's state (z and i) as the base the departures are measured from.
    template <typename Model> void rebase(const Model& m)
    {
        if constexpr (!inDouble)
        {
            for (int r = 0; r < N; ++r)
            {
                double sum = m.x[r];
                for (int j = 0; j < Currents; ++j)
                    sum -= m.Cd[r * Currents + j] * m.i[j];
                base[size_t(r)] = sum;
            }
            for (int j = 0; j < Currents; ++j)
                baseCurrent[size_t(j)] = Real(m.i[j]);
            constant = toLanes(departureConstant());
        }
    }

    // The model's state as the step's terms: z = x - Cd i, the previous inputs and currents (in single
    // precision z and i as departures from the base, whose part of each row the constant holds).
    template <typename Model> void load(const Model& m)
    {
        for (int r = 0; r < N; ++r)
        {
            double sum = m.x[r];
            for (int j = 0; j < Currents; ++j)
                sum -= m.Cd[r * Currents + j] * m.i[j];
            terms[size_t(r)] = Real(sum - base[size_t(r)]);
        }
        for (int k = 0; k < moving; ++k)
            terms[size_t(N + moving + k)] = Real(m.uPrev[k]);
        for (int j = 0; j < Currents; ++j)
            terms[size_t(N + 2 * moving + j)] = Real(m.i[j] - double(baseCurrent[size_t(j)]));
        terms[columns - 1] = 1.0;
    }

    // The state back into the model: x = z + Cd i, the previous inputs and currents.
    template <typename Model> void keep(Model& m) const
    {
        for (int r = 0; r < N; ++r)
        {
            double sum = base[size_t(r)] + double(terms[size_t(r)]);
            for (int j = 0; j < Currents; ++j)
                sum += cd[size_t(r * Currents + j)] * wideCurrent(j);
            m.x[r] = sum;
        }
        for (int k = 0; k < moving; ++k)
            m.uPrev[k] = terms[size_t(N + moving + k)];
        for (int j = 0; j < Currents; ++j)
            m.i[j] = wideCurrent(j);
    }

    // The open port voltages p of inputs (u0, u1) from the state; z' and the output's free part are held
    // for complete().
    // In double the columns that are zero at every row are left out, and so are the currents' at zero;
    // in single precision every column is taken in columnOrder()'s order, unrolled.
    [[gnu::always_inline]] void predict(Real u0, Real u1, std::array<Real, Ports>& p)
    {
        terms[size_t(N)] = u0;
        if constexpr (moving == 2) terms[size_t(N + 1)] = u1;
        std::array<Lanes, pairs> sum = constant;
        if constexpr (inDouble)
        {
            for (int a = 0; a < dense; ++a)
                add(sum, terms, columnOf[size_t(a)]);
            // The currents' terms, zero while a diode blocks or a tube is cut off.
            for (int a = dense; a < active; ++a)
                if (terms[size_t(columnOf[size_t(a)])] != 0.0) add(sum, terms, columnOf[size_t(a)]);
        }
        else
            sum = unrolledSums([this](int c) __attribute__((always_inline)) { return terms[size_t(c)]; });
#pragma GCC unroll 32
        for (int r = 0; r < rows; ++r)
            result[size_t(r)] = rowIn(sum, r);
#pragma GCC unroll 16
        for (int q = 0; q < Ports; ++q)
            p[size_t(q)] = result[size_t(N + q)];
    }

    // Ends the step with this sample's currents: the state advances; returns the output.
    [[gnu::always_inline]] Real complete(const std::array<Real, Currents>& i)
    {
        return completeDepartures(departures(i));
    }

    // As complete(), the currents given as their departures from currentBase(): a device read that gives
    // departures spares a subtraction on the path from one sample to the next.
    [[gnu::always_inline]] Real completeDepartures(const std::array<Real, Currents>& di)
    {
#pragma GCC unroll 16
        for (int r = 0; r < N; ++r)
            terms[size_t(r)] = result[size_t(r)];
        return completeTerms(terms, result[rows - 1], di);
    }

    // Steps of a run of samples from the step's state: the terms held by the run, where the caller's loop
    // keeps them in registers, and every column taken, unrolled; takeUp() gives the terms back to the step.
    // The run carries the state in the lanes of the last sums, where each sample's step reads it: the sums
    // are never taken apart into rows and put together again.
    class Run
    {
    public:
        explicit Run(const FusedCircuitStep& step) : step(step) { reload(); }

        // Takes the step's terms up again (after it loaded or rebased a state).
        void reload()
        {
            terms = step.terms;
            for (int r = 0; r < N; ++r)
                setRow(sums, r, terms[size_t(r)]);
        }

        [[gnu::always_inline]] void predict(Real u0, Real u1, std::array<Real, Ports>& p)
        {
            terms[size_t(N)] = u0;
            if constexpr (moving == 2) terms[size_t(N + 1)] = u1;
            sums = step.unrolledSums([this](int c) __attribute__((always_inline)) {
                return c < N ? rowIn(sums, c) : terms[size_t(c)];
            });
#pragma GCC unroll 16
            for (int q = 0; q < Ports; ++q)
                p[size_t(q)] = rowIn(sums, N + q);
        }
        [[gnu::always_inline]] Real complete(const std::array<Real, Currents>& i)
        {
            return step.completeTerms(terms, rowIn(sums, rows - 1), step.departures(i));
        }
        // The port voltages in the first lanes of the first vector (as laneOf lays them out), when they fit.
        [[gnu::always_inline]] const Lanes& portLanes() const requires(Ports <= width)
        {
            return sums[0];
        }
        // As the step's current(), on the run's state.
        [[gnu::always_inline]] Real current(int j) const
        {
            return step.currentBase(j) + terms[size_t(N + 2 * moving + j)];
        }
        // As the step's finite(): every lane of the sums (the state's rows, and the port voltages and the
        // output's free part that follow from them) and y added into one number, which is finite where they
        // all are; the vectors first, then their lanes by halves, so that the check is a few additions.
        [[gnu::always_inline]] bool finite(Real y) const
        {
            Lanes all = sums[0];
#pragma GCC unroll 16
            for (int k = 1; k < pairs; ++k)
                all += sums[size_t(k)];
            return std::isfinite(laneSum(all) + y);
        }

    private:
        friend class FusedCircuitStep;
        [[gnu::always_inline]] static Real laneSum(const Lanes& v)
        {
            if constexpr (width == 8)
            {
                using Half = typename FusedStepLanes<float, 16>::type;
                const Half half =
                    __builtin_shufflevector(v, v, 0, 1, 2, 3) + __builtin_shufflevector(v, v, 4, 5, 6, 7);
                return (half[0] + half[2]) + (half[1] + half[3]);
            }
            else if constexpr (width == 4)
                return (v[0] + v[2]) + (v[1] + v[3]);
            else
                return v[0] + v[1];
        }
        const FusedCircuitStep& step;
        std::array<Real, columns> terms; // the inputs and the currents; the state is in the sums' lanes
        std::array<Lanes, pairs> sums{}; // the last step's sums, each row in its lane
    };
    Run run() const { return Run(*this); }
    void takeUp(const Run& r)
    {
        terms = r.terms;
        for (int row = 0; row < N; ++row)
            terms[size_t(row)] = rowIn(r.sums, row);
    }

    // Whether the state and the output are numbers (four sums side by side, not one long chain).
    bool finite(Real y) const
    {
        std::array<Real, 4> check{y, 0, 0, 0};
#pragma GCC unroll 16
        for (int r = 0; r < N; ++r)
            check[size_t(r % 4)] += terms[size_t(r)];
        return std::isfinite((check[0] + check[1]) + (check[2] + check[3]));
    }

    // The point current j departs from in single precision (0 in double).
    Real currentBase(int j) const
    {
        return baseCurrent[size_t(j)];
    }
    Real current(int j) const
    {
        return baseCurrent[size_t(j)] + terms[size_t(N + 2 * moving + j)];
    }
    // The current in double (the base and the departure summed without rounding).
    double wideCurrent(int j) const
    {
        return double(baseCurrent[size_t(j)]) + double(terms[size_t(N + 2 * moving + j)]);
    }
    // The port matrix of v = p + K i (Ports rows of Currents).
    const std::array<double, Ports * Currents>& portMatrix() const
    {
        return k;
    }

    // The step laid open, for a caller that runs several circuits' steps side by side: row r's weight on
    // term c (the constant's column last; rows z', p, the output's free part), the terms as they stand
    // (z, u, u prev, i, 1) and the currents' weights on the output.
    Real weightOf(int row, int column) const
    {
        if (column == columns - 1) return rowIn(constant, row);
        constexpr std::array<int, columns - 1> order = columnOrder();
        const int a = int(std::find(order.begin(), order.end(), column) - order.begin());
        return rowIn(weights[size_t(a)], row);
    }
    // The same weight in double, the constant's as the single-precision step takes it (at the bases).
    double wideWeightOf(int row, int column) const
    {
        if (column == columns - 1)
            return inDouble ? wide[size_t(column)][size_t(row)] : departureConstant()[size_t(row)];
        return wide[size_t(column)][size_t(row)];
    }
    Real& term(int column)
    {
        return terms[size_t(column)];
    }
    Real currentWeight(int j) const
    {
        return currentOutput[size_t(j)];
    }

private:
    static std::array<Lanes, pairs> toLanes(const std::array<double, rows>& values)
    {
        std::array<Lanes, pairs> lanes;
        for (int k = 0; k < pairs; ++k)
            for (int l = 0; l < width; ++l)
            {
                const int lane = width * k + l;
                lanes[size_t(k)][l] = Real(lane < rows ? values[size_t(rowOf(lane))] : 0.0);
            }
        return lanes;
    }

    // The lanes hold the port voltages first, so that the device read on them starts from the first lane
    // without a shuffle, then z' and the output.
    static constexpr int laneOf(int row)
    {
        return row < N ? row + Ports : row < N + Ports ? row - N : row;
    }
    // Row r's value in lanes laid out by laneOf.
    [[gnu::always_inline]] static Real rowIn(const std::array<Lanes, pairs>& lanes, int r)
    {
        return lanes[size_t(laneOf(r) / width)][laneOf(r) % width];
    }
    static void setRow(std::array<Lanes, pairs>& lanes, int r, Real value)
    {
        lanes[size_t(laneOf(r) / width)][laneOf(r) % width] = value;
    }
    static constexpr int rowOf(int lane)
    {
        return lane < Ports ? lane + N : lane < N + Ports ? lane - Ports : lane;
    }

    // Each row's constant with the state and the currents at their bases: z' - z at the bases for the
    // free state, p and y there for the others (y with the currents' direct part).
    std::array<double, rows> departureConstant() const
    {
        std::array<double, rows> c = wide[columns - 1];
        for (int r = 0; r < rows; ++r)
        {
            for (int s = 0; s < N; ++s)
                c[size_t(r)] += wide[size_t(s)][size_t(r)] * base[size_t(s)];
            for (int j = 0; j < Currents; ++j)
                c[size_t(r)] += wide[size_t(firstCurrent + j)][size_t(r)] * double(baseCurrent[size_t(j)]);
            if (r < N) c[size_t(r)] -= base[size_t(r)];
        }
        for (int j = 0; j < Currents; ++j)
            c[rows - 1] += currentOutputWide[size_t(j)] * double(baseCurrent[size_t(j)]);
        return c;
    }

    // Every column's weights times its term, term(c) for column c, in columnOrder()'s order and unrolled,
    // plus the constant. In single precision two partial sums, the columns taken in turn, halve the chain
    // of dependent additions.
    template <typename Term> [[gnu::always_inline]] std::array<Lanes, pairs> unrolledSums(Term term) const
    {
        constexpr int parts = inDouble ? 1 : 2;
        constexpr std::array<int, columns - 1> order = columnOrder();
        std::array<std::array<Lanes, pairs>, parts> part{};
        part[0] = constant;
#pragma GCC unroll 32
        for (int a = 0; a < columns - 1; ++a)
        {
            const Real x = term(order[size_t(a)]);
#pragma GCC unroll 16
            for (int k = 0; k < pairs; ++k)
                part[size_t(a % parts)][size_t(k)] += weights[size_t(a)][size_t(k)] * x;
        }
        if constexpr (parts == 1)
            return part[0];
        else
        {
            std::array<Lanes, pairs> sum;
#pragma GCC unroll 16
            for (int k = 0; k < pairs; ++k)
                sum[size_t(k)] = part[0][size_t(k)] + part[1][size_t(k)];
            return sum;
        }
    }

    // The output from its free part y and the currents' departures di, which the terms t take up with the
    // inputs as the previous ones.
    [[gnu::always_inline]] Real completeTerms(std::array<Real, columns>& t, Real y,
                                              const std::array<Real, Currents>& di) const
    {
#pragma GCC unroll 16
        for (int j = 0; j < Currents; ++j)
        {
            y += currentOutput[size_t(j)] * di[size_t(j)];
            t[size_t(N + 2 * moving + j)] = di[size_t(j)];
        }
        for (int k = 0; k < moving; ++k)
            t[size_t(N + moving + k)] = t[size_t(N + k)];
        return y;
    }

    [[gnu::always_inline]] std::array<Real, Currents> departures(const std::array<Real, Currents>& i) const
    {
        std::array<Real, Currents> di;
#pragma GCC unroll 16
        for (int j = 0; j < Currents; ++j)
            di[size_t(j)] = inDouble ? i[size_t(j)] : i[size_t(j)] - baseCurrent[size_t(j)];
        return di;
    }

    // sum += the weights of column c (in double at its index) times its term.
    [[gnu::always_inline]] void add(std::array<Lanes, pairs>& sum, const std::array<Real, columns>& t,
                                    int c) const
    {
        const Real x = t[size_t(c)];
        Lanes tt;
#pragma GCC unroll 4
        for (int l = 0; l < width; ++l)
            tt[l] = x;
#pragma GCC unroll 16
        for (int k = 0; k < pairs; ++k)
            sum[size_t(k)] += weights[size_t(c)][size_t(k)] * tt;
    }

    // Every column's weights in columnOrder()'s order (in double by index).
    std::array<std::array<Lanes, pairs>, columns - 1> weights{};
    static constexpr int firstCurrent = N + 2 * moving;
    static constexpr bool inDouble = std::is_same_v<Real, double>;
    std::array<Lanes, pairs> constant{};
    std::array<int, columns> columnOf{};
    int active = 0; // the columns used
    int dense = 0;  // of which those of the state and the inputs
    // The columns as the sums take them: in double by index, in single precision the inputs first.
    static constexpr std::array<int, columns - 1> columnOrder()
    {
        std::array<int, columns - 1> order{};
        int at = 0;
        if constexpr (!inDouble)
            for (int c = N; c < firstCurrent; ++c)
                order[size_t(at++)] = c;
        for (int c = 0; c < columns - 1; ++c)
            if (inDouble || c < N || c >= firstCurrent) order[size_t(at++)] = c;
        return order;
    }

    std::array<Real, columns> terms{};
    std::array<Real, rows> result{};
    std::array<Real, Currents> currentOutput{};
    std::array<double, N * Currents> cd{};
    std::array<double, Ports * Currents> k{};
    // The weights in double by column, the constant's last, and the bases of the departures (all 0 in
    // double).
    std::array<std::array<double, rows>, columns> wide{};
    std::array<double, Currents> currentOutputWide{};
    std::array<double, N> base{};
    std::array<Real, Currents> baseCurrent{};
};

} // namespace QN::ZRB::FX::VN3
