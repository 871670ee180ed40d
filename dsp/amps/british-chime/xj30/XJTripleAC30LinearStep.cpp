/*
 * Prepares the single-precision step that predict() and complete() run per sample, and moves its
 * state to and from the double-precision model. build() packs the model's matrices into four-lane
 * weights and sets the base to zero. rebase() takes a new base from the model and recomputes the
 * constants, but leaves the running departures alone, so load() has to follow it. keep() adds base
 * and departures up again and writes them to the model; a running state must be kept before a
 * rebase, which reads the model.
 */
#include "dsp/amps/british-chime/xj30/XJTripleAC30LinearStep.h"

namespace QN::ZRB::FX::VN3
{

void XJTripleAC30LinearStep::build(const Model& m, const std::array<double, 2>& fixed)
{
    for (int r = 0; r < states; ++r)
    {
        for (int c = 0; c < states; ++c)
            ad[size_t(r)][size_t(c)] = m.Ad[r * states + c];
        for (int j = 0; j < currents; ++j)
        {
            // With x = z + Cd i, the previous currents enter z' through Ad Cd and once more
            // through Cd. This sample's currents drop out, so z' is known before they are solved.
            double sum = m.Cd[r * currents + j];
            for (int c = 0; c < states; ++c)
                sum += m.Ad[r * states + c] * m.Cd[c * currents + j];
            g[size_t(r)][size_t(j)] = sum;
        }
        // The step takes u + u prev, so a fixed input counts twice: 332 V enters as 664.
        fixedState[size_t(r)] = 2.0 * (m.Bd[r * 4 + 2] * fixed[0] + m.Bd[r * 4 + 3] * fixed[1]);
    }
    for (int b = 0; b < blocks; ++b)
        for (int l = 0; l < 4; ++l)
        {
            const int r = firstState[size_t(b)] + l;
            // Lane 3 of the three-state supply block gives r = 7, a transformer state, so it must
            // be zeroed.
            const bool inBlock = l < blockSize[size_t(b)];
            for (int c = 0; c < blockSize[size_t(b)]; ++c)
                stateWeight[size_t(b)][size_t(c)][l] =
                    inBlock ? float(ad[size_t(r)][size_t(firstState[size_t(b)] + c)]) : 0.0f;
            for (int j = 0; j < currents; ++j)
                currentWeight[size_t(b)][size_t(j)][l] = inBlock ? float(g[size_t(r)][size_t(j)]) : 0.0f;
        }
    for (int l = 0; l < 4; ++l)
        driveWeight[l] = float(m.Bd[l * 4]); // the drive reaches the couplings alone
    // The port rows and the output over z' and the moving inputs.
    for (int r = 0; r < rows; ++r)
    {
        const double* overState = r < ports ? m.D + r * states : m.Co;
        const double* direct = r < ports ? m.E + r * 4 : m.Do;
        for (int c = 0; c < states; ++c)
            over[size_t(r)][size_t(c)] = overState[c];
        // Ports and output read the present inputs only, so here a fixed input counts once.
        fixedRow[size_t(r)] = direct[2] * fixed[0] + direct[3] * fixed[1];
        // Unlisted terms keep zero weight, and -1 marks an unused slot. Row 5 lands in half 1,
        // lane 1.
        for (int c : reads[size_t(r)])
            if (c >= 0)
                rowWeight[size_t(r / 4)][size_t(c)][r % 4] =
                    float(c == driveTerm ? direct[0] : (c == mainsTerm ? direct[1] : overState[c]));
    }
    for (int j = 0; j < currents; ++j)
    {
        const double sum = TK::currentOutputWeight(m, states, currents, j);
        currentOutputWide[size_t(j)] = sum;
        currentOutput[size_t(j)] = float(sum);
    }
    for (int r = 0; r < states * currents; ++r)
        cd[size_t(r)] = m.Cd[r];
    for (int r = 0; r < ports * currents; ++r)
        k[size_t(r)] = m.K[r];
    base.fill(0.0);
    baseCurrent.fill(0.0f);
    findConstants();
}

// Each row's constant with the state and the currents at their bases: z' - z for the free state, the port
// voltages and the output there (the output with the currents' direct part).
void XJTripleAC30LinearStep::findConstants()
{
    std::array<double, states> freeNext{};
    for (int r = 0; r < states; ++r)
    {
        double sum = fixedState[size_t(r)];
        for (int c = 0; c < states; ++c)
            sum += ad[size_t(r)][size_t(c)] * base[size_t(c)];
        for (int j = 0; j < currents; ++j)
            sum += g[size_t(r)][size_t(j)] * double(baseCurrent[size_t(j)]);
        // Subtracting the base in double, before rounding, keeps small differences: near 300 a
        // float resolves only about 3e-5.
        freeNext[size_t(r)] = sum - base[size_t(r)];
    }
    for (int b = 0; b < blocks; ++b)
        for (int l = 0; l < 4; ++l)
            constant[size_t(b)][l] =
                l < blockSize[size_t(b)] ? float(freeNext[size_t(firstState[size_t(b)] + l)]) : 0.0f;
    for (int r = 0; r < rows; ++r)
    {
        double sum = fixedRow[size_t(r)];
        for (int c = 0; c < states; ++c)
            sum += over[size_t(r)][size_t(c)] * base[size_t(c)];
        // The port rows leave the currents out because predict() returns open voltages. The output
        // needs the base currents here, as complete() adds only their departures.
        if (r == ports)
            for (int j = 0; j < currents; ++j)
                sum += currentOutputWide[size_t(j)] * double(baseCurrent[size_t(j)]);
        rowConstant[size_t(r / 4)][r % 4] = float(sum);
    }
}

void XJTripleAC30LinearStep::rebase(const Model& m)
{
    for (int r = 0; r < states; ++r)
        base[size_t(r)] = m.freeState(r);
    for (int j = 0; j < currents; ++j)
        baseCurrent[size_t(j)] = float(m.i[j]);
    findConstants();
}

void XJTripleAC30LinearStep::load(const Model& m)
{
    for (int r = 0; r < states; ++r)
        state[size_t(blockOf(r))][r - firstState[size_t(blockOf(r))]] =
            float(m.freeState(r) - base[size_t(r)]);
    previous = {float(m.uPrev[0]), float(m.uPrev[1])};
    // Measured from the base as rounded to float, so keep() gets the current back to within the
    // departure's own rounding.
    for (int j = 0; j < currents; ++j)
        departure[size_t(j)] = float(m.i[j] - double(baseCurrent[size_t(j)]));
}

void XJTripleAC30LinearStep::keep(Model& m) const
{
    // The full currents come first, since each x below needs Cd i and not just the departures'
    // part.
    std::array<double, currents> i;
    for (int j = 0; j < currents; ++j)
        i[size_t(j)] = double(baseCurrent[size_t(j)]) + double(departure[size_t(j)]);
    for (int r = 0; r < states; ++r)
    {
        double sum = base[size_t(r)] + double(state[size_t(blockOf(r))][r - firstState[size_t(blockOf(r))]]);
        for (int j = 0; j < currents; ++j)
            sum += cd[size_t(r * currents + j)] * i[size_t(j)];
        m.x[r] = sum;
    }
    m.uPrev[0] = previous[0];
    m.uPrev[1] = previous[1];
    for (int j = 0; j < currents; ++j)
        m.i[j] = i[size_t(j)];
}

} // namespace QN::ZRB::FX::VN3
