#pragma once

#include "dsp/blocks/filters/CarriedCircuitStep.h"

#include <array>

namespace QN::ZRB::TK
{

// CarriedCircuitStep of a CircuitModel (N states, Inputs inputs, Currents currents, Ports ports) carried in
// other state coordinates s = W z, with V = W^-1: the blocks become W Ad V, W Bd, W Cd, D V and Co V, the
// rest as they are. CarriedPorts is the number of port rows the carried step keeps lanes for (Ports, or 0
// for an owner that reads the ports off the coordinates). The owner picks the coordinates and builds.
template <int N, int Inputs, int Currents, int Ports, unsigned Fixed, bool DiagonalState = false,
          int CarriedPorts = Ports, uint64_t Empty = 0>
class CoordinateCircuitStep
    : public CarriedCircuitStep<N, Inputs, Currents, CarriedPorts, Fixed, DiagonalState, Empty>
{
    using Base = CarriedCircuitStep<N, Inputs, Currents, CarriedPorts, Fixed, DiagonalState, Empty>;

public:
    using typename Base::Carry;
    using Model = CircuitModel<N, Inputs, Currents, Ports>;
    using Square = std::array<std::array<double, N>, N>;

    // The model's state as a carry, its free state in the coordinates; and back.
    Carry carry(const Model& m) const
    {
        Carry c = Base::carry(m);
        setStates(c, apply(toCoordinates, states(c)));
        return c;
    }
    void keep(const Carry& c, Model& m) const
    {
        Carry z = c;
        setStates(z, apply(fromCoordinates, states(c)));
        Base::keep(z, m);
    }

protected:
    struct Blocks
    {
        double Ad[N * N], Bd[N * Inputs], Cd[N * Currents], D[Ports * N], E[Ports * Inputs], Co[N],
            Do[Inputs], Fo[Currents];
    };

    // The coordinates s = w z, v = w^-1, that carry and keep map the state through.
    void setCoordinates(const Square& v, const Square& w)
    {
        fromCoordinates = v;
        toCoordinates = w;
    }

    // The model's blocks in the coordinates s = w z, v = w^-1.
    static Blocks blocksIn(const Model& m, const Square& v, const Square& w)
    {
        Square adV{};
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c)
                for (int k = 0; k < N; ++k)
                    adV[r][c] += m.Ad[r * N + k] * v[k][c];
        Blocks b{};
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c)
            {
                for (int k = 0; k < N; ++k)
                    b.Ad[r * N + c] += w[r][k] * adV[k][c];
                for (int k = 0; k < Inputs; ++k)
                    b.Bd[r * Inputs + k] += w[r][c] * m.Bd[c * Inputs + k];
                for (int j = 0; j < Currents; ++j)
                    b.Cd[r * Currents + j] += w[r][c] * m.Cd[c * Currents + j];
                for (int q = 0; q < Ports; ++q)
                    b.D[q * N + r] += m.D[q * N + c] * v[c][r];
                b.Co[r] += m.Co[c] * v[c][r];
            }
        for (int k = 0; k < Ports * Inputs; ++k)
            b.E[k] = m.E[k];
        for (int k = 0; k < Inputs; ++k)
            b.Do[k] = m.Do[k];
        for (int j = 0; j < Currents; ++j)
            b.Fo[j] = m.Fo[j];
        return b;
    }

    static Square identity()
    {
        Square a{};
        for (int r = 0; r < N; ++r)
            a[r][r] = 1.0;
        return a;
    }

    Square toCoordinates = identity(), fromCoordinates = identity();

private:
    static constexpr int width = Base::width;

    static std::array<double, N> states(const Carry& c)
    {
        std::array<double, N> s;
        for (int r = 0; r < N; ++r)
            s[size_t(r)] = c.rows[size_t((CarriedPorts + r) / width)][(CarriedPorts + r) % width];
        return s;
    }
    static void setStates(Carry& c, const std::array<double, N>& s)
    {
        for (int r = 0; r < N; ++r)
            c.rows[size_t((CarriedPorts + r) / width)][(CarriedPorts + r) % width] = s[size_t(r)];
    }
    static std::array<double, N> apply(const Square& a, const std::array<double, N>& x)
    {
        std::array<double, N> y{};
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c)
                y[size_t(r)] += a[r][c] * x[size_t(c)];
        return y;
    }
};

} // namespace QN::ZRB::TK
