/*
 * Turns a three-state circuit with one nonlinear port into a sampled filter by the trapezoidal
 * rule and runs it in place. discretize() derives the discrete blocks and the port coefficient R,
 * which the element table handed to process() has to be built with, so a new rate calls for a new
 * table too. process() predicts the port voltage without the new current, looks the current up,
 * then completes the state. Part of that voltage is carried from step to step, so code that alters
 * x or pPrev directly has to call rebase() before the next block.
 */
#include "dsp/amps/high-gain/boston/StateSpaceFilter3dPort.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/StateSpaceMatrix.h"

namespace QN::ZRB::FX::VN3
{

bool StateSpaceFilter3dPort::discretize(double fs)
{
    // For a state coupled to no other, with A = -1000 at 48 kHz, K is 96000, its entry of the
    // inverse 1/97000 and its Ad 95000/97000, about 0.979.
    const double k = 2.0 * fs;
    std::array<double, 9> m{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m[size_t(3 * r + c)] = (r == c ? k : 0.0) - A[size_t(r)][size_t(c)];
    if (!TK::invertMatrix<3, 3>(m.data())) return false;
    for (size_t r = 0; r < 3; ++r)
    {
        Bd[r] = Ed[r] = 0.0;
        for (size_t c = 0; c < 3; ++c)
        {
            double sum = 0.0;
            for (size_t j = 0; j < 3; ++j)
                sum += m[3 * r + j] * ((j == c ? k : 0.0) + A[j][c]);
            Ad[r][c] = sum;
            // No factor of one half appears because process() multiplies Bd by u + uPrev, a sum
            // and not a mean.
            Bd[r] += m[3 * r + c] * B[c];
            Ed[r] += m[3 * r + c] * E[c];
        }
    }
    double portEd = 0.0;
    portBd = portLast = 0.0;
    for (size_t c = 0; c < 3; ++c)
    {
        portAd[c] = Cp[0] * Ad[0][c] + Cp[1] * Ad[1][c] + Cp[2] * Ad[2][c];
        portBd += Cp[c] * Bd[c];
        portEd += Cp[c] * Ed[c];
    }
    for (size_t c = 0; c < 3; ++c)
        portLast += portAd[c] * Ed[c];
    // The last current reaches the port voltage by two ways: directly through Ed, and through Ad
    // from the state it completed one step earlier.
    portLast += portEd;
    R = portEd + F;
    // The state outlives a redesign, but its portBase was formed with the old portAd and Ed.
    rebase();
    return true;
}

void StateSpaceFilter3dPort::clearState()
{
    x = {};
    uPrev = pPrev = 0.0;
    cell = 0;
    portBase = 0.0;
}

void StateSpaceFilter3dPort::rebase()
{
    portBase = 0.0;
    for (size_t c = 0; c < 3; ++c)
        portBase += portAd[c] * (x[c] - Ed[c] * pPrev);
}

// The state and every weight are held in registers. The chain from one sample's port current to the next
// is in single precision: the part of the port voltage the last current does not move is summed in double
// and rounded once, then the last current's share is added in float ahead of the element's read.
VANTOR_LATENCY_BOUND void StateSpaceFilter3dPort::process(float* samples, int n,
                                                          const TK::BreakpointTable& element)
{
    const double a00 = Ad[0][0], a01 = Ad[0][1], a02 = Ad[0][2], a10 = Ad[1][0], a11 = Ad[1][1],
                 a12 = Ad[1][2];
    const double a20 = Ad[2][0], a21 = Ad[2][1], a22 = Ad[2][2];
    const double b0 = Bd[0], b1 = Bd[1], b2 = Bd[2], e0 = Ed[0], e1 = Ed[1], e2 = Ed[2];
    const double c0 = Co[0], c1 = Co[1], c2 = Co[2], q0 = portAd[0], q1 = portAd[1], q2 = portAd[2];
    const float last = float(portLast);
    double s0 = x[0], s1 = x[1], s2 = x[2], up = uPrev, base = portBase;
    float pp = float(pPrev);
    const TK::BreakpointTable::Entry* at = element.walkStart(cell);
    for (int i = 0; i < n; ++i)
    {
        const double u = samples[i], uu = u + up, pd = pp;
        const double w0 = a00 * s0 + a01 * s1 + a02 * s2 + b0 * uu + e0 * pd;
        const double w1 = a10 * s0 + a11 * s1 + a12 * s2 + b1 * uu + e1 * pd;
        const double w2 = a20 * s0 + a21 * s1 + a22 * s2 + b2 * uu + e2 * pd;
        const float v = float(base + portBd * uu + Dp * u) + last * pp;
        // Taken from w before the new current is added, so it need not wait for the lookup; that
        // current's share enters through `last` in the next step.
        base = q0 * w0 + q1 * w1 + q2 * w2;
        const float p = element.lookupNear(v, at);
        const double pn = p;
        s0 = w0 + e0 * pn;
        s1 = w1 + e1 * pn;
        s2 = w2 + e2 * pn;
        up = u;
        pp = p;
        samples[i] = float(c0 * s0 + c1 * s1 + c2 * s2 + Do * u + Eo * pn);
    }
    x = {s0, s1, s2};
    uPrev = up;
    pPrev = pp;
    portBase = base;
    // Kept as an index, since the entry pointer belongs to the table passed for this block.
    cell = element.cellOf(at);
}

} // namespace QN::ZRB::FX::VN3
