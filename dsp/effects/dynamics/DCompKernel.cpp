#include "dsp/effects/dynamics/DCompKernel.h"

#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/MonotoneCurve.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace QN::ZRB::TK;
using QN::ZRB::FX::VN3::CurveAnchor;

namespace
{
// A detector branch's trapezoidal step split at its port voltage, share·s + ahead: ahead, from the
// state and the last sample, is ready before the node voltage s arrives.
struct DetectorBranchStep
{
    float Ad, Bud, Bid, Cp, R;
    float x, uPrev, p, v;

    explicit DetectorBranchStep(const StateSpaceFilter1fSinglePort& f)
        : Ad(f.Ad[0]), Bud(f.Bud[0]), Bid(f.Bid[0]), Cp(f.Cp[0]), R(f.R[0]), x(f.x[0]), uPrev(f.uPrev[0]),
          p(f.p[0]), v(f.v[0])
    {
    }
    static float share(const StateSpaceFilter1fSinglePort& f) { return f.Du[0] + f.Cp[0] * f.Bud[0]; }
    float ahead() const { return Cp * (Ad * x + Bid * p + Bud * uPrev); }
    // The state after the port value for node voltage s and open-circuit port voltage open.
    void advance(float s, float open, float port)
    {
        x = Bid * port + (Bid * p + Bud * (s + uPrev) + Ad * x);
        v = R * port + open;
        p = port;
        uPrev = s;
    }
    void keep(StateSpaceFilter1fSinglePort& f) const
    {
        f.x[0] = x;
        f.uPrev[0] = uPrev;
        f.p[0] = p;
        f.v[0] = v;
    }
};

constexpr double nodeLow = -18e-6, nodeHigh = 999e-6;

// The circuit's telling node voltages (amplifier current in A: V).
constexpr CurveAnchor sideNodeRows[] = {
    {-18e-6, 9.0}, {0.0, 6.8647}, {82e-6, 4.8455}, {482e-6, 6.7760}, {999e-6, 9.2833}};
constexpr CurveAnchor outputNodeRows[] = {
    {-18e-6, 9.8e-8}, {0.0, 2.1422}, {82e-6, 4.8180}, {482e-6, 6.7676}, {999e-6, 9.2775}};
constexpr float sideNodeSlopeAbove = 4851.0f, outputNodeSlopeAbove = 4854.0f;

// The junction's current (V: A) and resistance (V: ohm).
constexpr CurveAnchor junctionCurrentRows[] = {
    {-1.0, -0.28198}, {0.0, -2.3e-12}, {0.5, 1.08e-8}, {0.8, 3.5211e-3}, {1.0, 1.18861e-2}};
constexpr CurveAnchor junctionResistanceRows[] = {{-1.0, 7.248e11}, {0.0, 7.451e11}, {0.3, 7.523e9},
                                                  {0.5, 3.1998e6},  {0.8, 108.151},  {1.0, 128.823}};
// The current spans eleven decades: it is interpolated as asinh(i / 1 pA), linear around zero and
// logarithmic in the steep parts.
constexpr double currentScale = 1e-12;

std::vector<float> toFloats(const std::vector<double>& values)
{
    return std::vector<float>(values.begin(), values.end());
}

// A node table through its rows, flat below and continuing with `slopeAbove` above, as its end slopes.
void buildNodeCurve(TransferCurveTable& curve, const CurveAnchor (&rows)[5], float slopeAbove)
{
    const auto grid = QN::ZRB::FX::VN3::uniformGrid(nodeLow, nodeHigh, DCompKernel::nodeTableSize);
    const auto values = toFloats(QN::ZRB::FX::VN3::monotoneCubic(rows, grid, 0.0, slopeAbove));
    curve.setTable(values.data(), DCompKernel::nodeTableSize, float(nodeLow), float(nodeHigh), 0.0f,
                   slopeAbove);
}

void buildJunction(BreakpointTable& junction)
{
    std::vector<CurveAnchor> scaled;
    for (const CurveAnchor& row : junctionCurrentRows)
        scaled.push_back({row.x, std::asinh(row.y / currentScale)});
    auto values = QN::ZRB::FX::VN3::monotoneCubic(
        scaled, QN::ZRB::FX::VN3::uniformGrid(-1.0, 1.0, DCompKernel::junctionTableSize));
    for (double& v : values)
        v = currentScale * std::sinh(v);
    const auto currents = toFloats(values);
    junction.setUniformValues(currents.data(), DCompKernel::junctionTableSize, -1.0f, 1.0f, 0.0f, 0.0f);
}

// The predicted port voltages the junction grids reach: a branch's shear at 14 kHz and above.
constexpr float junctionReach = 1024.0f;
} // namespace

void DCompKernel::prepare()
{
    restEnvelope();
    std::vector<float> tanhValues(999);
    for (size_t i = 0; i < tanhValues.size(); ++i)
        tanhValues[i] = std::tanh(-10.0f + 20.0f * float(i) / 998.0f);
    inputCurve.setTable(tanhValues.data(), 999, -10.0f, 10.0f, 0.0f, 0.0f);
    buildNodeCurve(sideNodeCurve, sideNodeRows, sideNodeSlopeAbove);
    buildNodeCurve(outputNodeCurve, outputNodeRows, outputNodeSlopeAbove);
    buildNodeCells();
    branch1.allocate();
    branch2.allocate();
    for (int b = 0; b < 2; ++b)
    {
        junctionCurrent[b].allocate(junctionReach);
        junctionConductance[b].allocate(junctionReach);
    }
    buildJunction(branch1Junction);
    buildJunction(branch2Junction);
    const auto resistances = toFloats(QN::ZRB::FX::VN3::monotoneCubicOfLog(
        junctionResistanceRows, QN::ZRB::FX::VN3::uniformGrid(-1.0, 1.0, junctionTableSize)));
    junctionResistance.setTable(resistances.data(), junctionTableSize, -1.0f, 1.0f, 1.627e10f, 101.06575f);
    markPrepared();
}

void DCompKernel::buildNodeCells()
{
    nodeCells = std::make_unique<NodeCell[]>(nodeTableSize);
    const float* side = sideNodeCurve.table.get();
    const float* output = outputNodeCurve.table.get();
    for (int i = 0; i + 1 < nodeTableSize; ++i)
        nodeCells[size_t(i)] = {side[i], side[i + 1] - side[i], output[i], output[i + 1] - output[i]};
    nodeCells[nodeTableSize - 1] = {side[nodeTableSize - 1], 0.0f, output[nodeTableSize - 1], 0.0f};
}

void DCompKernel::scaleNodeShares()
{
    if (!nodeCells) return;
    const float side = DetectorBranchStep::share(branch1), output = DetectorBranchStep::share(branch2);
    for (int i = 0; i < nodeTableSize; ++i)
    {
        NodeCell& c = nodeCells[size_t(i)];
        c.sideShare = side * c.side;
        c.sideShareStep = side * c.sideStep;
        c.outputShare = output * c.output;
        c.outputShareStep = output * c.outputStep;
    }
    const float perEntry = 1.0f / sideNodeCurve.scale;
    const NodeCell& end = nodeCells[nodeTableSize - 1];
    aboveNodeCell = {end.side,        sideNodeSlopeAbove * perEntry,
                     end.output,      outputNodeSlopeAbove * perEntry,
                     end.sideShare,   side * sideNodeSlopeAbove * perEntry,
                     end.outputShare, output * outputNodeSlopeAbove * perEntry};
}

void DCompKernel::release()
{
    nodeCells.reset();
    for (TransferCurveTable* table : {&inputCurve, &sideNodeCurve, &outputNodeCurve, &junctionResistance})
        table->release();
    branch1Junction.release();
    branch2Junction.release();
    branch1.release();
    branch2.release();
    for (int b = 0; b < 2; ++b)
    {
        junctionCurrent[b].release();
        junctionConductance[b].release();
    }
    markReleased();
}

void DCompKernel::restBranches()
{
    branch1.resetState();
    branch2.resetState();
    branch1.x[0] = 6.864f;
    branch2.x[0] = 2.142f;
}

void DCompKernel::restEnvelope()
{
    biasCurrent = 1.1521419e-5f;
    envelopeVoltage = 8.992607f;
    biasAtRest = true;
}

void DCompKernel::reset()
{
    outputFilter.clearState();
    restBranches();
    restEnvelope();
}

void DCompKernel::setSampleRate(float fs)
{
    setSampleRateValue(fs);
    designOutputFilter();
    setBranch(0);
    setBranch(1);
    scaleNodeShares();
    restBranches();
}

// One detector branch: the capacitor follows the node voltage at 100 rad/s and the junction at the port
// sees the difference; the port current charges the capacitor through 1e8. The junction's table is
// sheared by the branch's series term, and its grids sample the sheared table and the conductance at the
// voltage its current leaves, v = open + R i.
void DCompKernel::setBranch(int b)
{
    StateSpaceFilter1fSinglePort& branch = b == 0 ? branch1 : branch2;
    BreakpointTable& junction = b == 0 ? branch1Junction : branch2Junction;
    branch.A[0] = -100.0f;
    branch.Bu[0] = 100.0f;
    branch.Bi[0] = 1e8f;
    branch.Cp[0] = -1.0f;
    branch.Du[0] = 1.0f;
    branch.E[0] = 0.0f;
    if (!branch.discretize(sampleRate)) return;
    junction.applySeriesResistance(branch.R[0]);
    if (!junctionCurrent[b].isBuilt()) return;
    junctionCurrent[b].fill(junction);
    const float r = branch.R[0];
    junctionConductance[b].fill([&](float open) { return conductanceAt(r * junction.lookup(open) + open); },
                                junction.entries[0].x, junction.entries[junction.lastIndex].x);
}

void DCompKernel::setOutput(float x)
{
    if (storeIfChanged(outputLevel, x)) designOutputFilter();
}

void DCompKernel::designOutputFilter()
{
    if (sampleRate > 0.0f)
        designOnePoleHighpass(outputFilter.b, outputFilter.a, outputLevel, 50.0f, sampleRate);
}

void DCompKernel::process(const float* in, float* out, int n)
{
    if (junctionsByGrid)
        run<true>(in, out, n);
    else
        run<false>(in, out, n);
    outputFilter.process(out, out, n);
}

// Per sample the bias current scales the amplifier, the node voltages drive the branches, and their
// junctions' conductances set the envelope capacitor's leak k: its step is the trapezoidal rule's,
// e' = ((2 fs + k) e + charge) / (2 fs - k), and the next bias follows e'. The step keeps its order of
// operations: the charge's share is small beside the capacitor's, and its rounding sets where the
// envelope rests. The junctions are read from their grids where those cover the port voltage, else
// from the tables. What the envelope does not reach is ready before it: the input's tanh, which makes
// the node table position a line in the envelope, and each branch's port voltage less its node
// voltage's share.
template <bool byGrid> void DCompKernel::run(const float* in, float* out, int n)
{
    const float a = 27000.0f + 500000.0f * (1.0f - sensitivity);
    const float b = 1.0f / (0.003f * a), c = -0.6666667f - b, perOhm = 1.0f / a;
    const float twoRate = 2.0f * sampleRate, charge = 0.6666667f * 18.0f + 2.4f * b;
    const float rest = outputNodeCurve.lookup(0.0f);
    // The position of the current -tanh·bias in the node tables, bias = (max(e, 1.2) - 1.2) / a.
    const float scale = sideNodeCurve.scale, atZero = -scale * sideNodeCurve.xMin, perVolt = -scale * perOhm;
    float q1 = 0.0f, q2 = 0.0f;
    bool covered1 = false, covered2 = false;
    const auto junction = [this](int k, const BreakpointTable& table, float open, float& q, bool& covered)
    {
        covered = byGrid && junctionCurrent[k].covers(open);
        if (!covered) return table.lookup(open);
        q = junctionConductance[k].readInside(open);
        return junctionCurrent[k].readInside(open);
    };
    // The branches step on local copies, which the stores to out cannot reach, so that their states stay
    // in registers.
    DetectorBranchStep side(branch1), output(branch2);
    float envelope = envelopeVoltage;
    bool fromBias = biasAtRest;
    for (int i = 0; i < n; ++i)
    {
        const float drive = inputCurve.lookup(in[i] * -1.9230769f);
        const float perEnvelope = perVolt * drive;
        float position = perEnvelope * std::max(envelope, 1.2f) + (atZero - 1.2f * perEnvelope);
        if (fromBias) position = scale * (drive * -biasCurrent - sideNodeCurve.xMin);
        fromBias = false;
        const float sideAhead = side.ahead(), outputAhead = output.ahead();
        float fraction;
        const NodeCell& cell = nodeCellAt(position, fraction);
        const float s = cell.side + fraction * cell.sideStep, o = cell.output + fraction * cell.outputStep;
        const float open1 = (cell.sideShare + sideAhead) + fraction * cell.sideShareStep;
        const float open2 = (cell.outputShare + outputAhead) + fraction * cell.outputShareStep;
        side.advance(s, open1, junction(0, branch1Junction, open1, q1, covered1));
        output.advance(o, open2, junction(1, branch2Junction, open2, q2, covered2));
        if (!covered1) q1 = conductanceAt(side.v);
        if (!covered2) q2 = conductanceAt(output.v);
        // k = c - 1/(Rp·10 uF), with Rp the junctions in parallel.
        const float k = c - (q1 + q2);
        const float step = 1.0f / (twoRate - k);
        envelope = (twoRate + k) * step * envelope + charge * step;
        out[i] = o - rest;
    }
    if (n > 0)
    {
        side.keep(branch1);
        output.keep(branch2);
        envelopeVoltage = envelope;
        biasCurrent = std::max((envelope - 1.2f) * perOhm, 0.0f);
        biasAtRest = false;
    }
}
