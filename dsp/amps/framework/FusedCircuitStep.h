#pragma once

#include <array>
#include <cmath>

namespace QN::ZRB::FX::VN3
{

// The linear part of a circuit model's discrete step (TK::CircuitModel, four inputs of which the first two
// move and the last two hold, Currents element currents) as one matrix over the terms
// t = [z; u0; u1; u0 prev; u1 prev; i prev; 1], giving the next free state z', the open port voltages p
// and the output's part that does not depend on this sample's currents, all at once:
//   z' = Ad z + Bd (u + u prev) + (Ad Cd + Cd) i prev,   p = D z' + E u,   y = Co z' + Do u + (Co Cd + Fo) i.
// The matrix is stored by columns in pairs of rows (SIMD lanes); columns that are zero at every row are
// left out, and a term that is zero (a diode not conducting) is skipped, so a step costs the terms it has.
template <int N, int Ports, int Currents> class FusedCircuitStep
{
public:
    using Lanes = double __attribute__((vector_size(16)));
    static constexpr int rows = N + Ports + 1; // z', p, the output's free part
    static constexpr int pairs = (rows + 1) / 2;
    static constexpr int moving = 2;
    static constexpr int columns = N + 2 * moving + Currents + 1;

    // The weights from the model's discrete matrices, the fixed inputs (u2, u3) at `fixed`.
    template <typename Model> void build(const Model& m, const std::array<double, 2>& fixed)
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

        const auto lanes = [&w](int c)
        {
            std::array<Lanes, pairs> column;
            for (int k = 0; k < pairs; ++k)
                column[size_t(k)] = Lanes{w[size_t(c)][size_t(2 * k)],
                                          2 * k + 1 < rows ? w[size_t(c)][size_t(2 * k + 1)] : 0.0};
            return column;
        };
        constant = lanes(columns - 1);
        active = 0;
        for (int c = 0; c < columns - 1; ++c)
        {
            bool used = false;
            for (int r = 0; r < rows; ++r)
                used = used || w[size_t(c)][size_t(r)] != 0.0;
            if (!used) continue;
            weights[size_t(active)] = lanes(c);
            columnOf[size_t(active++)] = c;
            if (c < firstCurrent) dense = active;
        }
        for (int j = 0; j < Currents; ++j)
        {
            double sum = m.Fo[j];
            for (int r = 0; r < N; ++r)
                sum += m.Co[r] * m.Cd[r * Currents + j];
            currentOutput[size_t(j)] = sum;
        }
        for (int r = 0; r < N * Currents; ++r)
            cd[size_t(r)] = m.Cd[r];
        for (int r = 0; r < Ports * Currents; ++r)
            k[size_t(r)] = m.K[r];
    }

    // The model's state as the step's terms: z = x - Cd i, the previous inputs and currents.
    template <typename Model> void load(const Model& m)
    {
        for (int r = 0; r < N; ++r)
        {
            double sum = m.x[r];
            for (int j = 0; j < Currents; ++j)
                sum -= m.Cd[r * Currents + j] * m.i[j];
            terms[size_t(r)] = sum;
        }
        for (int k = 0; k < moving; ++k)
            terms[size_t(N + moving + k)] = m.uPrev[k];
        for (int j = 0; j < Currents; ++j)
            terms[size_t(N + 2 * moving + j)] = m.i[j];
        terms[columns - 1] = 1.0;
    }

    // The state back into the model: x = z + Cd i, the previous inputs and currents.
    template <typename Model> void keep(Model& m) const
    {
        for (int r = 0; r < N; ++r)
        {
            double sum = terms[size_t(r)];
            for (int j = 0; j < Currents; ++j)
                sum += cd[size_t(r * Currents + j)] * current(j);
            m.x[r] = sum;
        }
        for (int k = 0; k < moving; ++k)
            m.uPrev[k] = terms[size_t(N + moving + k)];
        for (int j = 0; j < Currents; ++j)
            m.i[j] = current(j);
    }

    // The open port voltages p of inputs (u0, u1) from the state; z' and the output's free part are held
    // for complete().
    [[gnu::always_inline]] void predict(double u0, double u1, std::array<double, Ports>& p)
    {
        terms[size_t(N)] = u0;
        terms[size_t(N + 1)] = u1;
        std::array<Lanes, pairs> sum = constant;
        for (int a = 0; a < dense; ++a)
            add(sum, a);
        // The currents' terms, zero while a diode blocks or a tube is cut off.
        for (int a = dense; a < active; ++a)
            if (terms[size_t(columnOf[size_t(a)])] != 0.0) add(sum, a);
#pragma GCC unroll 32
        for (int r = 0; r < rows; ++r)
            result[size_t(r)] = sum[size_t(r / 2)][r % 2];
#pragma GCC unroll 16
        for (int q = 0; q < Ports; ++q)
            p[size_t(q)] = result[size_t(N + q)];
    }

    // Ends the step with this sample's currents: the state advances; returns the output.
    [[gnu::always_inline]] double complete(const std::array<double, Currents>& i)
    {
        double y = result[rows - 1];
#pragma GCC unroll 16
        for (int j = 0; j < Currents; ++j)
        {
            y += currentOutput[size_t(j)] * i[size_t(j)];
            terms[size_t(N + 2 * moving + j)] = i[size_t(j)];
        }
#pragma GCC unroll 16
        for (int r = 0; r < N; ++r)
            terms[size_t(r)] = result[size_t(r)];
        terms[size_t(N + moving)] = terms[size_t(N)];
        terms[size_t(N + moving + 1)] = terms[size_t(N + 1)];
        return y;
    }

    // Whether the state and the output are numbers.
    bool finite(double y) const
    {
        double check = y;
        for (int r = 0; r < N; ++r)
            check += terms[size_t(r)];
        return std::isfinite(check);
    }

    double current(int j) const
    {
        return terms[size_t(N + 2 * moving + j)];
    }
    // The port matrix of v = p + K i (Ports rows of Currents).
    const std::array<double, Ports * Currents>& portMatrix() const
    {
        return k;
    }

private:
    // sum += the weights of used column a times its term.
    [[gnu::always_inline]] void add(std::array<Lanes, pairs>& sum, int a) const
    {
        const double t = terms[size_t(columnOf[size_t(a)])];
        const Lanes tt = {t, t};
#pragma GCC unroll 16
        for (int k = 0; k < pairs; ++k)
            sum[size_t(k)] += weights[size_t(a)][size_t(k)] * tt;
    }

    std::array<std::array<Lanes, pairs>, columns> weights{};
    static constexpr int firstCurrent = N + 2 * moving;
    std::array<Lanes, pairs> constant{};
    std::array<int, columns> columnOf{};
    int active = 0; // the columns used
    int dense = 0;  // of which those of the state and the inputs
    std::array<double, columns> terms{};
    std::array<double, rows> result{};
    std::array<double, Currents> currentOutput{};
    std::array<double, N * Currents> cd{};
    std::array<double, Ports * Currents> k{};
};

} // namespace QN::ZRB::FX::VN3
