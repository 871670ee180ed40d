#pragma once

#include "dsp/blocks/filters/StateSpaceBlocks.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace QN::ZRB::TK
{

// Current j's weight in the output of a discretised circuit (Co, Cd and Fo blocks, n states, `currents`
// element currents) once its states are read from their free part: (Co Cd + Fo)_j.
template <typename Model> double currentOutputWeight(const Model& m, int n, int currents, int j)
{
    double sum = m.Fo[j];
    for (int r = 0; r < n; ++r)
        sum = multiplyAdd(m.Co[r], m.Cd[r * currents + j], sum);
    return sum;
}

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
        fillStepRows();
        return true;
    }

    // The terms a step weighs: the state, the input sums and the previous currents.
    static constexpr int terms = N + Inputs + Currents;

    // The discrete step's weights and the state, copied out of the model for a run of samples: in a local
    // record the compiler keeps them in registers, as the stores of the state cannot alias the weights.
    // Per sample: predict, solve v = p + K i for the currents (into `i`), complete. The record steps the
    // free state z (the state before the currents' share Cd i is added, x = z + Cd i), so that the
    // previous currents reach the next prediction through one weight each rather than through the
    // state: z' = Ad z + Bd (u + uPrev) + (Ad Cd + Cd) i and p = D z' + E u. The inputs flagged in Fixed
    // (bit m for input m: a supply or a bias) hold one value for the whole run, so their terms are
    // summed once, when the record is made, into one constant per row. Sums are taken pairwise, with the
    // currents' terms added last. A port voltage that is one state takes that state's prediction as it
    // is, so that the loop from the currents to the next port voltage of a one-element circuit is as
    // short as it can be; the others are D z' + E u.
    template <unsigned Fixed> struct Stepper
    {
        static constexpr int moving = []
        {
            int count = 0;
            for (int m = 0; m < Inputs; ++m)
                count += (Fixed >> m & 1u) == 0 ? 1 : 0;
            return count;
        }();
        // The moving inputs' indices, in order.
        static constexpr std::array<int, moving> movingInputs = []
        {
            std::array<int, moving> list{};
            for (int m = 0, at = 0; m < Inputs; ++m)
                if ((Fixed >> m & 1u) == 0) list[size_t(at++)] = m;
            return list;
        }();
        static_assert(moving >= 1, "at least one input moves");
        // A row's terms: the state, the moving inputs' sums and the fixed inputs' constant.
        static constexpr int rowTerms = N + moving + 1;

        std::array<double, N * terms> stepRows;
        std::array<double, Ports * N> d;
        std::array<double, N> fixedState;     // the fixed inputs' share of z'
        std::array<double, Ports> fixedPorts; // the fixed inputs' share of E u
        std::array<int, Ports> portState;     // the state a port voltage is, when it is one (else -1)
        std::array<double, Ports * Inputs> e;
        std::array<double, Currents * N> cdT;
        std::array<double, N> co;
        std::array<double, Inputs> dO;
        double fixedOutput = 0.0;                   // the fixed inputs' share of the output
        std::array<double, Currents> currentOutput; // Co Cd + Fo
        std::array<double, Ports * Currents> k;
        std::array<double, N> z; // the free state
        std::array<double, Inputs> uPrev;
        std::array<double, Currents> i;
        std::array<double, Ports> portValues;
        bool stepped = false;

        // The new free state z' from the previous one and the previous sample's currents; p = D z' + E u.
        [[gnu::always_inline]] void predict(const std::array<double, Inputs>& u, std::array<double, N>& next,
                                            std::array<double, Ports>& p) const
        {
            std::array<double, N + moving> t;
            std::copy(z.begin(), z.end(), t.begin());
#pragma GCC unroll 16
            for (int m = 0; m < moving; ++m)
                t[N + m] = u[movingInputs[m]] + uPrev[movingInputs[m]];
#pragma GCC unroll 16
            for (int r = 0; r < N; ++r)
                next[r] = dot(stepRows.data() + r * terms, t, fixedState[r], i);
#pragma GCC unroll 16
            for (int q = 0; q < Ports; ++q)
            {
                if (portState[q] >= 0)
                {
                    p[q] = next[portState[q]];
                    continue;
                }
                std::array<double, N> fromState;
#pragma GCC unroll 16
                for (int r = 0; r < N; ++r)
                    fromState[r] = d[q * N + r] * next[r];
                std::array<double, moving + 1> direct;
#pragma GCC unroll 16
                for (int m = 0; m < moving; ++m)
                    direct[m] = e[q * Inputs + movingInputs[m]] * u[movingInputs[m]];
                direct[moving] = fixedPorts[q];
                p[q] = pairwiseSum<N>(fromState.data()) + pairwiseSum<moving + 1>(direct.data());
            }
        }

        // Ends the step once `i` holds the new currents: z = next, uPrev = u; returns the output
        // Co x + Do u + Fo i = Co z + Do u + (Co Cd + Fo) i.
        [[gnu::always_inline]] double complete(const std::array<double, N>& next,
                                               const std::array<double, Inputs>& u)
        {
            z = next;
            stepped = true;
            std::array<double, N + moving + 1> products;
#pragma GCC unroll 16
            for (int r = 0; r < N; ++r)
                products[r] = co[r] * z[r];
#pragma GCC unroll 16
            for (int m = 0; m < moving; ++m)
            {
                products[N + m] = dO[movingInputs[m]] * u[movingInputs[m]];
                uPrev[movingInputs[m]] = u[movingInputs[m]];
            }
            products[N + moving] = fixedOutput;
            std::array<double, Currents> fromCurrents;
#pragma GCC unroll 16
            for (int j = 0; j < Currents; ++j)
                fromCurrents[j] = currentOutput[j] * i[j];
            return pairwiseSum<N + moving + 1>(products.data()) + pairwiseSum<Currents>(fromCurrents.data());
        }

        // One whole step of a circuit with one element: currentAt(p) returns the current that solves
        // v = p + K i(v) for the predicted port voltage p (a table sheared by K); the port voltage is
        // kept in portValues.
        template <typename CurrentAt>
        [[gnu::always_inline]] double step(const std::array<double, Inputs>& u,
                                           CurrentAt currentAt) requires(Currents == 1 && Ports == 1)
        {
            std::array<double, N> next;
            std::array<double, 1> p;
            predict(u, next, p);
            i[0] = currentAt(p[0]);
            portValues[0] = p[0] + k[0] * i[0];
            return complete(next, u);
        }

    private:
        // row · (t, currents) plus a constant: the state, moving-input and constant terms summed
        // pairwise, the currents' terms added last.
        [[gnu::always_inline]] static double dot(const double* row, const std::array<double, N + moving>& t,
                                                 double constant,
                                                 const std::array<double, Currents>& currents)
        {
            std::array<double, rowTerms> products;
#pragma GCC unroll 16
            for (int j = 0; j < N; ++j)
                products[j] = row[j] * t[j];
#pragma GCC unroll 16
            for (int m = 0; m < moving; ++m)
                products[N + m] = row[N + movingInputs[m]] * t[N + m];
            products[N + moving] = constant;
            std::array<double, Currents> fromCurrents;
#pragma GCC unroll 16
            for (int j = 0; j < Currents; ++j)
                fromCurrents[j] = row[N + Inputs + j] * currents[j];
            return pairwiseSum<rowTerms>(products.data()) + pairwiseSum<Currents>(fromCurrents.data());
        }
    };

    // The weights and the state for a run of steps; keep() stores the state back. The inputs flagged in
    // Fixed take their values from `fixedInputs` for the whole run (the other entries are not read).
    template <unsigned Fixed = 0>
    Stepper<Fixed> stepper(const std::array<double, Inputs>& fixedInputs = {}) const
    {
        Stepper<Fixed> s;
        std::copy_n(stepRows, N * terms, s.stepRows.begin());
        std::copy_n(D, Ports * N, s.d.begin());
        std::copy_n(E, Ports * Inputs, s.e.begin());
        std::copy_n(CdT, Currents * N, s.cdT.begin());
        std::copy_n(Co, N, s.co.begin());
        std::copy_n(Do, Inputs, s.dO.begin());
        std::copy_n(K, Ports * Currents, s.k.begin());
        std::copy_n(uPrev, Inputs, s.uPrev.begin());
        std::copy_n(i, Currents, s.i.begin());
        std::copy_n(portValues, Ports, s.portValues.begin());
        s.fixedState.fill(0.0);
        s.fixedPorts.fill(0.0);
        for (int q = 0; q < Ports; ++q)
            s.portState[q] = stateOfPort(q);
        for (int m = 0; m < Inputs; ++m)
        {
            if ((Fixed >> m & 1u) == 0) continue;
            const double value = fixedInputs[size_t(m)];
            s.uPrev[m] = value;
            for (int r = 0; r < N; ++r)
                s.fixedState[r] += stepRows[r * terms + N + m] * (value + value);
            for (int q = 0; q < Ports; ++q)
                s.fixedPorts[q] += E[q * Inputs + m] * value;
            s.fixedOutput += Do[m] * value;
        }
        for (int j = 0; j < Currents; ++j)
            s.currentOutput[j] = currentOutputWeight(*this, N, Currents, j);
        for (int r = 0; r < N; ++r)
            s.z[r] = freeState(r);
        return s;
    }

    // The state of the run back into the model; a run of no steps leaves the model as it was.
    template <unsigned Fixed> void keep(const Stepper<Fixed>& s)
    {
        if (!s.stepped) return;
        for (int r = 0; r < N; ++r)
        {
            double sum = s.z[r];
#pragma GCC unroll 16
            for (int j = 0; j < Currents; ++j)
                sum = multiplyAdd(s.cdT[j * N + r], s.i[j], sum);
            x[r] = sum;
        }
        std::copy(s.uPrev.begin(), s.uPrev.end(), uPrev);
        std::copy(s.i.begin(), s.i.end(), i);
        std::copy(s.portValues.begin(), s.portValues.end(), portValues);
    }

    // Runs step(u, currentAt) of a one-element circuit over n samples in place, the input vector of
    // each sample made by inputsOf(sample); the inputs flagged in Fixed hold their fixedInputs values.
    template <unsigned Fixed = 0, typename InputsOf, typename CurrentAt>
    void run(float* samples, int n, InputsOf inputsOf, CurrentAt currentAt,
             const std::array<double, Inputs>& fixedInputs = {}) requires(Currents == 1 && Ports == 1)
    {
        Stepper<Fixed> s = stepper<Fixed>(fixedInputs);
        for (int t = 0; t < n; ++t)
            samples[t] = float(s.step(inputsOf(samples[t]), currentAt));
        keep(s);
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

    // Takes the operating point of a circuit of the same shape (its state, previous inputs, currents and
    // port values), keeping this circuit's design: the same circuit plays on under another design.
    void takePointOf(const CircuitModel& from)
    {
        std::copy_n(from.x, N, x);
        std::copy_n(from.uPrev, Inputs, uPrev);
        std::copy_n(from.i, Currents, i);
        std::copy_n(from.portValues, Ports, portValues);
    }

    // State r less the currents' share of it: z_r = x_r - (Cd i)_r.
    double freeState(int r) const
    {
        double sum = x[r];
        for (int j = 0; j < Currents; ++j)
            sum -= Cd[r * Currents + j] * i[j];
        return sum;
    }

    bool stateIsFinite() const
    {
        return allFinite(x, N) && allFinite(i, Currents) && allFinite(portValues, Ports);
    }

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

    template <int Count> static double pairwiseSum(const double* t)
    {
        if constexpr (Count == 1)
            return t[0];
        else
            return pairwiseSum<Count / 2>(t) + pairwiseSum<Count - Count / 2>(t + Count / 2);
    }

    // The state r when port q's voltage is x_r alone (D's row the unit vector of r, E's row zero), so that
    // its prediction is z'_r, computed once; else -1.
    int stateOfPort(int q) const
    {
        int state = -1;
        for (int r = 0; r < N; ++r)
        {
            const double w = D[q * N + r];
            if (w == 1.0 && state < 0)
                state = r;
            else if (w != 0.0)
                return -1;
        }
        for (int m = 0; m < Inputs; ++m)
            if (E[q * Inputs + m] != 0.0) return -1;
        return state;
    }

    // Rows of (Ad | Bd | Ad Cd + Cd), the weights of the free state's terms in z'.
    void fillStepRows()
    {
        std::array<double, N * Currents> adCd{};
        multiply<N, N, Currents>(Ad, Cd, adCd.data());
        for (int r = 0; r < N; ++r)
        {
            double* row = stepRows + r * terms;
            std::copy_n(Ad + r * N, N, row);
            std::copy_n(Bd + r * Inputs, Inputs, row + N);
            for (int j = 0; j < Currents; ++j)
                row[N + Inputs + j] = adCd[r * Currents + j] + Cd[r * Currents + j];
        }
    }

    // out (Rows × Cols) = left (Rows × Inner) · right (Inner × Cols).
    template <int Rows, int Inner, int Cols>
    static void multiply(const double* left, const double* right, double* out)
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
        fn(stepRows, N * terms);
        for (double** block : {&i, &Fo})
            fn(*block, Currents);
    }

    double* scaledIdentity = nullptr;
    double* inverse = nullptr;
    double* sum = nullptr;
    double* stepRows = nullptr;
};

} // namespace QN::ZRB::TK
