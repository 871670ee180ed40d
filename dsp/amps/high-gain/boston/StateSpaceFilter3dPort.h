#pragma once

#include <array>
#include <cstdint>

namespace QN::ZRB::TK
{
struct BreakpointTable;
}

namespace QN::ZRB::FX::VN3
{

// A three-state double-precision circuit with one input u and one nonlinear port (current p):
//   dx/dt = A x + B u + E p,  port voltage v = Cp.x + Dp u + F p,  output y = Co.x + Do u + Eo p.
// discretize(fs), with K = 2 fs and M = (K I - A)^-1 (inverted with full pivoting): Ad = M (K I + A),
// Bd = M B, Ed = M E and the port coefficient R = Cp.Ed + F. Each step the port's element, a table from
// the open-circuit port voltage to its current with R folded in, is solved by one lookup.
struct StateSpaceFilter3dPort
{
    using Vector = std::array<double, 3>;

    std::array<Vector, 3> A{}, Ad{};
    Vector B{}, E{}, Cp{}, Co{};
    double Dp = 0.0, F = 0.0, Do = 0.0, Eo = 0.0;
    Vector Bd{}, Ed{};
    double R = 0.0;
    // The port voltage read from the part of the state that the last port current did not move, plus
    // that current times its weight: Cp Ad, Cp Bd, and Cp Ad Ed + Cp Ed on the last current. A step then
    // waits on the last current through one product only.
    Vector portAd{};
    double portBd = 0.0, portLast = 0.0;

    Vector x{};
    double uPrev = 0.0, pPrev = 0.0;
    double portBase = 0.0; // Cp Ad (x - Ed pPrev)
    int32_t cell = 0; // the element's cell at the last step, where the next lookup starts

    // False (the discrete blocks kept) when K I - A is singular.
    bool discretize(double fs);
    void clearState();
    // portBase from the state as it stands (after a redesign or a change of state).
    void rebase();
    // Each sample of the block, a drive u, becomes the output of one step (the state held in registers
    // through the block).
    void process(float* samples, int n, const TK::BreakpointTable& element);
};

} // namespace QN::ZRB::FX::VN3
