#pragma once

#include "dsp/blocks/filters/CoordinateCircuitStep.h"
#include "dsp/blocks/filters/StateSpaceMatrix.h"

#include <array>

namespace QN::ZRB::TK
{

// CarriedCircuitStep of a CircuitModel whose port voltages are read off its carried state, so that they
// take no lanes of their own: the free state is carried in coordinates s = W z whose first Ports rows are
// the ports' rows over the state (D), the next the output's (Co), and the rest unit rows that complete W.
// The open port voltages are then p = s[0, Ports) + E u. For a step whose port lanes would take a vector
// of their own: its states and the output alone fill one vector less.
template <int N, int Inputs, int Currents, int Ports, unsigned Fixed, uint64_t Empty = 0>
class PortStateCircuitStep : public CoordinateCircuitStep<N, Inputs, Currents, Ports, Fixed, false, 0, Empty>
{
    using Base = CoordinateCircuitStep<N, Inputs, Currents, Ports, Fixed, false, 0, Empty>;
    using Carried = CarriedCircuitStep<N, Inputs, Currents, 0, Fixed, false, Empty>;
    static_assert(Ports + 1 <= N, "the ports and the output are rows over the state");

public:
    using typename Base::Model;
    using typename Base::MovingInputs;
    using typename Base::Rows;
    using typename Base::Square;

    // The weights from the model's discrete blocks, the fixed inputs at their entries of `fixedInputs`;
    // false, keeping the last weights, where D and Co are not independent rows. The coordinates are found
    // again only where D or Co changed.
    bool build(const Model& m, const std::array<double, Inputs>& fixedInputs)
    {
        if (!takesRowsOf(m) && !findCoordinates(m)) return false;
        Carried::build(Base::blocksIn(m, Base::fromCoordinates, Base::toCoordinates), fixedInputs);
        for (int q = 0; q < Ports; ++q)
        {
            portConstant[size_t(q)] = 0.0;
            for (int k = 0, a = 0; k < Inputs; ++k)
                if ((Fixed >> k & 1u) != 0)
                    portConstant[size_t(q)] += m.E[q * Inputs + k] * fixedInputs[size_t(k)];
                else
                    portInput[size_t(q)][size_t(a++)] = m.E[q * Inputs + k];
        }
        return true;
    }

    // The open port voltages of a step from its rows and its moving inputs u.
    [[gnu::always_inline]] std::array<double, Ports> ports(const Rows& r, const MovingInputs& u) const
    {
        std::array<double, Ports> p;
#pragma GCC unroll 8
        for (int q = 0; q < Ports; ++q)
        {
            double direct = portConstant[size_t(q)];
#pragma GCC unroll 8
            for (size_t a = 0; a < u.size(); ++a)
                direct += portInput[size_t(q)][a] * u[a];
            p[size_t(q)] = r[size_t(q / Carried::width)][q % Carried::width] + direct;
        }
        return p;
    }

    // A whole sample's rows at moving inputs u into the carry, as CarriedCircuitStep::advance; returns the
    // open port voltages.
    [[gnu::always_inline]] std::array<double, Ports> advance(typename Base::Carry& c,
                                                             const MovingInputs& u) const
    {
        return advance(c, u, c.i);
    }
    // The same with the last sample's currents given apart from the carry's.
    [[gnu::always_inline]] std::array<double, Ports> advance(typename Base::Carry& c, const MovingInputs& u,
                                                             const typename Carried::CurrentValues& i) const
    {
        Carried::advance(c, u, i);
        return ports(c.rows, u);
    }

private:
    // Row q of the coordinates: the ports' rows of D, then Co.
    static double portRow(const Model& m, int q, int c)
    {
        return q < Ports ? m.D[q * N + c] : m.Co[c];
    }

    // Whether the coordinates in use were found for the model's D and Co.
    bool takesRowsOf(const Model& m) const
    {
        if (!found) return false;
        for (int q = 0; q <= Ports; ++q)
            for (int c = 0; c < N; ++c)
                if (Base::toCoordinates[size_t(q)][size_t(c)] != portRow(m, q, c)) return false;
        return true;
    }

    // The coordinates for the model's D and Co, the unit rows taken in order where they add to the span;
    // false, leaving the last ones, where D and Co are not independent.
    bool findCoordinates(const Model& m)
    {
        Square w{}, basis{}; // the rows taken, and the same made orthogonal
        int rank = 0;
        const auto add = [&](const std::array<double, N>& row)
        {
            if (rank < N && orthogonalPart(basis, rank, row, basis[size_t(rank)])) w[size_t(rank++)] = row;
            return rank;
        };
        for (int q = 0; q <= Ports; ++q)
        {
            std::array<double, N> row;
            for (int c = 0; c < N; ++c)
                row[size_t(c)] = portRow(m, q, c);
            if (add(row) != q + 1) return false;
        }
        for (int k = 0; k < N && rank < N; ++k)
        {
            std::array<double, N> unit{};
            unit[size_t(k)] = 1.0;
            add(unit);
        }
        std::array<double, N * N> flat;
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c)
                flat[size_t(r * N + c)] = w[r][c];
        if (rank < N || !invertMatrix<N, N>(flat.data())) return false;
        Square v;
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c)
                v[r][c] = flat[size_t(r * N + c)];
        Base::setCoordinates(v, w);
        found = true;
        return true;
    }

    // What is left of row past the span of the first `rank` (orthogonal) rows of basis, into left; whether
    // it is a part of the row's length beyond rounding, so that the row is independent of them.
    static bool orthogonalPart(const Square& basis, int rank, const std::array<double, N>& row,
                               std::array<double, N>& left)
    {
        left = row;
        for (int k = 0; k < rank; ++k)
        {
            const auto& b = basis[size_t(k)];
            double along = 0.0, length = 0.0;
            for (int c = 0; c < N; ++c)
            {
                along += left[size_t(c)] * b[size_t(c)];
                length += b[size_t(c)] * b[size_t(c)];
            }
            for (int c = 0; c < N; ++c)
                left[size_t(c)] -= along / length * b[size_t(c)];
        }
        double leftSquare = 0.0, rowSquare = 0.0;
        for (int c = 0; c < N; ++c)
        {
            leftSquare += left[size_t(c)] * left[size_t(c)];
            rowSquare += row[size_t(c)] * row[size_t(c)];
        }
        return leftSquare > 1e-12 * rowSquare;
    }

    std::array<std::array<double, Carried::moving>, Ports> portInput{};
    std::array<double, Ports> portConstant{};
    bool found = false; // whether coordinates were found
};

} // namespace QN::ZRB::TK
