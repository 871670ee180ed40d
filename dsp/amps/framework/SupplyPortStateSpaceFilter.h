#pragma once

#include <array>

namespace QN::ZRB::FX::VN3
{

// The supply network of a tube power stage: a linear circuit of N states with
// three inputs (supply voltage and the two tube currents) and one nonlinear
// port (the supply diode), stepped per sample by its owner. Single precision,
// every row padded to 4 floats.
//
// Continuous: A (N x N), B (N x 3), the port column P, the port read-out rows
// Cp (from the states) and Dp (from the inputs) and the port's direct term K0.
// Discrete (trapezoidal rule at rate r, M = (2r I - A)^-1): Ad = M (2r I + A),
// Bd = M B, W = M P, K = Cp W + K0.
template <int N>
struct SupplyPortStateSpaceFilter
{
    static_assert(N >= 1 && N <= 4);
    static constexpr int states = N;
    using Row = std::array<float, 4>;

    std::array<Row, N> A{}, B{};
    Row P{}, Cp{}, Dp{};
    float K0 = 0.0f;

    std::array<Row, N> Ad{}, Bd{};
    Row W{};
    float K = 0.0f;
    // The port's read-out of a step taken straight from the states and inputs: Cp Ad, Cp Bd, Cp W.
    Row portAd{}, portBd{};
    float portW = 0.0f;

    Row X{};          // state
    Row previousU{};  // the input vector of the previous sample
    float portCurrent = 0.0f;
    bool ready = false;

    // Zeroes every block and sets the ready flag.
    void allocate();
    void release() { ready = false; }

    // Zeroes the continuous blocks before the owner writes a circuit.
    void clearContinuous();

    // Computes the discrete blocks. When 2r I - A is singular the previous
    // discrete blocks stay and false is returned.
    bool discretize(float rate);

    // Computes portAd, portBd and portW from the discrete blocks.
    void findPortReadOut();

    // Gauss-Jordan inversion with full pivoting of an N x N matrix in place.
    static bool invertMatrix(std::array<Row, N>& m);
};

extern template struct SupplyPortStateSpaceFilter<2>;
extern template struct SupplyPortStateSpaceFilter<3>;
extern template struct SupplyPortStateSpaceFilter<4>;

// The names the power stages use for their supply records.
using StateSpaceFilter2f = SupplyPortStateSpaceFilter<2>;
using StateSpaceFilter3f = SupplyPortStateSpaceFilter<3>;
using StateSpaceFilter4f = SupplyPortStateSpaceFilter<4>;

} // namespace QN::ZRB::FX::VN3
