#pragma once

#include "dsp/blocks/filters/StateSpaceBlocks.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace QN::ZRB::TK
{

// A nonlinear circuit of N states, Inputs inputs, Currents element currents and Ports port voltages in double
// precision, discretised by the trapezoidal rule and stepped one sample at a time:
//   dx/dt = A x + B u + C i,   v = D x + E u + F i,   y = Co x + Do u + Fo i,
// where the owner solves the elements' currents i = f(v) each sample. Every block is row-major without
// padding. The owner writes the continuous blocks, calls discretize, and per sample calls predict, solves
// v = p + K i for i (writing the result into `i`), then complete.
template <int N, int Inputs, int Currents, int Ports>
class CircuitModel : public StateSpaceBlocks<CircuitModel<N, Inputs, Currents, Ports>>
{
    static_assert(N >= 1 && Inputs >= 1 && Currents >= 1 && Ports >= 1);

public:
    static constexpr int order = N;
    static constexpr int inputs = Inputs;
    static constexpr int currents = Currents;
    static constexpr int ports = Ports;

    ~CircuitModel() { this->release(); }

    // Every block zero-filled, ready set.
    void allocate() { this->allocateBlocks(); }

    double& a(int row, int col) { return A[row * N + col]; }
    double& b(int row, int input) { return B[row * Inputs + input]; }
    double& c(int row, int current) { return C[row * Currents + current]; }
    double& d(int port, int col) { return D[port * N + col]; }
    double& e(int port, int input) { return E[port * Inputs + input]; }
    double& f(int port, int current) { return F[port * Currents + current]; }
    double k(int port, int current) const { return K[port * Currents + current]; }

    // Zeroes the continuous blocks before the owner writes a new system.
    void clearSystem()
    {
        std::fill(A, A + N * N, 0.0);
        std::fill(B, B + N * Inputs, 0.0);
        std::fill(C, C + N * Currents, 0.0);
        std::fill(D, D + Ports * N, 0.0);
        std::fill(E, E + Ports * Inputs, 0.0);
        std::fill(F, F + Ports * Currents, 0.0);
        std::fill(Co, Co + N, 0.0);
        std::fill(Do, Do + Inputs, 0.0);
        std::fill(Fo, Fo + Currents, 0.0);
    }

    // The trapezoidal rule at rate r: G = (2r I - A)^-1, Cd = G C, Ad = G (2r I + A), Bd = G B and
    // K = D Cd + F. When 2r I - A is singular or any result is not finite, the previous discrete
    // matrices stay and false is returned.
    bool discretize(double rate)
    {
        const bool inverted = trapezoidalInverse<N, N>(A, 2.0 * rate, scaledIdentity, inverse, sum);
        std::array<double, N * N> ad{};
        std::array<double, N * Inputs> bd{};
        std::array<double, N * Currents> cd{};
        std::array<double, Ports * Currents> kd{};
        multiplyMatrices<N, N>(inverse, sum, ad.data());
        multiply<N, N, Inputs>(inverse, B, bd.data());
        multiply<N, N, Currents>(inverse, C, cd.data());
        multiply<Ports, N, Currents>(D, cd.data(), kd.data());
        for (int j = 0; j < Ports * Currents; ++j)
            kd[j] += F[j];
        if (!inverted || !allFinite(ad.data(), N * N) || !allFinite(bd.data(), N * Inputs) ||
            !allFinite(cd.data(), N * Currents) || !allFinite(kd.data(), Ports * Currents))
            return false;
        std::copy(ad.begin(), ad.end(), Ad);
        std::copy(bd.begin(), bd.end(), Bd);
        std::copy(cd.begin(), cd.end(), Cd);
        std::copy(kd.begin(), kd.end(), K);
        for (int r = 0; r < N; ++r)
            for (int j = 0; j < Currents; ++j)
                CdT[j * N + r] = cd[r * Currents + j];
        return true;
    }

    // The prediction of one step for the input vector u: z = Ad x + Bd (u + uPrev) + Cd i with the
    // previous sample's currents, and the predicted port voltages p = D z + E u.
    void predict(const std::array<double, Inputs>& u, std::array<double, N>& z, std::array<double, Ports>& p) const
    {
        std::array<double, Inputs> uSum;
        for (int m = 0; m < Inputs; ++m)
            uSum[m] = u[m] + uPrev[m];
        for (int r = 0; r < N; ++r)
        {
            double s = 0.0;
            for (int j = 0; j < N; ++j)
                s = multiplyAdd(Ad[r * N + j], x[j], s);
            for (int m = 0; m < Inputs; ++m)
                s = multiplyAdd(Bd[r * Inputs + m], uSum[m], s);
            for (int j = 0; j < Currents; ++j)
                s = multiplyAdd(Cd[r * Currents + j], i[j], s);
            z[r] = s;
        }
        for (int q = 0; q < Ports; ++q)
        {
            double s = 0.0;
            for (int j = 0; j < N; ++j)
                s = multiplyAdd(D[q * N + j], z[j], s);
            for (int m = 0; m < Inputs; ++m)
                s = multiplyAdd(E[q * Inputs + m], u[m], s);
            p[q] = s;
        }
    }

    // Ends the step once `i` holds the new currents: x = z + Cd i, uPrev = u; returns the output
    // Co x + Do u + Fo i.
    double complete(const std::array<double, N>& z, const std::array<double, Inputs>& u)
    {
        for (int r = 0; r < N; ++r)
            x[r] = z[r];
        for (int j = 0; j < Currents; ++j)
            for (int r = 0; r < N; ++r)
                x[r] = multiplyAdd(CdT[j * N + r], i[j], x[r]);
        double y = 0.0;
        for (int r = 0; r < N; ++r)
            y = multiplyAdd(Co[r], x[r], y);
        for (int m = 0; m < Inputs; ++m)
        {
            y = multiplyAdd(Do[m], u[m], y);
            uPrev[m] = u[m];
        }
        for (int j = 0; j < Currents; ++j)
            y = multiplyAdd(Fo[j], i[j], y);
        return y;
    }

    // One whole step of a circuit with one element: currentAt(p) returns the current that solves
    // v = p + K i(v) for the predicted port voltage p (a table sheared by K); the port voltage is kept in
    // portValues.
    template <typename CurrentAt>
    double step(const std::array<double, Inputs>& u, CurrentAt currentAt) requires(Currents == 1 && Ports == 1)
    {
        std::array<double, N> z;
        std::array<double, 1> p;
        predict(u, z, p);
        i[0] = currentAt(p[0]);
        portValues[0] = p[0] + K[0] * i[0];
        return complete(z, u);
    }

    // Loads an operating point: the state, the previous inputs, the currents and the port values
    // (lists shorter than a block leave the rest zero).
    void load(std::initializer_list<double> state, std::initializer_list<double> inputs,
              std::initializer_list<double> elementCurrents, std::initializer_list<double> portVoltages = {})
    {
        fillFrom(x, N, state);
        fillFrom(uPrev, Inputs, inputs);
        fillFrom(i, Currents, elementCurrents);
        fillFrom(portValues, Ports, portVoltages);
    }

    bool stateIsFinite() const { return allFinite(x, N) && allFinite(i, Currents) && allFinite(portValues, Ports); }

    double* A = nullptr;
    double* B = nullptr;
    double* C = nullptr;
    double* D = nullptr;
    double* E = nullptr;
    double* F = nullptr;
    double* Cd = nullptr;
    double* CdT = nullptr;
    double* Ad = nullptr;
    double* Bd = nullptr;
    double* K = nullptr;
    double* x = nullptr;
    double* uPrev = nullptr;
    double* portValues = nullptr;
    double* i = nullptr;
    double* Co = nullptr;
    double* Do = nullptr;
    double* Fo = nullptr;

private:
    friend class StateSpaceBlocks<CircuitModel<N, Inputs, Currents, Ports>>;

    // out (Rows × Cols) = left (Rows × Inner) · right (Inner × Cols).
    template <int Rows, int Inner, int Cols> static void multiply(const double* left, const double* right, double* out)
    {
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
            {
                double s = 0.0;
                for (int j = 0; j < Inner; ++j)
                    s = multiplyAdd(left[r * Inner + j], right[j * Cols + c], s);
                out[r * Cols + c] = s;
            }
    }

    static void fillFrom(double* block, int size, std::initializer_list<double> values)
    {
        std::fill(block, block + size, 0.0);
        std::copy_n(values.begin(), std::min<int>(size, int(values.size())), block);
    }

    template <typename Fn> void forEachBlock(Fn fn)
    {
        for (double** block : {&A, &Ad, &scaledIdentity, &inverse, &sum})
            fn(*block, N * N);
        for (double** block : {&B, &Bd})
            fn(*block, N * Inputs);
        for (double** block : {&C, &Cd, &CdT})
            fn(*block, N * Currents);
        fn(D, Ports * N);
        fn(E, Ports * Inputs);
        for (double** block : {&F, &K})
            fn(*block, Ports * Currents);
        for (double** block : {&x, &Co})
            fn(*block, N);
        for (double** block : {&uPrev, &Do})
            fn(*block, Inputs);
        fn(portValues, Ports);
        for (double** block : {&i, &Fo})
            fn(*block, Currents);
    }

    double* scaledIdentity = nullptr;
    double* inverse = nullptr;
    double* sum = nullptr;
};

} // namespace QN::ZRB::TK
