#pragma once

#include "dsp/blocks/filters/StateSpaceBlocks.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace QN::ZRB::TK
{

// A single-precision circuit of N states with one input s (or up to four inputs) and one port, at which
// a nonlinear element with port value p (a current, or a limiting amplifier's output) is connected:
//   dx/dt = A x + Bu s + Bi p,   port voltage v = Cp x + Du s + E p.
// Rows and vectors are padded to 4 floats (up to 4 states) or 8 floats; scalars sit in the first float
// of a four-float block. With several inputs Bu holds one row of 4 floats per state (input i at
// Bu[state * 4 + i]) and Du and the previous input hold one float per input. discretize keeps the
// continuous members and writes Ad, Bud, Bid and the port's self-coupling R; step runs one trapezoidal
// sample with the element given as a curve from the open-circuit port voltage to the port value (the
// element's table sheared by R).
template <int N, int Inputs = 1>
class SinglePortStateSpaceFilter : public StateSpaceBlocks<SinglePortStateSpaceFilter<N, Inputs>>
{
    static_assert(N >= 1 && N <= 8);
    static_assert(Inputs >= 1 && Inputs <= 4);

public:
    static constexpr int order = N;
    static constexpr int inputs = Inputs;
    static constexpr int rowStride = N <= 4 ? 4 : 8;
    static constexpr int matrixSize = N * rowStride;
    static constexpr int scalarSize = 4;
    static constexpr int inputStride = Inputs == 1 ? 1 : 4;
    static constexpr int inputBlockSize = Inputs == 1 ? rowStride : N * inputStride;
    using InputVector = std::array<float, Inputs>;

    ~SinglePortStateSpaceFilter() { this->release(); }

    // Every block zero-filled, ready set; until the first discretisation all matrices are 0.
    void allocate() { this->allocateBlocks(); }

    static bool invertMatrix(float* matrix) { return TK::invertMatrix<N, rowStride>(matrix); }

    // Trapezoidal matrices at rate r: M = (2r I - A)^-1, Ad = M (2r I + A), Bud = M Bu, Bid = M Bi
    // (also into BidCopy), R = Cp·Bid + E. Bu and Bi are not doubled: the step feeds s + sPrev and the
    // previous plus the current port value. The per-sample members are not touched. When the inversion
    // fails or gives a non-finite result the previous discrete members stay and false is returned.
    bool discretize(float rate)
    {
        const float twoRate = 2.0f * rate;
        const bool inverted = trapezoidalInverse<N, rowStride>(A, twoRate, scaledIdentity, inverse, sum);

        std::array<float, matrixSize> newAd{};
        std::array<float, inputBlockSize> newBud{};
        std::array<float, rowStride> newBid{};
        multiplyMatrices<N, rowStride>(inverse, sum, newAd.data());
        for (int r = 0; r < N; ++r)
            for (int j = 0; j < N; ++j)
            {
                for (int i = 0; i < Inputs; ++i)
                    newBud[r * inputStride + i] = multiplyAdd(
                        inverse[r * rowStride + j], Bu[j * inputStride + i], newBud[r * inputStride + i]);
                newBid[r] = multiplyAdd(inverse[r * rowStride + j], Bi[j], newBid[r]);
            }
        float newR = E[0];
        for (int j = 0; j < N; ++j)
            newR = multiplyAdd(Cp[j], newBid[j], newR);

        if (!inverted || !allFinite(newAd.data(), matrixSize) || !allFinite(newBud.data(), inputBlockSize) ||
            !allFinite(newBid.data(), rowStride) || !std::isfinite(newR))
            return false;
        std::copy(newAd.begin(), newAd.end(), Ad);
        std::copy(newBud.begin(), newBud.end(), Bud);
        std::copy(newBid.begin(), newBid.end(), Bid);
        std::copy(newBid.begin(), newBid.end(), BidCopy);
        R[0] = newR;
        leads = portLeads();
        return true;
    }

    // One sample: predicts the state from the previous port value, forms the open-circuit port voltage
    // J, takes the port value from portValueAt(J), completes the state and returns the port value.
    template <typename PortCurve> float step(float s, const PortCurve& portValueAt) requires(Inputs == 1)
    {
        return step(InputVector{s}, portValueAt);
    }

    // The same with one value per input.
    template <typename PortCurve> float step(const InputVector& s, const PortCurve& portValueAt)
    {
        return advance(*this, s, portValueAt);
    }

    // Whether the last discretisation gave a circuit whose port runs ahead of it: the port reads state 0
    // alone (Cp = Cp[0] e0), state 0 follows the input alone (Ad's row and column 0 and Bid[0] zero but
    // for Ad[0][0]) and the port does not couple to itself (R = 0), so that the port voltage needs state 0
    // alone.
    bool portRunsAhead() const { return leads; }

    // A block of n samples from s into out (which may be s), each sample's output portWeight times its
    // port value plus weights[k] times state k for k >= 1; ports holds n floats. Where the port runs
    // ahead, the port values of the whole block come first and the other states then step through
    // them: the numbers step gives, without the curve in the states' loop.
    template <typename PortCurve>
    void processToOutput(const float* s, float* out, int n, float* ports, const PortCurve& portValueAt,
                         float portWeight, const std::array<float, N>& weights) requires(Inputs == 1)
    {
        if (leads)
        {
            processLeadingPort(s, out, n, ports, portValueAt, portWeight, weights);
            return;
        }
        Stepper st = stepper();
        for (int t = 0; t < n; ++t)
        {
            float y = portWeight * st.step({s[t]}, portValueAt);
            eachTrailingState([&](auto k) { y += weights[k] * st.x[k]; });
            out[t] = y;
        }
        keep(st);
    }

    // A copy of the discrete and the per-sample members for a run of samples: held in a local record the
    // compiler keeps them in registers, as the stores of the run cannot alias them. keep stores the
    // per-sample members back.
    struct Stepper
    {
        std::array<float, matrixSize> Ad;
        std::array<float, inputBlockSize> Bud;
        std::array<float, rowStride> Bid, Cp, x;
        std::array<float, scalarSize> Du, R, uPrev, v, p;

        template <typename PortCurve>
        [[gnu::always_inline]] float step(const InputVector& s, const PortCurve& portValueAt)
        {
            return advance(*this, s, portValueAt);
        }
    };

    Stepper stepper() const
    {
        Stepper st;
        std::copy(Ad, Ad + matrixSize, st.Ad.begin());
        std::copy(Bud, Bud + inputBlockSize, st.Bud.begin());
        for (auto [from, to] : {std::pair{Bid, &st.Bid}, {Cp, &st.Cp}, {x, &st.x}})
            std::copy(from, from + rowStride, to->begin());
        for (auto [from, to] :
             {std::pair{Du, &st.Du}, {R, &st.R}, {uPrev, &st.uPrev}, {v, &st.v}, {p, &st.p}})
            std::copy(from, from + scalarSize, to->begin());
        return st;
    }

    void keep(const Stepper& st)
    {
        std::copy(st.x.begin(), st.x.end(), x);
        std::copy(st.uPrev.begin(), st.uPrev.end(), uPrev);
        v[0] = st.v[0];
        p[0] = st.p[0];
    }

    // Clears the per-sample members (state, previous input, port voltage and value).
    void resetState()
    {
        std::fill(x, x + rowStride, 0.0f);
        std::fill(uPrev, uPrev + scalarSize, 0.0f);
        v[0] = 0.0f;
        p[0] = 0.0f;
    }

    float& a(int row, int col) { return A[row * rowStride + col]; }

    float* A = nullptr;
    float* Bu = nullptr;
    float* Bi = nullptr;
    float* Cp = nullptr;
    float* Du = nullptr;
    float* E = nullptr;
    float* Bid = nullptr;
    float* BidCopy = nullptr;
    float* Ad = nullptr;
    float* Bud = nullptr;
    float* R = nullptr;
    float* x = nullptr;
    float* uPrev = nullptr;
    float* v = nullptr;
    float* p = nullptr;

private:
    friend class StateSpaceBlocks<SinglePortStateSpaceFilter<N, Inputs>>;

    // One sample on the members of m, the filter's own blocks or a Stepper's copy of them.
    template <typename Members, typename PortCurve>
    [[gnu::always_inline]] static float advance(Members& m, const InputVector& s,
                                                const PortCurve& portValueAt)
    {
        InputVector u;
        for (int i = 0; i < Inputs; ++i)
            u[i] = s[i] + m.uPrev[i];
        std::array<float, N> z;
        float open = m.Du[0] * s[0];
        for (int i = 1; i < Inputs; ++i)
            open = multiplyAdd(m.Du[i], s[i], open);
        // Column by column, so that the N row sums advance side by side instead of each waiting on itself.
        const float pPrev = m.p[0];
#pragma GCC unroll 8
        for (int k = 0; k < N; ++k)
        {
            float drive = m.Bud[k * inputStride] * u[0];
            for (int i = 1; i < Inputs; ++i)
                drive = multiplyAdd(m.Bud[k * inputStride + i], u[i], drive);
            z[k] = multiplyAdd(m.Bid[k], pPrev, drive);
        }
#pragma GCC unroll 8
        for (int j = 0; j < N; ++j)
        {
            const float xj = m.x[j];
#pragma GCC unroll 8
            for (int k = 0; k < N; ++k)
                z[k] = multiplyAdd(m.Ad[k * rowStride + j], xj, z[k]);
        }
#pragma GCC unroll 8
        for (int k = 0; k < N; ++k)
            open = multiplyAdd(m.Cp[k], z[k], open);
        const float port = portValueAt(open);
        m.p[0] = port;
        // Unrolled too: a loop of scalar stores read back as a vector by the next sample stalls it.
#pragma GCC unroll 8
        for (int k = 0; k < N; ++k)
            m.x[k] = multiplyAdd(m.Bid[k], port, z[k]);
        m.v[0] = multiplyAdd(m.R[0], port, open);
        for (int i = 0; i < Inputs; ++i)
            m.uPrev[i] = s[i];
        return port;
    }

    // processToOutput where the port runs ahead: state 0 and the port values first, then the others.
    template <typename PortCurve>
    void processLeadingPort(const float* s, float* out, int n, float* ports, const PortCurve& portValueAt,
                            float portWeight, const std::array<float, N>& weights)
    {
        if (n < 1) return;
        const Stepper st = stepper();
        float lead = st.x[0], sPrev = st.uPrev[0], open = 0.0f;
        for (int t = 0; t < n; ++t)
        {
            lead = multiplyAdd(st.Ad[0], lead, st.Bud[0] * (s[t] + sPrev));
            sPrev = s[t];
            open = multiplyAdd(st.Cp[0], lead, st.Du[0] * s[t]);
            ports[t] = portValueAt(open);
        }
        // The other states as named scalars (every index a constant), so that they stay in registers;
        // state 0, which they do not read, is the lead's.
        std::array<float, N> x;
        eachTrailingState([&](auto k) { x[k] = st.x[k]; });
        float pPrev = st.p[0];
        sPrev = st.uPrev[0];
        for (int t = 0; t < n; ++t)
        {
            const float u = s[t] + sPrev, port = ports[t];
            sPrev = s[t];
            std::array<float, N> z;
            eachTrailingState([&](auto k) { z[k] = multiplyAdd(st.Bid[k], pPrev, st.Bud[k] * u); });
            eachTrailingState(
                [&](auto j)
                { eachTrailingState([&](auto k) { z[k] = multiplyAdd(st.Ad[k * rowStride + j], x[j], z[k]); }); });
            eachTrailingState([&](auto k) { x[k] = multiplyAdd(st.Bid[k], port, z[k]); });
            pPrev = port;
            float y = portWeight * port;
            eachTrailingState([&](auto k) { y += weights[k] * x[k]; });
            out[t] = y;
        }
        this->x[0] = lead;
        eachTrailingState([&](auto k) { this->x[k] = x[k]; });
        uPrev[0] = sPrev;
        v[0] = multiplyAdd(st.R[0], pPrev, open);
        p[0] = pPrev;
    }

    // The structure portRunsAhead reports, read from the discrete members.
    bool portLeads() const
    {
        bool alone = Bid[0] == 0.0f && R[0] == 0.0f;
        for (int k = 1; k < N; ++k)
            alone = alone && Cp[k] == 0.0f && Ad[k] == 0.0f && Ad[k * rowStride] == 0.0f;
        return alone;
    }

    // f(k) for k = 1 .. N-1 as compile-time constants.
    template <typename F> [[gnu::always_inline]] static void eachTrailingState(F f)
    {
        [&f]<int... K>(std::integer_sequence<int, K...>) { (f(std::integral_constant<int, K + 1>{}), ...); }
        (std::make_integer_sequence<int, N - 1>{});
    }

    template <typename F> void forEachBlock(F f)
    {
        for (float** block : {&A, &Ad, &scaledIdentity, &inverse, &sum})
            f(*block, matrixSize);
        for (float** block : {&Bu, &Bud})
            f(*block, inputBlockSize);
        for (float** block : {&Bi, &Cp, &Bid, &BidCopy, &x})
            f(*block, rowStride);
        for (float** block : {&Du, &E, &R, &uPrev, &v, &p})
            f(*block, scalarSize);
    }

    float* scaledIdentity = nullptr;
    float* inverse = nullptr;
    float* sum = nullptr;
    bool leads = false;
};

// Circuits of five to seven states with one nonlinear element; the smaller members share the layout.
using StateSpaceFilter5f = SinglePortStateSpaceFilter<5>;
using StateSpaceFilter6f = SinglePortStateSpaceFilter<6>;
using StateSpaceFilter7f = SinglePortStateSpaceFilter<7>;
using StateSpaceFilter1fSinglePort = SinglePortStateSpaceFilter<1>;
using StateSpaceFilter2fSinglePort = SinglePortStateSpaceFilter<2>;
using StateSpaceFilter3fSinglePort = SinglePortStateSpaceFilter<3>;
using StateSpaceFilter4fSinglePort = SinglePortStateSpaceFilter<4>;

} // namespace QN::ZRB::TK
